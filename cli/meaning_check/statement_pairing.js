'use strict';
// Pairs the statements of a text with those of its formatted form. Formatting changes
// blanks, line breaks and letter case only, so a statement whose text is the same but for
// those is its own counterpart. Where the formatter merged or split statements (a string
// or comment read wrongly swallows a semicolon), the statements between two such anchors
// are paired in order and the ones left over have no counterpart.

function pairingKey(text) {
  return text.replace(/\s+/g, '').toLowerCase();
}

// Longest common subsequence of two short arrays of keys, as [i, j] index pairs.
function commonSubsequence(a, b) {
  const width = b.length + 1;
  const lengths = new Uint32Array((a.length + 1) * width);
  for (let i = a.length - 1; i >= 0; i--) {
    for (let j = b.length - 1; j >= 0; j--) {
      lengths[i * width + j] = a[i] === b[j]
        ? lengths[(i + 1) * width + j + 1] + 1
        : Math.max(lengths[(i + 1) * width + j], lengths[i * width + j + 1]);
    }
  }
  const pairs = [];
  for (let i = 0, j = 0; i < a.length && j < b.length;) {
    if (a[i] === b[j]) pairs.push([i++, j++]);
    else if (lengths[(i + 1) * width + j] >= lengths[i * width + j + 1]) i++;
    else j++;
  }
  return pairs;
}

const kMostCellsCompared = 25e6;

// For each input statement, the index of its output counterpart or -1.
function pairStatements(inputTexts, outputTexts) {
  const a = inputTexts.map(pairingKey);
  const b = outputTexts.map(pairingKey);
  const counterpart = new Array(a.length).fill(-1);
  let head = 0;
  while (head < a.length && head < b.length && a[head] === b[head]) counterpart[head] = head++;
  let tailA = a.length;
  let tailB = b.length;
  while (tailA > head && tailB > head && a[tailA - 1] === b[tailB - 1]) counterpart[--tailA] = --tailB;

  const middleA = a.slice(head, tailA);
  const middleB = b.slice(head, tailB);
  const anchors = middleA.length * middleB.length <= kMostCellsCompared
    ? commonSubsequence(middleA, middleB) : [];
  anchors.push([middleA.length, middleB.length]);
  let fromA = 0;
  let fromB = 0;
  for (const [toA, toB] of anchors) {
    for (let k = 0; fromA + k < toA && fromB + k < toB; k++) counterpart[head + fromA + k] = head + fromB + k;
    if (toA < middleA.length) counterpart[head + toA] = head + toB;
    fromA = toA + 1;
    fromB = toB + 1;
  }
  return counterpart;
}

module.exports = { pairStatements };
