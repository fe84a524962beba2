'use strict';
// Runs vemo-format on one file with one option set, as a user would from a shell.
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const kLargestOutput = 1 << 30;

function formatFile(program, options, file) {
  const run = spawnSync(program, [...options, file], { maxBuffer: kLargestOutput });
  if (run.error) throw new Error(`${program}: ${run.error.message}`);
  // bytes: the output as written, for a second run of a file that is not UTF-8.
  return { status: run.status, output: run.stdout.toString('utf8'), bytes: run.stdout,
    messages: run.stderr.toString('utf8') };
}

// Texts that are not files of their own (a file's formatted form, a script without its
// terminal commands) are formatted from a private folder, under the name of the file
// they come from, since the name's extension may matter to the reader of the result.
class ScratchFolder {
  constructor() {
    this.dir = fs.mkdtempSync(path.join(os.tmpdir(), 'meaning-check-'));
  }

  write(text, likeFile) {
    const file = path.join(this.dir, path.basename(likeFile));
    fs.writeFileSync(file, text);
    return file;
  }

  remove() {
    fs.rmSync(this.dir, { recursive: true, force: true });
  }
}

module.exports = { formatFile, ScratchFolder };
