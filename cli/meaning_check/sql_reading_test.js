'use strict';
// The readers the meaning check stands on: if they split or rewrite wrongly, the check
// compares the wrong texts.
const test = require('node:test');
const assert = require('node:assert');
const { splitStatements } = require('./sql_splitter');
const { extractEmbedded, toParameters, withoutHostTargets } = require('./embedded_sql');
const { toPlainSql } = require('./psql_script');
const { pairStatements } = require('./statement_pairing');

const texts = (sql, dialect) => splitStatements(sql, dialect).map((s) => s.text.trim());

test('semicolons end statements only outside strings, comments, parentheses and routine bodies', () => {
  const cases = [
    ['select 1; select 2', ['select 1', 'select 2']],
    ["select ';', \"a;b\"; select 2", ["select ';', \"a;b\"", 'select 2']],
    ["select 'it''s; x'; select 2", ["select 'it''s; x'", 'select 2']],
    ['select $$;$$; select $a$ $$; $a$; select 3', ['select $$;$$', 'select $a$ $$; $a$', 'select 3']],
    ['select $1; select a$b$c; select 2', ['select $1', 'select a$b$c', 'select 2']],
    ['/* a /* ; */ ; */ select 1; -- ;\nselect 2', ['/* a /* ; */ ; */ select 1', '-- ;\nselect 2']],
    ['create rule r as on insert to t do (insert into a values (1); insert into b values (2)); select 3',
      ['create rule r as on insert to t do (insert into a values (1); insert into b values (2))', 'select 3']],
    ['create function f() returns int begin atomic select 1; select case when x then 1 end; end; select 3',
      ['create function f() returns int begin atomic select 1; select case when x then 1 end; end', 'select 3']],
    ["select 'C:\\'; select 2", ["select 'C:\\'", 'select 2']],
    ["select E'\\';'; select 2", ["select E'\\';'", 'select 2']],
    ['-- only a comment\n;  ; select 1', ['select 1']],
  ];
  for (const [sql, expected] of cases) assert.deepStrictEqual(texts(sql), expected, sql);
});

test('with backslash escapes a backslash keeps the quote inside the string', () => {
  assert.deepStrictEqual(texts("select 'a\\'; b'; select `x;y`; select 2", { backslashEscapes: true }),
    ["select 'a\\'; b'", 'select `x;y`', 'select 2']);
});

test('statements know their line and whether their parentheses balance', () => {
  const found = splitStatements('select (1);\n\n  select (a from t;');
  assert.deepStrictEqual(found.map((s) => [s.line, s.balanced]), [[1, true], [3, false]]);
});

test('host variables become numbered parameters; casts, strings and comments stay', () => {
  const cases = [
    ['SELECT a INTO :x FROM t WHERE b = :y', 'SELECT a INTO $1 FROM t WHERE b = $2'],
    ['SET a = :v:vi, b = :w INDICATOR :wi, c = :z, d = :u\n  :ui', 'SET a = $1, b = $2, c = $3, d = $4'],
    ["WHERE a::int = :rec.field AND b = :p->n AND c = ':no' -- :none", "WHERE a::int = $1 AND b = $2 AND c = ':no' -- :none"],
    ['VALUES (:arr[2], f(x := 1), r[1:2])', 'VALUES ($1, f(x := 1), r[1:2])'],
  ];
  for (const [sql, expected] of cases) assert.strictEqual(toParameters(sql), expected, sql);
});

test('INTO lists of host variables are left out; INTO a table stays', () => {
  const cases = [
    ['SELECT a, b INTO :x, :y:yi FROM t', 'SELECT a, b  FROM t'],
    ['FETCH NEXT FROM c INTO :x INDICATOR :xi', 'FETCH NEXT FROM c '],
    ['SELECT a INTO TEMP copy FROM t', 'SELECT a INTO TEMP copy FROM t'],
    ["INSERT INTO t VALUES (:v, 'INTO :w')", "INSERT INTO t VALUES ($1, 'INTO :w')"],
  ];
  for (const [sql, expected] of cases) assert.strictEqual(withoutHostTargets(toParameters(sql)), expected, sql);
});

test('embedded statements are found outside C comments and literals, with the host text between', () => {
  const source = [
    '/* EXEC SQL SELECT 1; */ int a; // exec sql commit;',
    'char *s = "EXEC SQL X;"; char q = \'"\';',
    '  EXEC SQL UPDATE t SET v = \';\' WHERE id = :id;',
    '  exec  sql COMMIT; done();',
  ].join('\n');
  const found = extractEmbedded(source);
  assert.deepStrictEqual(found.statements.map((s) => [s.line, s.text.trim()]),
    [[3, "UPDATE t SET v = ';' WHERE id = :id"], [4, 'COMMIT']]);
  assert.strictEqual(found.hostSegments.length, 3);
  assert.ok(found.hostSegments[0].endsWith('\'"\';\n  '));
  assert.strictEqual(found.hostSegments[2], ' done();');
});

test('terminal scripts lose their backslash commands and COPY data', () => {
  const script = "\\set x 1\nselect 1 \\gset\nselect '\\' ;\ncopy t from stdin;\n1\t\\N\n\\.\nselect 2;\n";
  assert.strictEqual(toPlainSql(script), "\nselect 1 ;\nselect '\\' ;\ncopy t from stdin;\nselect 2;\n");
});

test('statements pair up across blanks, letter case and merged neighbours', () => {
  assert.deepStrictEqual(pairStatements(['select 1', 'select 2'], ['SELECT  1', 'SELECT\n2']), [0, 1]);
  // The output lost a statement boundary: the neighbours stay paired with their own.
  assert.deepStrictEqual(
    pairStatements(['a', "b '", "c'", 'd'], ['A', "B ' ; c'", 'D']), [0, 1, -1, 2]);
});
