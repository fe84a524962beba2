'use strict';
// Runs a script's statements on the private MariaDB server, from an empty server (every
// database of an earlier run dropped, a default database `judge`), and reports what each
// did: its result rows, its error code, and after a statement that changes the schema,
// the catalog as information_schema describes it. Bodies of routines, triggers and events,
// which the server keeps as written, are given as token sequences. At the end it adds
// every table's rows.
const { tokenKeys } = require('./dialect_lexer');
const { driverScript, normalLabels, outputsByMarker, statementOutcomes } = require('./engine_script');

const kDelimiter = '$~$';
const kUserSchemas = "NOT IN ('mysql', 'information_schema', 'performance_schema', 'sys')";
// Columns a..h are compared as the server gives them, s as its token sequence.
const kCatalogQuery = `SELECT 'table' AS k, table_schema AS a, table_name AS b, table_type AS c, engine AS d,
    table_collation AS e, create_options AS f, table_comment AS g, NULL AS h, NULL AS s
  FROM information_schema.tables WHERE table_schema ${kUserSchemas}
UNION ALL SELECT 'column', table_schema, table_name, ordinal_position, column_name,
    CONCAT_WS(' ', column_type, is_nullable, collation_name, extra), column_default, column_comment,
    generation_expression, NULL
  FROM information_schema.columns WHERE table_schema ${kUserSchemas}
UNION ALL SELECT 'index', table_schema, table_name, index_name, seq_in_index, column_name,
    CONCAT_WS(' ', non_unique, sub_part, index_type, collation), NULL, NULL, NULL
  FROM information_schema.statistics WHERE table_schema ${kUserSchemas}
UNION ALL SELECT 'key column', k.constraint_schema, k.table_name, k.constraint_name, k.ordinal_position,
    k.column_name, CONCAT_WS('.', k.referenced_table_schema, k.referenced_table_name, k.referenced_column_name),
    CONCAT_WS(' ', r.update_rule, r.delete_rule), NULL, NULL
  FROM information_schema.key_column_usage k LEFT JOIN information_schema.referential_constraints r
    ON r.constraint_schema = k.constraint_schema AND r.constraint_name = k.constraint_name
    AND r.table_name = k.table_name
  WHERE k.constraint_schema ${kUserSchemas}
UNION ALL SELECT 'check', constraint_schema, table_name, constraint_name, check_clause, NULL, NULL, NULL, NULL, NULL
  FROM information_schema.check_constraints WHERE constraint_schema ${kUserSchemas}
UNION ALL SELECT 'view', table_schema, table_name, view_definition, check_option, is_updatable, security_type,
    NULL, NULL, NULL
  FROM information_schema.views WHERE table_schema ${kUserSchemas}
UNION ALL SELECT 'routine', routine_schema, routine_name, routine_type, dtd_identifier,
    CONCAT_WS(' ', is_deterministic, sql_data_access, security_type), sql_mode, routine_comment, NULL,
    routine_definition
  FROM information_schema.routines WHERE routine_schema ${kUserSchemas}
UNION ALL SELECT 'parameter', specific_schema, specific_name, ordinal_position, parameter_mode,
    parameter_name, dtd_identifier, NULL, NULL, NULL
  FROM information_schema.parameters WHERE specific_schema ${kUserSchemas}
UNION ALL SELECT 'trigger', trigger_schema, trigger_name, event_object_table,
    CONCAT_WS(' ', action_timing, event_manipulation), action_order, sql_mode, NULL, NULL, action_statement
  FROM information_schema.triggers WHERE trigger_schema ${kUserSchemas}
UNION ALL SELECT 'event', event_schema, event_name, event_type, CONCAT_WS(' ', interval_value, interval_field),
    status, on_completion, event_comment, NULL, event_definition
  FROM information_schema.events WHERE event_schema ${kUserSchemas}
ORDER BY 1, 2, 3, 4, 5`;

const kMarkerField = /<field name="marker">@@(catalog )?(\d+)<\/field>/g;
const kField = /<field name="([^"]*)"(?: xsi:nil="true" \/>|>([\s\S]*?)<\/field>)/g;

