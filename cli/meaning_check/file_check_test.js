'use strict';
// The check itself must see a change of meaning: run over stand-ins for vemo-format
// that keep, break or keep growing the text they are given.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { loadParser } = require('./parse_tree');
const { checkFile, checkSecondRun } = require('./file_check');
const { ScratchFolder } = require('./formatter_run');

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'meaning-check-test-'));
test.after(() => fs.rmSync(folder, { recursive: true, force: true }));

// A stand-in formatter: the sed script applied to its last argument.
function formatter(name, sedScript) {
  const file = path.join(folder, name);
  fs.writeFileSync(`${file}.sed`, `${sedScript}\n`);
  fs.writeFileSync(file, `#!/bin/sh\nfor last; do :; done\nexec sed -f '${file}.sed' "$last"\n`, { mode: 0o755 });
  return file;
}

function write(name, text) {
  const file = path.join(folder, name);
  fs.writeFileSync(file, text);
  return file;
}

function check(program, file) {
  const scratch = new ScratchFolder();
  try {
    return checkFile(file, [], { formatter: program, backslashStrings: false, psql: false }, scratch);
  } finally {
    scratch.remove();
  }
}

const pure = "select a::int from t where b = 'it''s';\nselect 1;\nselect from where;\n";
const embedded = '/* exec sql select a from b; */\nint f(void) {\n  EXEC SQL UPDATE t SET a = :a::int WHERE b = :b;\n  return 0;\n}\n';

test.before(loadParser);

test('a formatter that only changes blanks and case keeps every tree', () => {
  const keeping = formatter('keeping', 's/select/SELECT/g; s/ from /\\n  FROM /g');
  const result = check(keeping, write('keep.sql', pure));
  assert.deepStrictEqual(result.counts,
    { statements: 3, same: 2, different: 0, unparsable: 0, skipped: 1, unformatted: 0, commands: 0, commandsLost: 0, commandsAdded: 0, followOn: 0 });
  assert.deepStrictEqual(result.findings, []);
  const keepingHost = formatter('keeping-host', 's/ SET /\\n    set /; s/;$/; /');
  assert.deepStrictEqual(check(keepingHost, write('keep.pc', embedded)).findings, []);
});

test('broken casts, split strings, changed host text and failed runs are all found', () => {
  const cases = [
    ['s/::/: :/g', 'pure.sql', pure, 'unparsable', 'no longer parses'],
    ["s/it''s/it'\\n's/", 'split.sql', pure, 'different', 'different tree'],
    ['s/::/:\\n:/', 'cast.pc', embedded, 'unparsable', 'no longer parses'],
    ['s/exec sql select/EXEC SQL SELECT/', 'host.pc', embedded, null, 'host text changed'],
    ['s/^\\\\echo/  \\\\echo/', 'terminal.sql', `\\echo hi\n${pure}`, 'commandsLost', 'client command not kept as written'],
  ];
  for (const [script, name, text, counted, kind] of cases) {
    const result = check(formatter(`breaking-${name}`, script), write(name, text));
    if (counted) assert.ok(result.counts[counted] > 0, `${script}: ${JSON.stringify(result.counts)}`);
    assert.ok(result.findings.some((f) => f.kind === kind), `${script}: ${JSON.stringify(result.findings)}`);
  }
  const failing = path.join(folder, 'failing');
  fs.writeFileSync(failing, '#!/bin/sh\necho "No SQL statements found" >&2\nexit 1\n', { mode: 0o755 });
  const refused = check(failing, write('refused.sql', pure));
  assert.strictEqual(refused.counts.unformatted, 3);
  assert.match(refused.findings[0].kind, /exit status 1/);
});

test('a second run that changes the text is found', () => {
  const growing = formatter('growing', '$a\\\n');
  const file = write('grow.sql', pure);
  const scratch = new ScratchFolder();
  try {
    const settings = { formatter: growing };
    const first = (bytes) => ({ output: bytes.toString('utf8'), bytes });
    const findings = checkSecondRun(file, [], settings, scratch, first(Buffer.from(`${pure}\n`)));
    assert.strictEqual(findings.length, 1);
    assert.strictEqual(findings[0].kind, 'second run changes the text');
    const same = { formatter: formatter('same', 'p;d') };
    assert.deepStrictEqual(checkSecondRun(file, [], same, scratch, first(Buffer.from(pure))), []);
    // A file in Latin-1 goes to its second run byte for byte, not decoded as UTF-8
    // (which would hand the formatter three bytes of U+FFFD for each letter).
    const latin1 = first(Buffer.from('select \xe9 from t;\n', 'latin1'));
    const bytesKept = { formatter: formatter('bytes_kept', 's/\\xef\\xbf\\xbd/?/') };
    assert.deepStrictEqual(checkSecondRun(file, [], bytesKept, scratch, latin1), []);
  } finally {
    scratch.remove();
  }
});
