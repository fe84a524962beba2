#!/usr/bin/env node
'use strict';
// Formats SQL files with vemo-format and checks that every statement still means what it
// meant. For PostgreSQL (the default) its own parser judges: the parse trees of input and
// output, without position fields, must be equal; statements the parser cannot read
// before formatting are formatted but not compared. --dialect=mysql, sqlite, sqlserver or
// oracle reads the scripts as that dialect's client does and has its judge compare them
// (see dialect_check.js); --work-dir gives the folder for the private MariaDB server.
//
//   meaning_check.js --formatter=PROGRAM [--options="FLAGS"]... [--second-run]
//                    [--backslash-strings] [--psql] [--dialect=NAME [--work-dir=DIR]]
//                    [--formatter-dialect=auto|named] [--counts [--details=FILE]] FILE|DIR...
//
// When the formatter offers --dialect, the dialect is passed to it with every option set,
// PostgreSQL's only under --formatter-dialect=named; --formatter-dialect=auto passes none,
// so the formatter picks each file's dialect itself while the judge keeps its own.
// Each --options gives one option set (none: the defaults alone). --second-run also
// formats each result again under the first set and requires it unchanged.
// --backslash-strings reads the files' strings with backslash escapes (MySQL text).
// --psql drops terminal commands and COPY data from scripts first. --counts reports the
// figures and exits 0; otherwise every finding is shown and any finding exits 1.
const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { loadParser } = require('./parse_tree');
const { checkFile, checkSecondRun, emptyCounts, isEmbedded } = require('./file_check');
const { ScratchFolder } = require('./formatter_run');
const { checkDialectFile } = require('./dialect_check');
const { judgeFor, kDialectNames } = require('./dialect_judges');

function usage(message) {
  process.stderr.write(`meaning_check: ${message}\n`);
  process.exit(2);
}

function parseArguments(argv) {
  const settings = { formatter: null, optionSets: [], secondRun: false, backslashStrings: false,
    psql: false, counts: false, details: null, dialect: 'postgresql', formatterDialect: null, workDir: null, paths: [] };
  for (const arg of argv) {
    const [flag, value] = arg.startsWith('--') && arg.includes('=')
      ? [arg.slice(0, arg.indexOf('=')), arg.slice(arg.indexOf('=') + 1)] : [arg, null];
    if (flag === '--formatter' && value) settings.formatter = path.resolve(value);
    else if (flag === '--options' && value !== null) settings.optionSets.push(value.split(/\s+/).filter(Boolean));
    else if (flag === '--details' && value) settings.details = value;
    else if (flag === '--dialect' && kDialectNames.includes(value)) settings.dialect = value;
    else if (flag === '--formatter-dialect' && ['auto', 'named'].includes(value)) settings.formatterDialect = value;
    else if (flag === '--work-dir' && value) settings.workDir = path.resolve(value);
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

function summaryLine(label, total, files, otherFindings, dialect) {
  const others = [...otherFindings.entries()].map(([kind, count]) => `, ${count} ${kind}`).join('');
  if (dialect !== 'postgresql') {
    return `${label}: ${files} files, ${total.statements} statements: ${total.same} same meaning, ` +
      `${total.different} meaning changed (${total.followOn} of them only after an earlier change), ${total.unparsable} no longer parse, ` +
      `${total.skipped} failed before (judged alike), ${total.unformatted} not formatted; ` +
      `${total.commands} client-command lines: ${total.commandsLost} not kept, ${total.commandsAdded} new${others}\n`;
  }
  return `${label}: ${files} files, ${total.statements} statements: ${total.same} same tree, ` +
    `${total.different} different tree, ${total.unparsable} no longer parse, ` +
    `${total.skipped} not parsable before, ${total.unformatted} not formatted${others}\n`;
}

function frequentDifferences(signatures) {
  return [...signatures.entries()].sort((a, b) => b[1].count - a[1].count).slice(0, 15)
    .map(([signature, { count, example }]) => `    ${String(count).padStart(6)}  ${signature}\n            e.g. ${example}\n`)
    .join('');
}

// The formatter is told the dialect once it has the option for it, unless it is to choose.
function formatterOptions(settings) {
  const help = spawnSync(settings.formatter, ['--help'], { encoding: 'utf8' });
  const offersDialect = /--dialect\b/.test(`${help.stdout}${help.stderr}`);
  const named = settings.formatterDialect === 'named' ||
    (settings.formatterDialect === null && settings.dialect !== 'postgresql');
  return settings.optionSets.map((options) => (offersDialect && named
    ? [`--dialect=${settings.dialect}`, ...options] : options));
}

async function main() {
  const settings = parseArguments(process.argv.slice(2));
  const judge = judgeFor(settings);
  if (judge.missing) {
    if (process.env.CI === 'true') usage(`cannot run: ${judge.missing}`);
    process.stdout.write(`meaning check skipped: ${judge.missing}\n`);
    process.exit(77);
  }
  await loadParser();
  settings.optionSets = formatterOptions(settings);
  const files = settings.paths.flatMap(sqlFilesUnder);
  const scratch = new ScratchFolder();
  const figures = [];
  const details = [];
  let failed = false;
  try {
    settings.optionSets.forEach((options, setIndex) => {
      const label = options.length ? options.join(' ') : 'defaults';
      const total = emptyCounts();
      let secondRunChanges = 0;
      const signatures = new Map();
      const otherFindings = new Map();
      for (const file of files) {
        const result = settings.dialect === 'postgresql'
          ? checkFile(file, options, settings, scratch)
          : checkDialectFile(file, options, settings, judge.engine(scratch));
        addCounts(total, result.counts);
        const findings = result.findings;
        if (settings.secondRun && setIndex === 0 && result.formatted.status === 0) {
          const again = checkSecondRun(file, options, settings, scratch, result.formatted);
          secondRunChanges += again.length;
          findings.push(...again);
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
      process.stdout.write(summaryLine(label, total, files.length, otherFindings, settings.dialect));
      figures.push({ options: label, files: files.length, secondRunChanges, ...total });
      if (settings.counts && signatures.size) process.stdout.write(frequentDifferences(signatures));
    });
  } finally {
    scratch.remove();
    judge.stop();
  }
  if (settings.counts) process.stdout.write(`figures ${JSON.stringify({ dialect: settings.dialect, sets: figures })}\n`);
  if (settings.details) fs.writeFileSync(settings.details, details.join(''));
  process.exit(failed && !settings.counts ? 1 : 0);
}

main().catch((error) => {
  process.stderr.write(`meaning_check: ${error.message}\n`);
  process.exit(2);
});
