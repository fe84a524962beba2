'use strict';
// Judges a script and its formatted form by what a real engine does with them. Each side
// runs on a fresh database; a statement keeps its meaning when its results and error are
// the same as its counterpart's, when it changes the catalog in the same way, and, if
// a table's rows end up different, when it is not a data statement on that table whose
// tokens changed. Differences no statement explains are reported for the file. Changed
// statements whose own tokens are unchanged are counted apart too (`followOn`): they
// differ because an earlier statement did, as when a table was created wrongly.
const { tokenize, tokenKeys } = require('./dialect_lexer');

const kDataStatement = /^(?:insert|replace|update|delete|merge|copy)$/;
const kTableModifiers = new Set(['into', 'from', 'ignore', 'low_priority', 'delayed', 'high_priority',
  'quick', 'or', 'replace', 'rollback', 'abort', 'fail', 'only']);

function unquote(text) {
  return /^[`"[]/.test(text) ? text.slice(1, -1) : text;
}

// The table a data statement writes to, without schema and quotes, or null.
function writtenTable(text, dialect) {
  const tokens = tokenize(text, dialect).filter((t) => t.kind !== 'version comment');
  if (!tokens.length || !kDataStatement.test(tokens[0].text.toLowerCase())) return null;
  let k = 1;
  while (k < tokens.length && kTableModifiers.has(tokens[k].text.toLowerCase())) k += 1;
  while (tokens[k + 1] && tokens[k + 1].text === '.' && tokens[k + 2]) k += 2;
  return tokens[k] ? unquote(tokens[k].text) : null;
}

// Rows of `after` that `before` lacks and the reverse, as { added, removed } arrays.
function rowChanges(before, after) {
  const count = new Map();
  for (const row of before) count.set(row, (count.get(row) || 0) + 1);
  const added = [];
  for (const row of after) {
    const left = count.get(row) || 0;
    if (left > 0) count.set(row, left - 1);
    else added.push(row);
  }
  const removed = [...count.entries()].flatMap(([row, n]) => Array(n).fill(row));
  return { added, removed };
}

// What each schema-changing statement did to the catalog: rows it added and removed.
function catalogDeltas(outcomes) {
  let last = [];
  return outcomes.map((o) => {
    if (!o.catalog) return null;
    const { added, removed } = rowChanges(last, o.catalog);
    last = o.catalog;
    return JSON.stringify([added.sort(), removed.sort()]);
  });
}

function sameTokens(a, b, dialect) {
  return tokenKeys(a, dialect).join(' ') === tokenKeys(b, dialect).join(' ');
}

function tableKey(name) {
  return name.split('.').map(unquote).pop().replace(/`/g, '');
}

// Returns { counts, findings }; `run(statements)` is the engine.
function judgeWithEngine(run, input, output, counterpart, dialect) {
  const before = run(input);
  const after = run(output);
  const deltasBefore = catalogDeltas(before.outcomes);
  const deltasAfter = catalogDeltas(after.outcomes);
  const counts = { statements: input.length, same: 0, different: 0, skipped: 0, followOn: 0 };
  const findings = [];

  const changedTables = new Set();
  for (const table of new Set([...Object.keys(before.data), ...Object.keys(after.data)])) {
    const { added, removed } = rowChanges(before.data[table] || [], after.data[table] || []);
    if (added.length || removed.length) changedTables.add(tableKey(table));
  }
  const explained = new Set();

  input.forEach((statement, i) => {
    const j = counterpart[i];
    const mine = before.outcomes[i];
    const theirs = j >= 0 ? after.outcomes[j] : null;
    const reasons = [];
    if (!theirs) reasons.push('statement merged into another or lost');
    else {
      if (mine.error !== theirs.error) reasons.push(`error "${mine.error}" became "${theirs.error}"`);
      if (mine.result !== theirs.result) reasons.push('different query result');
      if (deltasBefore[i] !== deltasAfter[j]) reasons.push('different schema change');
      const table = writtenTable(statement.text, dialect);
      if (table && changedTables.has(table)) {
        if (!sameTokens(statement.text, output[j].text, dialect)) reasons.push(`different rows in ${table}`);
        if (reasons.length) explained.add(table);
      }
    }
    if (reasons.length === 0) {
      counts.same += 1;
      if (mine.error) counts.skipped += 1;
      return;
    }
    counts.different += 1;
    // A statement whose tokens are unchanged differs only because an earlier one did.
    if (theirs && sameTokens(statement.text, output[j].text, dialect)) counts.followOn += 1;
    findings.push({
      kind: 'meaning changed', line: statement.line, detail: reasons.join('; '),
      input: statement.text, output: theirs ? output[j].text : '', signature: reasons[0].replace(/".*"/, '"…"'),
      example: statement.text.replace(/\s+/g, ' ').slice(0, 60),
    });
  });

  for (const table of changedTables) {
    if (!explained.has(table)) findings.push({ kind: 'table rows differ', detail: `table ${table}` });
  }
  const catalog = rowChanges(before.catalog, after.catalog);
  if ((catalog.added.length || catalog.removed.length) && counts.different === 0) {
    findings.push({ kind: 'catalog differs', detail: `before: ${catalog.removed.slice(0, 3).join('\n')}\nafter: ${catalog.added.slice(0, 3).join('\n')}` });
  }
  return { counts, findings };
}

module.exports = { judgeWithEngine, writtenTable };
