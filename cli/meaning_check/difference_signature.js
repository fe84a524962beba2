'use strict';
// Names what changed in a statement by the first token where input and output part, as
// PostgreSQL's scanner reads them, so that differences of one cause can be counted
// together: `TYPECAST "::" -> ":"`, `Op "->>" -> "->"`, `SCONST -> ...`.
const { tokens } = require('./parse_tree');

// Names, constants and strings are grouped by kind; operators, keywords and punctuation
// by their text.
const kGroupedByKind = new Set(['IDENT', 'SCONST', 'USCONST', 'ICONST', 'FCONST', 'BCONST', 'XCONST', 'PARAM', 'UIDENT']);

function describe(token) {
  if (!token) return 'end';
  if (kGroupedByKind.has(token.kind)) return token.kind;
  return `${token.kind} "${token.text.length > 12 ? `${token.text.slice(0, 12)}…` : token.text}"`;
}

// Up to 60 characters of a text from a little before an offset, on one line.
function excerpt(text, offset) {
  const from = Math.max(0, offset - 20);
  return text.slice(from, from + 60).replace(/\s+/g, ' ').trim();
}

// Returns { signature, example }: the example shows input and output at the place where
// they part.
function differenceSignature(input, output) {
  const whole = (text) => excerpt(text, 0);
  if (output === null) return { signature: 'statement merged into another or lost', example: whole(input) };
  const a = tokens(input);
  const b = tokens(output);
  if (!a || !b) {
    return { signature: !a ? 'input does not scan' : 'output does not scan', example: `${whole(input)}  =>  ${whole(output)}` };
  }
  let k = 0;
  while (k < a.length && k < b.length && a[k].text === b[k].text) k += 1;
  if (k === a.length && k === b.length) return { signature: 'same tokens', example: whole(input) };
  const at = (list, text) => (list[k] ? list[k].start : text.length);
  return {
    signature: `${describe(a[k])} -> ${describe(b[k])}`,
    example: `${excerpt(input, at(a, input))}  =>  ${excerpt(output, at(b, output))}`,
  };
}

module.exports = { differenceSignature };
