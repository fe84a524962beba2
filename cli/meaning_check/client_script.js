'use strict';
// Reads a script as each dialect's own client reads it: which lines are commands to the
// client rather than SQL (GO, DELIMITER, SQL*Plus lines, psql's backslash lines and COPY
// data, SQLite's dot lines), and where a statement ends (a changed delimiter, a batch end,
// SQL*Plus's `/` after a PL/SQL block and its `-` line continuation, a trigger body).
const { settingsOf, commentEnd, lineEnd, tokenAt } = require('./dialect_lexer');
const { lineCounter } = require('./sql_splitter');

const kSqlPlusCommand = new RegExp('^\\s*(?:@@?\\S|(?:rem|remark|pro|prompt|spo|spool|def|define|' +
  'undef|undefine|whenever|col|column|ttitle|btitle|break|compute|clear|exit|quit|conn|connect|' +
  'disc|disconnect|show|pause|acc|accept|var|variable|print|exec|execute|desc|describe|host|' +
  'sta|start|timing|store|repheader|repfooter|set)(?:\\s|$))', 'i');
const kSqlSet = /^\s*set\s+(?:transaction|role|constraints?)\b/i;
const kPlsqlStart = /^(?:declare|begin|create\s+(?:or\s+replace\s+)?(?:(?:editionable|noneditionable)\s+)?(?:function|procedure|package|trigger|type|library|java))\b/i;
const kSqliteTrigger = /^create\s+(?:temp\s+|temporary\s+)?trigger\b/i;
const kCopyFromStdin = /^copy\b[^;]*\bfrom\s+stdin\b/i;

// Each dialect's client: `command(line, state)` says whether a line is the client's and
// what it does; `endsAt(text, i, state)` gives the length of a statement end at text[i].
const kClients = {
  sqlserver: {
    command: (line) => (/^\s*go(?:\s+[0-9]+)?\s*(?:--.*)?$/i.test(line) || /^\s*:[a-z]+\b/i.test(line)
      ? { ends: true } : null),
    endsAt: () => 0, // statements of a batch are the server's to tell apart
  },
  mysql: {
    command: (line, state) => {
      if (!state.atStart) return null;
      const delimiter = /^\s*delimiter\s+(\S+)/i.exec(line);
      if (delimiter) return { delimiter: delimiter[1] };
      return /^\s*(?:source|\\\.)\s+\S/i.test(line) ? {} : null;
    },
    endsAt: (text, i, state) => (text.startsWith(state.delimiter, i) ? state.delimiter.length : 0),
  },
  oracle: {
    command: (line, state) => {
      if (/^\s*[/.]\s*$/.test(line)) return { ends: true };
      if (!state.atStart || kSqlSet.test(line)) return null;
      return kSqlPlusCommand.test(line) ? {} : null;
    },
    endsAt: (text, i, state) => (text[i] === ';' && !kPlsqlStart.test(state.code) &&
      /^[ \t\r]*(?:\n|$)/.test(text.slice(i + 1, i + 80)) ? 1 : 0),
  },
  sqlite: {
    command: (line, state) => (state.atStart && /^\s*\./.test(line) ? {} : null),
    endsAt: (text, i, state) => (text[i] === ';' && !(kSqliteTrigger.test(state.code) && state.depth > 0) ? 1 : 0),
  },
  postgresql: {
    command: (line) => (/^\s*\\/.test(line) ? {} : null),
    endsAt: (text, i, state) => (text[i] === ';' && state.parens === 0 ? 1 : 0),
  },
};

