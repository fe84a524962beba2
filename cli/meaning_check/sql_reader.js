'use strict';
// Reads SQL text the way PostgreSQL's scanner and its interactive terminal read a
// script: the pieces that can hold a semicolon without ending a statement (strings,
// quoted identifiers, dollar-quoted strings, comments) are skipped whole, so the
// splitter and the host-variable pass never look inside them.
//
// `dialect.backslashEscapes` reads a backslash in '...' and "..." as an escape (MySQL
// text, and backquoted names with it); without it a backslash is an ordinary character
// except in E'...' strings, as in standard SQL.
const { blockCommentEnd, dollarQuoteEnd, isNameStart: isIdentifierStart, lineEnd, quotedEnd } = require('./dialect_lexer');

function isIdentifierChar(ch) {
  return ch !== undefined && (/[A-Za-z0-9_$]/.test(ch) || ch.charCodeAt(0) >= 0x80);
}

// The prefix letter before a quote makes an E'...' string only when it stands as a
// word of its own: in `name'x'` the quote follows an identifier.
function isEscapeStringQuote(text, i) {
  const prefix = text[i - 1];
  return (prefix === 'e' || prefix === 'E') && !isIdentifierChar(text[i - 2]);
}

function dollarQuotedEnd(text, i) {
  if (isIdentifierChar(text[i - 1])) return -1; // `a$b$` continues a name
  return dollarQuoteEnd(text, i); // -1 for `$1`, a parameter
}

// When a string, quoted identifier, dollar-quoted string or comment starts at text[i],
// returns { end, comment }; otherwise null.
function skippedRunAt(text, i, dialect) {
  const ch = text[i];
  if (ch === "'") {
    const escapes = dialect.backslashEscapes || isEscapeStringQuote(text, i);
    return { end: quotedEnd(text, i, "'", escapes), comment: false };
  }
  if (ch === '"') return { end: quotedEnd(text, i, '"', dialect.backslashEscapes), comment: false };
  if (ch === '`' && dialect.backslashEscapes) {
    return { end: quotedEnd(text, i, '`', true), comment: false };
  }
  if (ch === '$') {
    const end = dollarQuotedEnd(text, i);
    return end < 0 ? null : { end, comment: false };
  }
  if (ch === '-' && text[i + 1] === '-') return { end: lineEnd(text, i), comment: true };
  if (ch === '/' && text[i + 1] === '*') return { end: blockCommentEnd(text, i, true), comment: true };
  return null;
}

module.exports = { isIdentifierChar, isIdentifierStart, skippedRunAt };
