'use strict';
// Judges SQL Server and Oracle scripts, for which no engine is at hand, by two weaker
// readings: the parse trees Debian's sqlglot gives each statement (batches for SQL
// Server), and the token sequence under the dialect's documented lexical rules. A
// statement keeps its meaning when both are unchanged; statements sqlglot cannot read
// before formatting are judged by their tokens alone.
const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { tokenKeys } = require('./dialect_lexer');

const kPython = '/usr/bin/python3';
const kTrees = path.join(__dirname, 'sqlglot_trees.py');

function missingReason() {
  if (!fs.existsSync(kPython)) return 'Debian\'s python3 is not installed';
  const probe = spawnSync(kPython, ['-c', 'import sqlglot'], { stdio: 'ignore' });
  return probe.status === 0 ? null : 'the Python module sqlglot is not installed (package python3-sqlglot)';
}

function parseTrees(texts, dialect) {
  const run = spawnSync(kPython, [kTrees], { input: JSON.stringify({ dialect, texts }), maxBuffer: 1 << 30 });
  if (run.status !== 0) throw new Error(`sqlglot_trees.py failed: ${run.stderr.toString('utf8')}`);
  return JSON.parse(run.stdout.toString('utf8'));
}

// The first place two token sequences part, as `before -> after`.
function tokenDifference(a, b) {
  let k = 0;
  while (k < a.length && k < b.length && a[k] === b[k]) k += 1;
  return `${a[k] || 'end'} -> ${b[k] || 'end'}`;
}

// Returns { counts, findings }.
function judgeWithTrees(input, output, counterpart, dialect) {
  const paired = input.map((_, i) => counterpart[i]).filter((j) => j >= 0);
  const trees = parseTrees([...input.map((s) => s.text), ...paired.map((j) => output[j].text)], dialect);
  const afterTrees = new Map(paired.map((j, n) => [j, trees[input.length + n]]));
  const counts = { statements: input.length, same: 0, different: 0, unparsable: 0, skipped: 0 };
  const findings = [];
  input.forEach((statement, i) => {
    const j = counterpart[i];
    const before = trees[i];
    const change = (kind, signature, detail = '') => {
      findings.push({ kind, line: statement.line, input: statement.text, output: j >= 0 ? output[j].text : '',
        detail, signature, example: statement.text.replace(/\s+/g, ' ').slice(0, 60) });
    };
    if (j < 0) {
      counts.different += 1;
      change('meaning changed', 'statement merged into another or lost');
      return;
    }
    const tokensBefore = tokenKeys(statement.text, dialect);
    const tokensAfter = tokenKeys(output[j].text, dialect);
    const after = afterTrees.get(j);
    if (before.error) counts.skipped += 1;
    if (!before.error && after.error) {
      counts.unparsable += 1;
      change('no longer parses', 'no longer parses', after.error);
    } else if (!before.error && JSON.stringify(before.trees) !== JSON.stringify(after.trees)) {
      counts.different += 1;
      change('different tree', `tree: ${tokenDifference(tokensBefore, tokensAfter)}`);
    } else if (tokensBefore.join('\n') !== tokensAfter.join('\n')) {
      counts.different += 1;
      change('different tokens', tokenDifference(tokensBefore, tokensAfter));
    } else {
      counts.same += 1;
    }
  });
  return { counts, findings };
}

module.exports = { judgeWithTrees, missingReason };