// Returns { statements: [{ text, line }], commands: [{ line, text }] }. A statement's text
// is what the client sends to the server, without its end; a command's text is its line
// without trailing blanks.
function readScript(text, dialect) {
  const settings = settingsOf(dialect);
  const client = kClients[dialect];
  const lineOf = lineCounter(text);
  const statements = [];
  const commands = [];
  const state = { delimiter: ';', code: '', depth: 0, parens: 0, atStart: true };
  let buffer = '';
  let line = 0;

  const finish = () => {
    if (state.code) statements.push({ text: buffer, line });
    buffer = '';
    state.code = '';
    state.depth = state.parens = 0;
    state.atStart = true;
  };
  const addCode = (piece, at) => {
    if (!state.code) line = lineOf(at);
    buffer += piece;
    state.code += (state.code ? ' ' : '') + piece;
    state.atStart = false;
  };
  const skipLine = (at) => {
    const end = lineEnd(text, at);
    commands.push({ line: lineOf(at), text: text.slice(at, end).trimEnd() });
    return end + 1;
  };

  let i = 0;
  while (i < text.length) {
    if (i === 0 || text[i - 1] === '\n') {
      const command = client.command(text.slice(i, lineEnd(text, i)), state);
      if (command) {
        if (command.ends) finish();
        if (command.delimiter) state.delimiter = command.delimiter;
        i = skipLine(i);
        continue;
      }
    }
    const end = client.endsAt(text, i, state);
    if (end > 0) {
      const copy = dialect === 'postgresql' && kCopyFromStdin.test(state.code);
      finish();
      i += end;
      if (copy) {
        i = text.indexOf('\n', i) + 1 || text.length;
        while (i < text.length) {
          const dataLine = text.slice(i, lineEnd(text, i));
          i = skipLine(i);
          if (dataLine.trimEnd() === '\\.') break;
        }
      }
      continue;
    }
    const ch = text[i];
    if (/\s/.test(ch)) {
      buffer += ch;
      i += 1;
      continue;
    }
    if (dialect === 'oracle' && ch === '-' && text[i + 1] !== '-' && /^[ \t\r]*\n/.test(text.slice(i + 1, i + 80))) {
      i = text.indexOf('\n', i) + 1; // SQL*Plus joins the next line to this one
      continue;
    }
    const comment = commentEnd(text, i, settings);
    if (comment >= 0) {
      buffer += text.slice(i, comment);
      i = comment;
      continue;
    }
    const token = tokenAt(text, i, settings);
    const piece = text.slice(i, token.end);
    addCode(piece, i);
    const word = token.kind === 'name' ? piece.toLowerCase() : '';
    if (word === 'begin' || (word === 'case' && state.depth > 0)) state.depth += 1;
    else if (word === 'end' && state.depth > 0) state.depth -= 1;
    else if (piece === '(') state.parens += 1;
    else if (piece === ')' && state.parens > 0) state.parens -= 1;
    i = token.end;
  }
  finish();
  return { statements, commands };
}

const kMostCellsCompared = 25e6;

// Command lines of the input that the output does not hold, as written and in the same
// order, and the number of output command lines the input did not have: { lost, added }.
function commandChanges(before, after) {
  const a = before.map((c) => c.text);
  const b = after.map((c) => c.text);
  let head = 0;
  while (head < a.length && head < b.length && a[head] === b[head]) head += 1;
  let tailA = a.length;
  let tailB = b.length;
  while (tailA > head && tailB > head && a[tailA - 1] === b[tailB - 1]) tailA -= 1, tailB -= 1;
  const midA = a.slice(head, tailA);
  const midB = b.slice(head, tailB);
  const kept = new Set();
  if (midA.length * midB.length <= kMostCellsCompared) {
    const width = midB.length + 1;
    const lengths = new Uint32Array((midA.length + 1) * width);
    for (let x = midA.length - 1; x >= 0; x--) {
      for (let y = midB.length - 1; y >= 0; y--) {
        lengths[x * width + y] = midA[x] === midB[y] ? lengths[(x + 1) * width + y + 1] + 1
          : Math.max(lengths[(x + 1) * width + y], lengths[x * width + y + 1]);
      }
    }
    for (let x = 0, y = 0; x < midA.length && y < midB.length;) {
      if (midA[x] === midB[y]) kept.add(head + x++), y++;
      else if (lengths[(x + 1) * width + y] >= lengths[x * width + y + 1]) x++;
      else y++;
    }
  }
  const lost = before.filter((_, k) => k >= head && k < tailA && !kept.has(k));
  return { lost, added: midB.length - kept.size };
}

// The client's command lines must come through as written: counts them into `counts`
// and returns a finding for each line lost and one for the lines added.
function commandFindings(before, after, counts) {
  const { lost, added } = commandChanges(before, after);
  counts.commands = before.length;
  counts.commandsLost = lost.length;
  counts.commandsAdded = added;
  const findings = lost.map((c) => ({ kind: 'client command not kept as written', line: c.line, input: c.text }));
  if (added > 0) findings.push({ kind: 'client command lines the input did not have', detail: `${added} lines` });
  return findings;
}

module.exports = { readScript, commandChanges, commandFindings };
