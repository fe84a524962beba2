'use strict';
// Scripts written for PostgreSQL's interactive terminal hold more than SQL: backslash
// commands, which run to the end of their line, and the data lines that follow
// `COPY ... FROM stdin;` up to a line `\.`. This pass leaves only the SQL, so that the
// formatter is given what it is meant for. A `\g` command (`\gset`, `\gx`, ...) ends the
// statement before it and becomes a semicolon.
const { skippedRunAt } = require('./sql_reader');

const kCopyFromStdin = /\bcopy\b[^;]*\bfrom\s+stdin\b/i;

function endOfLine(text, i) {
  const eol = text.indexOf('\n', i);
  return eol < 0 ? text.length : eol;
}

function afterDataLines(text, i) {
  let at = endOfLine(text, i) + 1;
  while (at < text.length) {
    const eol = endOfLine(text, at);
    if (text.slice(at, eol).trimEnd() === '\\.') return eol;
    at = eol + 1;
  }
  return text.length;
}

function toPlainSql(text) {
  let out = '';
  let statementStart = 0;
  let i = 0;
  while (i < text.length) {
    const run = skippedRunAt(text, i, {});
    if (run) {
      out += text.slice(i, run.end);
      i = run.end;
      continue;
    }
    const ch = text[i];
    if (ch === '\\') {
      const eol = endOfLine(text, i);
      const command = text.slice(i + 1, eol).split(/\s/)[0];
      const endsStatement = command.startsWith('g') || command === 'crosstabview';
      out += endsStatement ? ';' : '';
      if (endsStatement) statementStart = out.length;
      i = eol;
      continue;
    }
    out += ch;
    i += 1;
    if (ch === ';') {
      if (kCopyFromStdin.test(out.slice(statementStart))) i = afterDataLines(text, i);
      statementStart = out.length;
    }
  }
  return out;
}

module.exports = { toPlainSql };
