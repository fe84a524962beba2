'use strict';
// What the engine judges share: a driver script that runs a script's statements one by
// one, each after a marker its output can be told by, a catalog query after each
// statement that changes the schema, and the reading of the engine's messages back to
// the statements they belong to.

const kLeadingComments = /^(?:\s+|--[^\n]*(?:\n|$)|#[^\n]*(?:\n|$)|\/\*(?!!)[\s\S]*?\*\/)*/;

function changesSchema(text) {
  return /^(?:create|alter|drop|rename)\b/i.test(text.replace(kLeadingComments, ''));
}

// A result's column label is the expression's source text when it has no alias, so
// keyword case and blanks change it without changing what the statement does: labels
// are compared without case and blanks.
function normalLabels(row) {
  const out = {};
  for (const [label, value] of Object.entries(row)) out[label.toLowerCase().replace(/\s+/g, '')] = value;
  return out;
}

// { script, lineRanges }: lineRanges[k] is [first, last] line of statement k in the script.
function driverScript(statements, { prologue = '', marker, statement, afterSchemaChange }) {
  const parts = prologue ? [prologue] : [];
  let line = prologue ? prologue.split('\n').length + 1 : 1;
  const lineRanges = [];
  const add = (text) => {
    parts.push(text);
    const first = line;
    line += text.split('\n').length;
    return first;
  };
  statements.forEach((s, k) => {
    add(marker(k));
    const first = add(statement(s.text));
    lineRanges.push([first, line - 1]);
    if (changesSchema(s.text)) add(afterSchemaChange(k));
  });
  return { script: `${parts.join('\n')}\n`, lineRanges };
}

// Splits an engine's output at the marker lines: { results: {k: text}, catalogs: {k: text} }.
function outputsByMarker(output, marker = /^@@(catalog )?(\d+)$/gm) {
  const results = {};
  const catalogs = {};
  let current = null;
  let from = 0;
  const close = (to) => {
    if (current) current.into[current.k] = output.slice(from, to);
  };
  for (const found of output.matchAll(marker)) {
    close(found.index);
    current = { into: found[1] ? catalogs : results, k: Number(found[2]) };
    from = found.index + found[0].length;
  }
  close(output.length);
  return { results, catalogs };
}

// Messages by the statement whose lines hold the line number the engine names:
// `read(messageLine)` gives { line, message } or null.
function errorsByStatement(messages, read, lineRanges) {
  const errors = {};
  for (const text of messages.split('\n')) {
    const found = read(text);
    if (!found || lineRanges.length === 0) continue;
    let low = 0;
    let high = lineRanges.length - 1;
    while (low < high) {
      const middle = (low + high + 1) >> 1;
      if (lineRanges[middle][0] <= found.line) low = middle;
      else high = middle - 1;
    }
    if (!errors[low]) errors[low] = found.message.toLowerCase().replace(/\s+/g, ' ').trim();
  }
  return errors;
}

// What each statement of a driver script did, from the engine's { output, messages }:
// [{ result, error, catalog }]. `reading` gives the engine's own forms: its marker pattern
// (outputsByMarker's when absent), `readError` for errorsByStatement, and `result(text)`
// and `catalog(text)` to read a statement's piece of the output and its catalog query's.
function statementOutcomes(statements, driver, run, reading) {
  const pieces = outputsByMarker(run.output, reading.marker);
  const errors = errorsByStatement(run.messages, reading.readError, driver.lineRanges);
  return statements.map((s, k) => ({
    result: reading.result(pieces.results[k] || ''),
    error: errors[k] || '',
    catalog: changesSchema(s.text) ? reading.catalog(pieces.catalogs[k] || '') : null,
  }));
}

module.exports = { driverScript, normalLabels, outputsByMarker, statementOutcomes };
