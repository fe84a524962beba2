'use strict';
// Runs a script's statements in the `sqlite3` program on a fresh database and reports
// what each did: its result rows (JSON), its error, and after a statement that changes
// the schema, the catalog as SQLite's own pragmas describe it. At the end it adds every
// table's rows. Schema text SQLite keeps as written (CREATE statements, defaults) is
// given as token sequences, so that layout and keyword case do not count.
const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { tokenKeys } = require('./dialect_lexer');
const { findProgram } = require('./installed_program');
const { driverScript, normalLabels, statementOutcomes } = require('./engine_script');

const kCatalogQuery = `SELECT 'object' AS k, type AS a, name AS b, tbl_name AS c, NULL AS d, NULL AS e, NULL AS f, NULL AS g, sql AS s
  FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'
UNION ALL SELECT 'column', m.name, p.cid, p.name, p.type, p."notnull", NULL, p.pk, p.dflt_value
  FROM sqlite_master m, pragma_table_info(m.name) p WHERE m.type IN ('table', 'view')
UNION ALL SELECT 'index', m.name, p.name, p."unique", p.origin, p.partial, NULL, NULL, NULL
  FROM sqlite_master m, pragma_index_list(m.name) p WHERE m.type = 'table'
UNION ALL SELECT 'index column', m.name, p.seqno, p.cid, p.name, p."desc", p.coll, p."key", NULL
  FROM sqlite_master m, pragma_index_xinfo(m.name) p WHERE m.type = 'index'
UNION ALL SELECT 'foreign key', m.name, p.id, p.seq, p."table", p."from", p."to", p.on_update || ' ' || p.on_delete || ' ' || p."match", NULL
  FROM sqlite_master m, pragma_foreign_key_list(m.name) p WHERE m.type = 'table'
ORDER BY 1, 2, 3, 4`;

function sqliteProgram() {
  return findProgram(['sqlite3']);
}

function missingReason() {
  return sqliteProgram() ? null : 'the sqlite3 program is not installed (package sqlite3)';
}

function runSqlite(database, script) {
  const run = spawnSync(sqliteProgram(), ['-batch', '-json', database], { input: script, maxBuffer: 1 << 30 });
  return { output: run.stdout.toString('utf8'), messages: run.stderr.toString('utf8') };
}

// Catalog rows as strings; the stored schema text (column s) as its token sequence.
function catalogRows(json) {
  const rows = json.trim() ? JSON.parse(json) : [];
  return rows.map((row) => {
    const stored = row.s === null || row.s === undefined ? '' : tokenKeys(String(row.s), 'sqlite').join(' ');
    return JSON.stringify([row.k, row.a, row.b, row.c, row.d, row.e, row.f, row.g, stored]);
  });
}

// Values SQLite fills in from the clock are replaced, so that two runs a second apart agree.
function withoutClock(text) {
  const today = new Date().toISOString().slice(0, 10);
  return text.split(today).join('<today>');
}

function resultOf(text) {
  const trimmed = text.trim();
  if (!trimmed) return '';
  try {
    return withoutClock(JSON.stringify(JSON.parse(trimmed).map(normalLabels)));
  } catch {
    return withoutClock(trimmed);
  }
}

// sqlite3's `Parse error near line 12: ...` (or `Runtime error`, or `Error: near line`).
function readError(text) {
  const found = /^(?:(?:Parse|Runtime) error|Error:) near line (\d+): (.*)$/.exec(text);
  return found ? { line: Number(found[1]), message: found[2] } : null;
}

// Returns { outcomes: [{ result, error, catalog }], catalog: [rows], data: { table: [rows] } }.
function runStatements(statements, scratchDir) {
  const database = path.join(scratchDir, 'judge.sqlite');
  fs.rmSync(database, { force: true });
  const driver = driverScript(statements, {
    marker: (k) => `.print @@${k}`,
    statement: (text) => `${text}\n;`,
    afterSchemaChange: (k) => `.print @@catalog ${k}\n${kCatalogQuery};`,
  });
  const run = runSqlite(database, driver.script);
  const outcomes = statementOutcomes(statements, driver, run, { readError, result: resultOf, catalog: catalogRows });
  const finalCatalog = runSqlite(database, `${kCatalogQuery};`);
  const tables = JSON.parse(runSqlite(database, "SELECT name FROM sqlite_master WHERE type = 'table';").output.trim() || '[]');
  const data = {};
  for (const { name: table } of tables) {
    const quoted = `"${table.replace(/"/g, '""')}"`;
    const rows = runSqlite(database, `SELECT * FROM ${quoted};`).output.trim();
    data[table] = rows ? JSON.parse(rows).map((row) => withoutClock(JSON.stringify(Object.values(row)))).sort() : [];
  }
  fs.rmSync(database, { force: true });
  return { outcomes, catalog: catalogRows(finalCatalog.output), data };
}

module.exports = { runStatements, missingReason };
