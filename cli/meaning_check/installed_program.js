'use strict';
// Finds an installed program for the judges: the first of its names found in a folder of
// PATH, then of `moreFolders`; null when none is installed.
const fs = require('fs');
const path = require('path');

function findProgram(names, moreFolders = []) {
  for (const dir of (process.env.PATH || '').split(':').concat(moreFolders)) {
    for (const name of names) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  return null;
}

module.exports = { findProgram };
