'use strict';
// Which judge each dialect has, whether it can run here, and its engine once started.
const os = require('os');
const path = require('path');
const sqlite = require('./sqlite_engine');
const { MariadbInstance, missingReason: mariadbMissing } = require('./mariadb_instance');
const { makeMariadbEngine } = require('./mariadb_engine');
const { missingReason: sqlglotMissing } = require('./sqlglot_judge');

const kDialectNames = ['postgresql', 'mysql', 'sqlite', 'sqlserver', 'oracle'];

// { missing, engine(scratch), stop() }: `missing` says why the judge cannot run (null when
// it can); `engine` gives the function that runs statements, or null for the tree judges.
function judgeFor(settings) {
  if (settings.dialect === 'sqlite') {
    return { missing: sqlite.missingReason(), engine: (scratch) => (statements) => sqlite.runStatements(statements, scratch.dir), stop: () => {} };
  }
  if (settings.dialect === 'mysql') {
    let instance = null;
    let engine = null;
    return {
      missing: mariadbMissing(),
      engine: () => {
        if (!instance) {
          instance = new MariadbInstance(settings.workDir || path.join(os.tmpdir(), `meaning-check-mariadb-${process.pid}`));
          instance.start();
          engine = makeMariadbEngine(instance);
        }
        return engine;
      },
      stop: () => instance && instance.stop(),
    };
  }
  const trees = settings.dialect === 'sqlserver' || settings.dialect === 'oracle';
  return { missing: trees ? sqlglotMissing() : null, engine: () => null, stop: () => {} };
}

module.exports = { judgeFor, kDialectNames };
