#!/usr/bin/env node
'use strict';
// Formats SQL files with vemo-format and checks with PostgreSQL's own parser that every
// statement still means what it meant: the parse trees of input and output, without
// position fields, must be equal. Statements the parser cannot read before formatting are
// formatted but not compared.
//
//   meaning_check.js --formatter=PROGRAM [--options="FLAGS"]... [--second-run]
//                    [--backslash-strings] [--psql] [--counts [--details=FILE]] FILE|DIR...
//
// Each --options gives one option set (none: the defaults alone). --second-run also
// formats each result again under the first set and requires it unchanged.
// --backslash-strings reads the files' strings with backslash escapes (MySQL text).
// --psql drops terminal commands and COPY data from scripts first. --counts reports the
// figures and exits 0; otherwise every finding is shown and any finding exits 1.
const fs = require('fs');
const path = require('path');
const { loadParser } = require('./parse_tree');
const { checkFile, checkSecondRun, emptyCounts, isEmbedded } = require('./file_check');
const { ScratchFolder } = require('./formatter_run');

function usage(message) {
  process.stderr.write(`meaning_check: ${message}\n`);
  process.exit(2);
}

function parseArguments(argv) {
  const settings = { formatter: null, optionSets: [], secondRun: false, backslashStrings: false,
    psql: false, counts: false, details: null, paths: [] };
  for (const arg of argv) {
    const [flag, value] = arg.startsWith('--') && arg.includes('=')
      ? [arg.slice(0, arg.indexOf('=')), arg.slice(arg.indexOf('=') + 1)] : [arg, null];
    if (flag === '--formatter' && value) settings.formatter = path.resolve(value);
    else if (flag === '--options' && value !== null) settings.optionSets.push(value.split(/\s+/).filter(Boolean));
    else if (flag === '--details' && value) settings.details = value;
    else if (arg === '--second-run') settings.secondRun = true;
    else if (arg === '--backslash-strings') settings.backslashStrings = true;
    else if (arg === '--psql') settings.psql = true;
    else if (arg === '--counts') settings.counts = true;
    else if (arg.startsWith('--')) usage(`unknown option ${arg}`);
    else settings.paths.push(arg);
  }
  if (!settings.formatter) usage('--formatter=PROGRAM is required');
  if (settings.paths.length === 0) usage('no FILE or DIR given');
  if (settings.optionSets.length === 0) settings.optionSets.push([]);
  return settings;
}

function sqlFilesUnder(target) {
  if (!fs.statSync(target).isDirectory()) return [target];
  return fs.readdirSync(target).sort()
    .flatMap((name) => sqlFilesUnder(path.join(target, name)))
    .filter((file) => path.extname(file).toLowerCase() === '.sql' || isEmbedded(file));
}

function indented(text) {
  return text.replace(/\n/g, '\n      ');
}

function describeFinding(file, label, finding) {
  const where = finding.line ? `${file}:${finding.line}` : file;
  let text = `${where} [${label}]: ${finding.kind}${finding.signature ? ` (${finding.signature})` : ''}\n`;
  if (finding.detail) text += `    ${indented(finding.detail)}\n`;
  if (finding.input !== undefined) text += `    input:  ${indented(finding.input.trim())}\n`;
  if (finding.output !== undefined) text += `    output: ${indented(finding.output.trim())}\n`;
  return text;
}

function addCounts(total, counts) {
  for (const key of Object.keys(total)) total[key] += counts[key];
}

function summaryLine(label, total, files, otherFindings) {
  const others = [...otherFindings.entries()].map(([kind, count]) => `, ${count} ${kind}`).join('');
  return `${label}: ${files} files, ${total.statements} statements: ${total.same} same tree, ` +
    `${total.different} different tree, ${total.unparsable} no longer parse, ` +
    `${total.skipped} not parsable before, ${total.unformatted} not formatted${others}\n`;
}

function frequentDifferences(signatures) {
  return [...signatures.entries()].sort((a, b) => b[1].count - a[1].count).slice(0, 15)
    .map(([signature, { count, example }]) => `    ${String(count).padStart(6)}  ${signature}\n            e.g. ${example}\n`)
    .join('');
}

async function main() {
  const settings = parseArguments(process.argv.slice(2));
  await loadParser();
  const files = settings.paths.flatMap(sqlFilesUnder);
  const scratch = new ScratchFolder();
  const details = [];
  let failed = false;
  try {
    settings.optionSets.forEach((options, setIndex) => {
      const label = options.length ? options.join(' ') : 'defaults';
      const total = emptyCounts();
      const signatures = new Map();
      const otherFindings = new Map();
      for (const file of files) {
        const result = checkFile(file, options, settings, scratch);
        addCounts(total, result.counts);
        const findings = result.findings;
        if (settings.secondRun && setIndex === 0 && result.formatted.status === 0) {
          findings.push(...checkSecondRun(file, options, settings, scratch, result.formatted.output));
        }
        for (const finding of findings) {
          const kind = finding.kind.startsWith('formatter exit') ? 'formatter failures' : finding.kind;
          if (!finding.signature) otherFindings.set(kind, (otherFindings.get(kind) || 0) + 1);
          if (finding.signature) {
            const entry = signatures.get(finding.signature) || { count: 0, example: finding.example };
            entry.count += 1;
            signatures.set(finding.signature, entry);
          }
          const text = describeFinding(file, label, finding);
          if (settings.counts) details.push(text);
          else process.stdout.write(text);
          failed = true;
        }
      }
      process.stdout.write(summaryLine(label, total, files.length, otherFindings));
      if (settings.counts && signatures.size) process.stdout.write(frequentDifferences(signatures));
    });
  } finally {
    scratch.remove();
  }
  if (settings.details) fs.writeFileSync(settings.details, details.join(''));
  process.exit(failed && !settings.counts ? 1 : 0);
}

main().catch((error) => {
  process.stderr.write(`meaning_check: ${error.message}\n`);
  process.exit(2);
});
