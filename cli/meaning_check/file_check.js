'use strict';
// Checks one file under one option set: formats it, reads input and output into
// statements, pairs them, and compares each pair's parse trees. Embedded files are also
// checked for their host text, which must come through as it was.
const fs = require('fs');
const path = require('path');
const { splitStatements } = require('./sql_splitter');
const { extractEmbedded, toParameters, withoutHostTargets } = require('./embedded_sql');
const { toPlainSql } = require('./psql_script');
const { pairStatements } = require('./statement_pairing');
const { parseStatement } = require('./parse_tree');
const { differenceSignature } = require('./difference_signature');
const { formatFile } = require('./formatter_run');
const { readScript, commandFindings } = require('./client_script');

const kEmbeddedExtensions = new Set(['.pc', '.pgc', '.sqc', '.ec', '.c', '.cc', '.cpp', '.h']);

function isEmbedded(file) {
  return kEmbeddedExtensions.has(path.extname(file).toLowerCase());
}

// Host text means the same when it differs at most in blanks at line ends and in empty
// lines; the blanks and line breaks at the edges of a segment belong to the statement
// beside it.
function hostShape(segment) {
  return segment.trim().replace(/[ \t\f\v]+(?=\n)/g, '').replace(/\n\s*\n/g, '\n');
}

function readStatements(text, embedded, dialect) {
  if (!embedded) return { statements: splitStatements(text, dialect), hostSegments: null };
  const found = extractEmbedded(text, dialect);
  for (const s of found.statements) s.text = withoutHostTargets(toParameters(s.text, dialect));
  return found;
}

function emptyCounts() {
  return { statements: 0, same: 0, different: 0, unparsable: 0, skipped: 0, unformatted: 0,
    commands: 0, commandsLost: 0, commandsAdded: 0, followOn: 0 };
}

// The result for a file the formatter failed on: none of its statements was formatted.
function formatterFailure(counts, formatted) {
  counts.unformatted = counts.statements;
  const findings = [{ kind: `formatter exit status ${formatted.status}`, detail: formatted.messages.trim() }];
  return { counts, findings, formatted };
}

// Returns { counts, findings, formatted }: each finding has a kind and, as they apply, the
// line, the input and output texts, a detail and a signature with an example.
function checkFile(file, options, settings, scratch) {
  const embedded = isEmbedded(file);
  const dialect = { backslashEscapes: settings.backslashStrings };
  let source = fs.readFileSync(file, 'utf8');
  let formatterInput = file;
  if (settings.psql && !embedded) {
    source = toPlainSql(source);
    formatterInput = scratch.write(source, file);
  }
  const counts = emptyCounts();
  const findings = [];
  const input = readStatements(source, embedded, dialect);
  counts.statements = input.statements.length;

  const formatted = formatFile(settings.formatter, options, formatterInput);
  if (formatted.status !== 0) return formatterFailure(counts, formatted);
  const output = readStatements(formatted.output, embedded, dialect);
  const counterpart = pairStatements(
    input.statements.map((s) => s.text), output.statements.map((s) => s.text));

  input.statements.forEach((statement, i) => {
    const before = parseStatement(statement.text);
    if (before.error) {
      counts.skipped += 1;
      return;
    }
    const other = output.statements[counterpart[i]];
    const after = other ? parseStatement(other.text) : { error: 'no statement of its own in the output' };
    if (after.tree === before.tree) {
      counts.same += 1;
      return;
    }
    const kind = after.error ? 'no longer parses' : 'different tree';
    counts[after.error ? 'unparsable' : 'different'] += 1;
    findings.push({
      kind, line: statement.line, input: statement.text, output: other ? other.text : '',
      detail: after.error, ...differenceSignature(statement.text, other ? other.text : null),
    });
  });

  if (embedded) findings.push(...hostTextFindings(input.hostSegments, output.hostSegments));
  else findings.push(...terminalCommandFindings(source, formatted.output, counts));
  findings.push(...parenthesisNoticeFindings(input.statements, formatted.messages));
  return { counts, findings, formatted };
}

// The notice about unbalanced parentheses belongs to files with a statement whose `(` and
// `)` are not as many, and to no other.
function parenthesisNoticeFindings(statements, messages) {
  const noticed = /unbalanced parenthesis/i.test(messages);
  const unbalanced = statements.filter((s) => !s.balanced);
  if (noticed && unbalanced.length === 0) return [{ kind: 'false alarm', detail: messages.trim() }];
  if (!noticed && unbalanced.length > 0) {
    return [{ kind: 'unbalanced parenthesis not reported', line: unbalanced[0].line, input: unbalanced[0].text }];
  }
  return [];
}

// psql's backslash lines and COPY data lines are the terminal's, not SQL: each must come
// through as written.
function terminalCommandFindings(source, output, counts) {
  return commandFindings(readScript(source, 'postgresql').commands, readScript(output, 'postgresql').commands, counts);
}

function hostTextFindings(before, after) {
  if (before.length !== after.length) {
    return [{ kind: 'host text changed', detail: `${before.length - 1} statements in the input, ${after.length - 1} in the output` }];
  }
  const findings = [];
  before.forEach((segment, k) => {
    if (hostShape(segment) !== hostShape(after[k])) {
      findings.push({ kind: 'host text changed', input: segment, output: after[k], detail: `host text after statement ${k}` });
    }
  });
  return findings;
}

// Formatting the formatted text again must give it back unchanged.
function checkSecondRun(file, options, settings, scratch, first) {
  const again = formatFile(settings.formatter, options, scratch.write(first.bytes, file));
  if (again.status === 0 && again.bytes.equals(first.bytes)) return [];
  const a = first.output.split('\n');
  const b = again.output.split('\n');
  let line = 0;
  while (line < a.length && a[line] === b[line]) line += 1;
  return [{
    kind: 'second run changes the text', line: line + 1,
    input: a.slice(line, line + 3).join('\n'), output: b.slice(line, line + 3).join('\n'),
    detail: again.status === 0 ? '' : `exit status ${again.status}: ${again.messages.trim()}`,
  }];
}

module.exports = { checkFile, checkSecondRun, emptyCounts, formatterFailure, isEmbedded };