function unescapeXml(text) {
  return text.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&apos;/g, "'")
    .replace(/&#(\d+);/g, (_, code) => String.fromCharCode(Number(code))).replace(/&amp;/g, '&');
}

// The result sets in a piece of the client's XML output: [[{ label: value }]].
function resultSets(xml) {
  return xml.split('<resultset').map((part) => [...part.matchAll(/<row>([\s\S]*?)<\/row>/g)].map((row) => {
    const fields = {};
    for (const f of row[1].matchAll(kField)) fields[f[1]] = f[2] === undefined ? null : unescapeXml(f[2]);
    return fields;
  })).filter((rows) => rows.length && !('marker' in rows[0]));
}

function catalogRows(xml) {
  return resultSets(xml).flat().map((row) => {
    const body = row.s === null || row.s === undefined ? '' : tokenKeys(row.s, 'mysql').join(' ');
    return JSON.stringify([row.k, row.a, row.b, row.c, row.d, row.e, row.f, row.g, row.h, body]);
  });
}

// Names as the server holds them, whatever characters they have: [[schema, table]].
function hexNames(instance, query) {
  const listed = instance.run(query, ['--batch', '--skip-column-names']);
  const text = (hex) => Buffer.from(hex, 'hex').toString('utf8');
  return listed.output.split('\n').filter(Boolean).map((line) => line.split('\t').map(text));
}

const quoteName = (name) => `\`${name.replace(/`/g, '``')}\``;

function resetServer(instance) {
  const schemas = hexNames(instance, `SELECT HEX(schema_name) FROM information_schema.schemata WHERE schema_name ${kUserSchemas};`);
  const drops = schemas.map(([name]) => `DROP DATABASE ${quoteName(name)};`);
  const reset = instance.run(`${drops.join('\n')}\nCREATE DATABASE judge;`);
  if (reset.status !== 0) throw new Error(`cannot empty the private MariaDB server: ${reset.messages}`);
}

function tableData(instance) {
  const names = hexNames(instance, `SELECT HEX(table_schema), HEX(table_name) FROM information_schema.tables
    WHERE table_type = 'BASE TABLE' AND table_schema ${kUserSchemas};`).map((parts) => parts.map(quoteName).join('.'));
  const data = {};
  if (names.length === 0) return data;
  const dump = instance.run(names.map((t) => `SELECT '@@${names.indexOf(t)}' AS marker; SELECT * FROM ${t};`).join('\n'), ['--xml']);
  const pieces = outputsByMarker(dump.output, kMarkerField).results;
  names.forEach((t, k) => {
    data[t] = resultSets(pieces[k] || '').flat().map((row) => JSON.stringify(Object.values(row))).sort();
  });
  return data;
}

// The client's `ERROR 1146 (42S02) at line 12: ...`: the code stands for the message,
// whose text quotes the statement as laid out.
function readError(text) {
  const found = /^ERROR (\d+ \(\w+\)) at line (\d+)/.exec(text);
  return found ? { line: Number(found[2]), message: found[1] } : null;
}

function resultOf(xml) {
  return JSON.stringify(resultSets(xml).map((rows) => rows.map(normalLabels)));
}

function makeMariadbEngine(instance) {
  return (statements) => {
    resetServer(instance);
    const driver = driverScript(statements, {
      prologue: `SET TIMESTAMP = 1700000000;\nDELIMITER ${kDelimiter}`,
      marker: (k) => `SELECT '@@${k}' AS marker${kDelimiter}`,
      statement: (text) => `${text}\n${kDelimiter}`,
      afterSchemaChange: (k) => `SELECT '@@catalog ${k}' AS marker${kDelimiter}\n${kCatalogQuery}${kDelimiter}`,
    });
    const run = instance.run(driver.script, ['--force', '--xml', 'judge']);
    const outcomes = statementOutcomes(statements, driver, run, {
      marker: kMarkerField, readError, result: resultOf, catalog: catalogRows,
    });
    const catalog = catalogRows(instance.run(`SELECT '@@catalog 0' AS marker; ${kCatalogQuery};`, ['--xml']).output);
    return { outcomes, catalog, data: tableData(instance) };
  };
}

module.exports = { makeMariadbEngine };
