'use strict';
// Embedded SQL in C host source: finds each `EXEC SQL ... ;` outside C comments and
// literals, keeps the host text between the statements, and turns host variables into
// the numbered parameters PostgreSQL's parser accepts.
const { isIdentifierChar, isIdentifierStart, skippedRunAt } = require('./sql_reader');
const { splitStatements, lineCounter } = require('./sql_splitter');

// End of a C comment or character/string literal starting at text[i], else -1. A
// literal ends at its closing quote or, unterminated, at the end of its line.
function hostRunEnd(text, i) {
  if (text.startsWith('/*', i)) {
    const close = text.indexOf('*/', i + 2);
    return close < 0 ? text.length : close + 2;
  }
  if (text.startsWith('//', i)) {
    const eol = text.indexOf('\n', i);
    return eol < 0 ? text.length : eol;
  }
  const quote = text[i];
  if (quote !== '"' && quote !== "'") return -1;
  let j = i + 1;
  while (j < text.length && text[j] !== quote && text[j] !== '\n') j += text[j] === '\\' ? 2 : 1;
  return Math.min(j + 1, text.length);
}

const kExecSql = /EXEC\s+SQL\b/iy;

// End (the offset of the semicolon, or the end of the text) of an embedded statement
// whose body starts at `from`.
function statementEnd(text, from, dialect) {
  let i = from;
  while (i < text.length && text[i] !== ';') {
    const run = skippedRunAt(text, i, dialect);
    i = run ? run.end : i + 1;
  }
  return i;
}

// Returns { statements: [{ text, line, balanced }], hostSegments: [text] }: the bodies
// after EXEC SQL without the semicolon, and the host text before, between and after them
// (one more segment than statements).
function extractEmbedded(text, dialect = {}) {
  const statements = [];
  const hostSegments = [];
  const lineOf = lineCounter(text);
  let hostStart = 0;
  let i = 0;
  while (i < text.length) {
    const end = hostRunEnd(text, i);
    if (end >= 0) {
      i = end;
      continue;
    }
    kExecSql.lastIndex = i;
    if (!isIdentifierChar(text[i - 1]) && kExecSql.test(text)) {
      const bodyStart = kExecSql.lastIndex;
      const bodyEnd = statementEnd(text, bodyStart, dialect);
      const body = text.slice(bodyStart, bodyEnd);
      const [parsed] = splitStatements(body, dialect);
      hostSegments.push(text.slice(hostStart, i));
      statements.push({ text: body, line: lineOf(i), balanced: parsed ? parsed.balanced : true });
      i = hostStart = Math.min(bodyEnd + 1, text.length);
      continue;
    }
    i += 1;
  }
  hostSegments.push(text.slice(hostStart));
  return { statements, hostSegments };
}

// A host variable: `:name`, with members (`:rec.field`, `:p->field`) and subscripts,
// then an optional indicator: `:ind` or `INDICATOR :ind`, blanks allowed between, since
// the precompiler reads them as separate tokens (`:v :vi` is `:v:vi`).
const kHostReference = /:[A-Za-z_][A-Za-z0-9_]*(?:(?:\.|->)[A-Za-z_][A-Za-z0-9_]*|\[[^\]\n]*\])*/y;
const kIndicator = /(?:\s+INDICATOR)?\s*:[A-Za-z_][A-Za-z0-9_]*/iy;

function matchAt(pattern, text, i) {
  pattern.lastIndex = i;
  return pattern.exec(text) ? pattern.lastIndex : -1;
}

// Replaces each host variable (with its indicator) by $1, $2, ... in order; `::` casts,
// `:=` and whatever stands in strings and comments stay.
function toParameters(sql, dialect = {}) {
  let out = '';
  let count = 0;
  let i = 0;
  while (i < sql.length) {
    const run = skippedRunAt(sql, i, dialect);
    if (run) {
      out += sql.slice(i, run.end);
      i = run.end;
      continue;
    }
    if (sql[i] === ':' && (sql[i + 1] === ':' || sql[i + 1] === '=')) {
      out += sql.slice(i, i + 2);
      i += 2;
      continue;
    }
    const end = sql[i] === ':' && isIdentifierStart(sql[i + 1]) ? matchAt(kHostReference, sql, i) : -1;
    if (end < 0) {
      out += sql[i];
      i += 1;
      continue;
    }
    const indicatorEnd = matchAt(kIndicator, sql, end);
    count += 1;
    out += `$${count}`;
    i = indicatorEnd < 0 ? end : indicatorEnd;
  }
  return out;
}

// PostgreSQL's parser has no host targets: `SELECT a INTO :x FROM t` and `FETCH c INTO :x`
// are compared without their INTO list of host variables (after toParameters).
const kHostTargets = /\bINTO\s+\$\d+(?:\s*,\s*\$\d+)*/gi;

function withoutHostTargets(sql) {
  return sql.replace(kHostTargets, '');
}

module.exports = { extractEmbedded, toParameters, withoutHostTargets };
