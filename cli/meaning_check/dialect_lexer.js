'use strict';
// Reads SQL text into tokens as each dialect's own documented lexical rules read it:
// which quotes make names and which make strings, which comments exist and whether
// they nest, which prefixes a string takes, and how variables and parameters are
// written. Two texts that mean the same to a dialect give the same token sequence
// however they are laid out and whatever the case of their keywords and plain names.

// MySQL's built-in functions whose name reads as a function name only when `(` follows
// it directly (the functions its IGNORE_SPACE mode is about).
const kIgnoreSpaceFunctions = new Set(['adddate', 'bit_and', 'bit_or', 'bit_xor', 'cast', 'count',
  'curdate', 'curtime', 'date_add', 'date_sub', 'extract', 'group_concat', 'max', 'mid', 'min', 'now',
  'position', 'session_user', 'std', 'stddev', 'stddev_pop', 'stddev_samp', 'subdate', 'substr',
  'substring', 'sum', 'sysdate', 'system_user', 'trim', 'variance', 'var_pop', 'var_samp']);

const kDialects = {
  postgresql: {
    nameQuotes: '"', stringQuotes: "'", nestedComments: true, dollarQuotes: true,
    prefixes: ['e', 'b', 'x', 'n', 'u&'], nameChars: /[A-Za-z0-9_$]/,
  },
  mysql: {
    nameQuotes: '`', stringQuotes: '\'"', backslashEscapes: true, hashComments: true,
    dashCommentNeedsBlank: true, versionComments: true, introducers: true, hexNumbers: true,
    prefixes: ['n', 'x', 'b'], nameChars: /[A-Za-z0-9_$]/, namesBeforeParenthesis: kIgnoreSpaceFunctions,
    // ":" makes no bind parameter in MySQL: "proc:BEGIN" is a label, its colon and BEGIN.
    noColonParameters: true, atVariables: true,
  },
  sqlite: {
    nameQuotes: '"`[', stringQuotes: "'", prefixes: ['x'], nameChars: /[A-Za-z0-9_$]/,
    parameters: /[?][0-9]*|[:@$][A-Za-z0-9_]+/y,
  },
  sqlserver: {
    nameQuotes: '"[', stringQuotes: "'", nestedComments: true, hexNumbers: true,
    prefixes: ['n'], nameChars: /[A-Za-z0-9_$#@]/, tempTables: true, atVariables: true,
  },
  oracle: {
    nameQuotes: '"', stringQuotes: "'", qQuotes: true, prefixes: ['n'],
    nameChars: /[A-Za-z0-9_$#]/, parameters: /:[A-Za-z0-9_]+/y,
  },
};

const kOperators = ['<=>', '->>', '<>', '!=', '<=', '>=', '||', '::', ':=', '=>', '->', '<<', '>>',
  '&&', '**', '..', '!<', '!>', '?|', '?&', '@>', '<@', '#>>', '#>', '~~', '!~'];
const kClosingBracket = { '[': ']', '(': ')', '{': '}', '<': '>' };

function settingsOf(dialect) {
  const settings = kDialects[dialect];
  if (!settings) throw new Error(`unknown dialect ${dialect}`);
  return settings;
}

function isNameStart(ch) {
  return ch !== undefined && (/[A-Za-z_]/.test(ch) || ch.charCodeAt(0) >= 0x80);
}

function isNameChar(settings, ch) {
  return ch !== undefined && (settings.nameChars.test(ch) || ch.charCodeAt(0) >= 0x80);
}

// End of a run opened at text[i] and closed by `close`, a doubled closer standing for
// itself; backslashes escape when the dialect says so. Unterminated: the end of text.
function quotedEnd(text, i, close, backslashEscapes) {
  let j = i + 1;
  while (j < text.length) {
    if (backslashEscapes && text[j] === '\\') j += 2;
    else if (text[j] === close) {
      if (text[j + 1] !== close) return j + 1;
      j += 2;
    } else j += 1;
  }
  return text.length;
}

function blockCommentEnd(text, i, nested) {
  let depth = 0;
  let j = i;
  while (j < text.length) {
    if (text.startsWith('/*', j) && (nested || depth === 0)) {
      depth += 1;
      j += 2;
    } else if (text.startsWith('*/', j)) {
      depth -= 1;
      j += 2;
      if (depth === 0) return j;
    } else j += 1;
  }
  return text.length;
}

function lineEnd(text, i) {
  const eol = text.indexOf('\n', i);
  return eol < 0 ? text.length : eol;
}

// A comment starting at text[i]: its end, or -1.
function commentEnd(text, i, settings) {
  const ch = text[i];
  if (ch === '-' && text[i + 1] === '-') {
    if (settings.dashCommentNeedsBlank && !/[\s]/.test(text[i + 2] || ' ')) return -1;
    return lineEnd(text, i);
  }
  if (ch === '#' && settings.hashComments) return lineEnd(text, i);
  if (ch === '/' && text[i + 1] === '*') {
    if (settings.versionComments && text[i + 2] === '!') return -1;
    return blockCommentEnd(text, i, settings.nestedComments);
  }
  return -1;
}

// Oracle's q'<delimiter>...<delimiter>' strings: brackets close with their partner.
function qQuoteEnd(text, i) {
  const open = text[i + 2];
  const close = kClosingBracket[open] || open;
  const end = text.indexOf(`${close}'`, i + 3);
  return end < 0 ? text.length : end + 2;
}

const kDollarOpener = /\$(?:[A-Za-z_\u0080-\uffff][A-Za-z0-9_\u0080-\uffff]*)?\$/y;

// A dollar-quoted string opened at text[i]: its end, or -1 when no `$tag$` opens there.
function dollarQuoteEnd(text, i) {
  kDollarOpener.lastIndex = i;
  const found = kDollarOpener.exec(text);
  if (!found) return -1;
  const close = text.indexOf(found[0], i + found[0].length);
  return close < 0 ? text.length : close + found[0].length;
}

const kNumber = /(?:0x[0-9A-Fa-f]+|(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)(?:[eE][+-]?[0-9]+)?)/y;

// The token at text[i] (not a blank or comment): { kind, end }.
function tokenAt(text, i, settings) {
  const ch = text[i];
  const lower = ch.toLowerCase();
  if (settings.stringQuotes.includes(ch)) {
    return { kind: 'string', end: quotedEnd(text, i, ch, settings.backslashEscapes) };
  }
  if (settings.nameQuotes.includes(ch)) {
    const close = ch === '[' ? ']' : ch;
    return { kind: 'quoted', end: quotedEnd(text, i, close, settings.nameQuotes === '`' && settings.backslashEscapes) };
  }
  if (settings.qQuotes && (lower === 'q' || (lower === 'n' && /q/i.test(text[i + 1]))) ) {
    const at = lower === 'n' ? i + 1 : i;
    if (text[at + 1] === "'" && text[at + 2] !== undefined && !isNameChar(settings, text[i - 1])) {
      return { kind: 'string', end: qQuoteEnd(text, at) };
    }
  }
  for (const prefix of settings.prefixes) {
    if (text.slice(i, i + prefix.length).toLowerCase() === prefix && text[i + prefix.length] === "'") {
      const escapes = settings.backslashEscapes || prefix === 'e';
      return { kind: 'string', end: quotedEnd(text, i + prefix.length, "'", escapes) };
    }
  }
  if (settings.introducers && ch === '_') {
    const introducer = /_[A-Za-z0-9]+(?=['"])/y;
    introducer.lastIndex = i;
    if (introducer.exec(text)) return { kind: 'introducer', end: introducer.lastIndex };
  }
  if (settings.dollarQuotes && ch === '$') {
    const end = dollarQuoteEnd(text, i);
    if (end > 0) return { kind: 'string', end };
  }
  if (settings.versionComments && text.startsWith('/*!', i)) {
    return { kind: 'version comment', end: blockCommentEnd(text, i, false) };
  }
  kNumber.lastIndex = i;
  const number = /[0-9.]/.test(ch) ? kNumber.exec(text) : null;
  if (number && number[0] !== '.' && (settings.hexNumbers || !number[0].startsWith('0x'))) {
    return { kind: 'number', end: kNumber.lastIndex };
  }
  if (isNameStart(ch)) {
    let j = i + 1;
    while (isNameChar(settings, text[j])) j += 1;
    return { kind: 'name', end: j };
  }
  if (ch === '@') {
    let j = i + (text[i + 1] === '@' ? 2 : 1);
    if (settings.nameQuotes.includes(text[j]) || settings.stringQuotes.includes(text[j])) {
      return { kind: 'variable', end: quotedEnd(text, j, text[j], settings.backslashEscapes) };
    }
    const start = j;
    while (isNameChar(settings, text[j]) || text[j] === '.') j += 1;
    if (j > start) return { kind: 'variable', end: j };
  }
  if (ch === '#' && settings.tempTables) {
    let j = i + (text[i + 1] === '#' ? 2 : 1);
    const start = j;
    while (isNameChar(settings, text[j])) j += 1;
    if (j > start) return { kind: 'name', end: j };
  }
  if (settings.parameters && !text.startsWith('::', i) && !text.startsWith(':=', i)) {
    settings.parameters.lastIndex = i;
    if (settings.parameters.exec(text)) return { kind: 'parameter', end: settings.parameters.lastIndex };
  }
  if ((ch === '$' || ch === '?') && /[0-9]/.test(text[i + 1] || '')) {
    let j = i + 1;
    while (/[0-9]/.test(text[j] || '')) j += 1;
    return { kind: 'parameter', end: j };
  }
  if (ch === ':' && !settings.noColonParameters && isNameStart(text[i + 1]) && text[i - 1] !== ':') {
    let j = i + 1;
    while (isNameChar(settings, text[j])) j += 1;
    return { kind: 'parameter', end: j };
  }
  // Where "@" begins a variable, "<@" and "@>" are "<" before one and a variable's end.
  const operator = kOperators.find((op) => text.startsWith(op, i) && !(settings.atVariables && op.includes('@')));
  return { kind: 'operator', end: i + (operator ? operator.length : 1) };
}

// [{ kind, text, start, end, glued }]: `glued` when nothing stands between the token
// and the one before it. Comments are left out.
function tokenize(text, dialect) {
  const settings = settingsOf(dialect);
  const tokens = [];
  let gap = true;
  let i = 0;
  while (i < text.length) {
    if (/\s/.test(text[i])) {
      i += 1;
      gap = true;
      continue;
    }
    const comment = commentEnd(text, i, settings);
    if (comment >= 0) {
      i = comment;
      gap = true;
      continue;
    }
    const { kind, end } = tokenAt(text, i, settings);
    tokens.push({ kind, text: text.slice(i, end), start: i, end, glued: !gap });
    gap = false;
    i = end;
  }
  return tokens;
}

// What a token means for comparison: plain names and keywords without their case, the
// rest as written. Where the dialect reads a name directly before `(` differently from a
// name with a blank between (some of MySQL's built-in functions), that contact is part of it.
function tokenKeys(text, dialect) {
  const settings = settingsOf(dialect);
  const tokens = tokenize(text, dialect);
  return tokens.map((t, k) => {
    const value = t.kind === 'name' || t.kind === 'introducer' ? t.text.toLowerCase() : t.text;
    const touching = settings.namesBeforeParenthesis && t.text === '(' && t.glued && k > 0 &&
      tokens[k - 1].kind === 'name' && settings.namesBeforeParenthesis.has(tokens[k - 1].text.toLowerCase());
    return `${t.kind}:${value}${touching ? ' (touching)' : ''}`;
  });
}

module.exports = { tokenize, tokenKeys, commentEnd, settingsOf, tokenAt, blockCommentEnd, dollarQuoteEnd, isNameStart,
  lineEnd, quotedEnd };
