'use strict';
// Splits SQL text into statements as PostgreSQL's interactive terminal does: a semicolon
// ends a statement unless it stands inside a string or comment, inside parentheses, or
// inside the BEGIN ... END body of CREATE [OR REPLACE] FUNCTION / PROCEDURE. Nothing is
// changed: every statement is a slice of the text.
const { isIdentifierChar, isIdentifierStart, skippedRunAt } = require('./sql_reader');

// Tracks BEGIN ... END (and CASE ... END within it) once the statement has begun with
// CREATE [OR REPLACE] FUNCTION or PROCEDURE, outside parentheses.
class RoutineBodyTracker {
  constructor() {
    this.words = [];
    this.depth = 0;
  }

  word(text, parenDepth) {
    const lower = text.toLowerCase();
    if (this.words.length < 4) this.words.push(lower);
    const [first, second, third, fourth] = this.words;
    const routine = (w) => w === 'function' || w === 'procedure';
    const inRoutine = first === 'create' &&
      (routine(second) || (second === 'or' && third === 'replace' && routine(fourth)));
    if (!inRoutine || parenDepth > 0) return;
    if (lower === 'begin') this.depth += 1;
    else if (lower === 'case' && this.depth > 0) this.depth += 1;
    else if (lower === 'end' && this.depth > 0) this.depth -= 1;
  }
}

// Line numbers of offsets asked for in increasing order, counted once over the text.
function lineCounter(text) {
  let line = 1;
  let at = 0;
  return (offset) => {
    for (; at < offset; at++) if (text[at] === '\n') line += 1;
    return line;
  };
}

// Returns [{ text, line, balanced }] for every statement that holds more than blanks and
// comments; `text` leaves out the ending semicolon, `balanced` says whether its `(` and
// `)` outside strings and comments are as many.
function splitStatements(text, dialect = {}) {
  const statements = [];
  const lineOf = lineCounter(text);
  let start = 0;
  let firstCode = -1;
  let parenDepth = 0;
  let opens = 0;
  let closes = 0;
  let body = new RoutineBodyTracker();

  const finish = (end) => {
    if (firstCode >= 0) {
      statements.push({
        text: text.slice(start, end),
        offset: start,
        line: lineOf(firstCode),
        balanced: opens === closes,
      });
    }
    start = end + 1;
    firstCode = -1;
    parenDepth = opens = closes = 0;
    body = new RoutineBodyTracker();
  };

  let i = 0;
  while (i < text.length) {
    const run = skippedRunAt(text, i, dialect);
    if (run) {
      if (!run.comment && firstCode < 0) firstCode = i;
      i = run.end;
      continue;
    }
    const ch = text[i];
    if (ch === ';' && parenDepth === 0 && body.depth === 0) {
      finish(i);
      i += 1;
      continue;
    }
    if (!/\s/.test(ch) && firstCode < 0) firstCode = i;
    if (ch === '(') {
      parenDepth += 1;
      opens += 1;
    } else if (ch === ')') {
      if (parenDepth > 0) parenDepth -= 1;
      closes += 1;
    } else if (isIdentifierStart(ch) && !isIdentifierChar(text[i - 1])) {
      let j = i + 1;
      while (isIdentifierChar(text[j])) j += 1;
      body.word(text.slice(i, j), parenDepth);
      i = j;
      continue;
    }
    i += 1;
  }
  finish(text.length);
  return statements;
}

module.exports = { splitStatements, lineCounter };
