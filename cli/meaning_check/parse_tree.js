'use strict';
// PostgreSQL's own parser (libpg-query, WebAssembly): a statement's parse tree without
// the fields that only say where in the text a node stood, so that two texts that mean
// the same give the same tree however they are laid out.
const pg = require('libpg-query');

const kPositionFields = new Set([
  'location', 'stmt_location', 'stmt_len', 'name_location',
  'list_start', 'list_end', 'rexpr_list_start', 'rexpr_list_end',
]);

function withoutPositions(node) {
  if (Array.isArray(node)) return node.map(withoutPositions);
  if (node === null || typeof node !== 'object') return node;
  const out = {};
  for (const [key, value] of Object.entries(node)) {
    if (!kPositionFields.has(key)) out[key] = withoutPositions(value);
  }
  return out;
}

async function loadParser() {
  await pg.loadModule();
}

// { tree } with the tree as canonical JSON text, or { error } with the parser's message.
function parseStatement(sql) {
  try {
    const result = pg.parseSync(sql);
    return { tree: JSON.stringify(withoutPositions(result.stmts || [])) };
  } catch (error) {
    return { error: String(error.message || error) };
  }
}

const kCommentTokens = new Set(['SQL_COMMENT', 'C_COMMENT']);

// The lexical tokens of a text as PostgreSQL reads them, comments left out:
// [{ text, kind, start }], keywords and names in lower case; null when the text cannot
// be read.
function tokens(sql) {
  const bytes = Buffer.from(sql, 'utf8');
  const charOffset = (byteOffset) => bytes.subarray(0, byteOffset).toString('utf8').length;
  try {
    return pg.scanSync(sql).tokens.filter((t) => !kCommentTokens.has(t.tokenName)).map((t) => ({
      text: t.keywordKind || t.tokenName === 'IDENT' ? t.text.toLowerCase() : t.text,
      kind: t.tokenName === 'UNKNOWN' ? t.keywordName : t.tokenName,
      start: charOffset(t.start),
    }));
  } catch {
    return null;
  }
}

module.exports = { loadParser, parseStatement, tokens, withoutPositions };
