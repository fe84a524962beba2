'use strict';
// The dialect readers the judges stand on: a token read wrongly hides a changed meaning
// or reports one that is not there, and a client line read wrongly pairs the wrong texts.
const test = require('node:test');
const assert = require('node:assert');
const { tokenKeys } = require('./dialect_lexer');
const { readScript, commandChanges } = require('./client_script');
const { writtenTable } = require('./engine_judge');
const { normalLabels } = require('./engine_script');

test('each dialect reads its quotes, comments, variables and literals as single tokens', () => {
  const cases = [
    ['mysql', 'select `a b`, `x``y` from t', ['name:select', 'quoted:`a b`', 'operator:,', 'quoted:`x``y`', 'name:from', 'name:t']],
    ['mysql', "select 'it\\'s', \"q\" # c\n", ['name:select', "string:'it\\'s'", 'operator:,', 'string:"q"']],
    ['mysql', 'select 5 --1', ['name:select', 'number:5', 'operator:-', 'operator:-', 'number:1']],
    ['mysql', 'select 5 -- 1', ['name:select', 'number:5']],
    ['mysql', "select _utf8mb4'x', 0x1F, X'41', @v, @@session.x", ['name:select', 'introducer:_utf8mb4', "string:'x'", 'operator:,',
      'number:0x1F', 'operator:,', "string:X'41'", 'operator:,', 'variable:@v', 'operator:,', 'variable:@@session.x']],
    ['mysql', '/*!40101 SET a */ COUNT(x) COUNT (x) f(x)', ['version comment:/*!40101 SET a */', 'name:count', 'operator:( (touching)',
      'name:x', 'operator:)', 'name:count', 'operator:(', 'name:x', 'operator:)', 'name:f', 'operator:(', 'name:x', 'operator:)']],
    ['sqlserver', "select [a b]], c], #t, ##g, N'x', @n", ['name:select', 'quoted:[a b]], c]', 'operator:,', 'name:#t', 'operator:,',
      'name:##g', 'operator:,', "string:N'x'", 'operator:,', 'variable:@n']],
    ['sqlserver', '/* a /* b */ c */ x', ['name:x']],
    ['oracle', "select q'[it's]', nq'{a}', q'!b!', :id from dual", ['name:select', "string:q'[it's]'", 'operator:,', "string:nq'{a}'",
      'operator:,', "string:q'!b!'", 'operator:,', 'parameter::id', 'name:from', 'name:dual']],
    ['sqlite', 'select "a", [b c], `d`, ?1, :x from T', ['name:select', 'quoted:"a"', 'operator:,', 'quoted:[b c]', 'operator:,',
      'quoted:`d`', 'operator:,', 'parameter:?1', 'operator:,', 'parameter::x', 'name:from', 'name:t']],
  ];
  for (const [dialect, sql, expected] of cases) assert.deepStrictEqual(tokenKeys(sql, dialect), expected, `${dialect}: ${sql}`);
});

test('each client tells its command lines and statement ends from SQL', () => {
  const read = (sql, dialect) => {
    const script = readScript(sql, dialect);
    return [script.statements.map((s) => s.text.trim()), script.commands.map((c) => c.text)];
  };
  const cases = [
    ['sqlserver', 'select 1\nGO\nselect 2; select 3\n  go 5\nselect \'\nGO\n\'',
      [['select 1', 'select 2; select 3', "select '\nGO\n'"], ['GO', '  go 5']]],
    ['mysql', 'select 1;\nDELIMITER //\ncreate procedure p() begin select 1; end //\nDELIMITER ;\nselect 2;',
      [['select 1', 'create procedure p() begin select 1; end', 'select 2'], ['DELIMITER //', 'DELIMITER ;']]],
    ['mysql', 'DELIMITER ;;\nselect 1;;\nDELIMITER ;', [['select 1'], ['DELIMITER ;;', 'DELIMITER ;']]],
    ['oracle', 'SET ECHO ON\nupdate t\nset a = 1;\nSET TRANSACTION READ ONLY;\n@@next.sql\nPROMPT x',
      [['update t\nset a = 1', 'SET TRANSACTION READ ONLY'], ['SET ECHO ON', '@@next.sql', 'PROMPT x']]],
    ['oracle', 'create or replace procedure p is begin null; end;\n/\nselect a -\nfrom t;',
      [['create or replace procedure p is begin null; end;', 'select a from t'], ['/']]],
    ['sqlite', 'create trigger r after insert on t begin insert into a values (1); end;\n.tables\nselect 1;',
      [['create trigger r after insert on t begin insert into a values (1); end', 'select 1'], ['.tables']]],
    ['postgresql', '\\set x 1\ncopy t from stdin;\n1\t2\n\\.\nselect 1;',
      [['copy t from stdin', 'select 1'], ['\\set x 1', '1\t2', '\\.']]],
  ];
  for (const [dialect, sql, expected] of cases) assert.deepStrictEqual(read(sql, dialect), expected, `${dialect}: ${sql}`);
});

test('command lines count as changed when moved, joined or reindented, not when they stay', () => {
  const lines = (...texts) => texts.map((text, line) => ({ line, text }));
  assert.deepStrictEqual(commandChanges(lines('GO', 'GO 2'), lines('GO', 'GO 2')), { lost: [], added: 0 });
  const changed = commandChanges(lines('GO', 'SET ECHO ON', 'GO'), lines('GO', '  SET ECHO ON', 'GO'));
  assert.deepStrictEqual([changed.lost.map((c) => c.text), changed.added], [['SET ECHO ON'], 1]);
});

test('the engine judge finds the table a data statement writes and compares labels without case and blanks', () => {
  assert.strictEqual(writtenTable('insert ignore into `shop`.`order items` values (1)', 'mysql'), 'order items');
  assert.strictEqual(writtenTable('INSERT OR REPLACE INTO [Order Details] VALUES (1)', 'sqlite'), 'Order Details');
  assert.strictEqual(writtenTable('select 1', 'sqlite'), null);
  assert.deepStrictEqual(normalLabels({ 'COUNT( * )': 1, Total: 2 }), { 'count(*)': 1, total: 2 });
});
