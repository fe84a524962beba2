'use strict';
// Checks one script of a named dialect under one option set: formats it, reads input and
// output as the dialect's client reads them, requires every client-command line to come
// through as written, and has the dialect's judge compare the statements: a real engine
// for SQLite and MySQL (MariaDB), parse trees and tokens for SQL Server and Oracle.
const fs = require('fs');
const { readScript, commandFindings } = require('./client_script');
const { pairStatements } = require('./statement_pairing');
const { formatFile } = require('./formatter_run');
const { judgeWithEngine } = require('./engine_judge');
const { judgeWithTrees } = require('./sqlglot_judge');
const { emptyCounts, formatterFailure } = require('./file_check');

// `engine` is the engine's run function for engine dialects, null for tree dialects.
function checkDialectFile(file, options, settings, engine) {
  const dialect = settings.dialect;
  const counts = emptyCounts();
  const input = readScript(fs.readFileSync(file, 'utf8'), dialect);
  counts.statements = input.statements.length;
  counts.commands = input.commands.length;

  const formatted = formatFile(settings.formatter, options, file);
  if (formatted.status !== 0) return formatterFailure(counts, formatted);
  const output = readScript(formatted.output, dialect);
  const findings = commandFindings(input.commands, output.commands, counts);

  const counterpart = pairStatements(input.statements.map((s) => s.text), output.statements.map((s) => s.text));
  const judged = engine
    ? judgeWithEngine(engine, input.statements, output.statements, counterpart, dialect)
    : judgeWithTrees(input.statements, output.statements, counterpart, dialect);
  Object.assign(counts, judged.counts);
  findings.push(...judged.findings);
  return { counts, findings, formatted };
}

module.exports = { checkDialectFile };
