'use strict';
// A private MariaDB server for the check: its own data folder, reachable only through a
// socket in the given folder (no network), its account bound to the user running the
// check by the socket's peer credentials, so it holds no password. It is stopped when the
// check ends, by success, failure or signal.
const { spawn, spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { findProgram } = require('./installed_program');

const kStartWaitMs = 30000;
const kLongestSocketPath = 100;

function sleep(ms) {
  Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, ms);
}

// The server lives in sbin, which a user's PATH may lack.
const kSystemFolders = ['/usr/sbin', '/usr/bin'];

function programs() {
  return {
    server: findProgram(['mariadbd', 'mysqld'], kSystemFolders),
    install: findProgram(['mariadb-install-db', 'mysql_install_db'], kSystemFolders),
    client: findProgram(['mariadb', 'mysql'], kSystemFolders),
    admin: findProgram(['mariadb-admin', 'mysqladmin'], kSystemFolders),
  };
}

// Null when the server can run here, or why not.
function missingReason() {
  const found = programs();
  const absent = Object.entries(found).filter(([, file]) => !file).map(([role]) => role);
  return absent.length ? `the MariaDB ${absent.join(', ')} program is not installed (package mariadb-server)` : null;
}

class MariadbInstance {
  constructor(folder) {
    this.programs = programs();
    this.folder = folder;
    this.dataDir = path.join(folder, 'data');
    // A Unix socket's path holds at most 107 bytes; a deeper folder gets a short one.
    this.socket = path.join(folder, 'server.sock');
    if (Buffer.byteLength(this.socket) > kLongestSocketPath) {
      this.socket = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'mc-')), 'server.sock');
    }
    this.user = os.userInfo().username;
    this.server = null;
  }

  start() {
    fs.rmSync(this.folder, { recursive: true, force: true });
    fs.mkdirSync(this.dataDir, { recursive: true });
    const asRoot = process.getuid() === 0 ? ['--user=root'] : [];
    const install = spawnSync(this.programs.install, ['--no-defaults', `--datadir=${this.dataDir}`,
      '--auth-root-authentication-method=socket', `--auth-root-socket-user=${this.user}`,
      '--skip-test-db', ...asRoot], { encoding: 'utf8' });
    if (install.status !== 0) throw new Error(`mariadb-install-db failed: ${install.stderr || install.stdout}`);
    this.server = spawn(this.programs.server, ['--no-defaults', `--datadir=${this.dataDir}`,
      `--socket=${this.socket}`, '--skip-networking', `--pid-file=${path.join(this.folder, 'server.pid')}`,
      `--log-error=${path.join(this.folder, 'server.log')}`, '--innodb-buffer-pool-size=64M',
      '--innodb-log-file-size=16M', '--skip-log-bin', ...asRoot], { stdio: 'ignore' });
    this.server.unref();
    const stopOnExit = () => this.stop();
    process.once('exit', stopOnExit);
    for (const signal of ['SIGINT', 'SIGTERM']) process.once(signal, () => process.exit(130));
    const deadline = Date.now() + kStartWaitMs;
    while (!this.ping()) {
      if (this.server.exitCode !== null || Date.now() > deadline) {
        const log = fs.existsSync(path.join(this.folder, 'server.log'))
          ? fs.readFileSync(path.join(this.folder, 'server.log'), 'utf8').slice(-2000) : '';
        this.stop();
        throw new Error(`the private MariaDB server did not start:\n${log}`);
      }
      sleep(100);
    }
  }

  connection() {
    return [`--socket=${this.socket}`, `--user=${this.user}`];
  }

  ping() {
    return spawnSync(this.programs.admin, ['--no-defaults', ...this.connection(), 'ping'],
      { stdio: 'ignore' }).status === 0;
  }

  // Runs a script through the client: { status, output, messages }.
  run(script, extraArguments = []) {
    const run = spawnSync(this.programs.client, ['--no-defaults', ...this.connection(), ...extraArguments],
      { input: script, maxBuffer: 1 << 30 });
    return { status: run.status, output: run.stdout.toString('utf8'), messages: run.stderr.toString('utf8') };
  }

  stop() {
    if (!this.server) return;
    if (this.server.exitCode === null) {
      spawnSync(this.programs.admin, ['--no-defaults', ...this.connection(), 'shutdown'], { stdio: 'ignore' });
      if (this.server.exitCode === null) {
        try {
          process.kill(this.server.pid, 'SIGTERM');
        } catch {
          // already gone
        }
      }
    }
    this.server = null;
    fs.rmSync(this.dataDir, { recursive: true, force: true });
    if (path.dirname(this.socket) !== this.folder) fs.rmSync(path.dirname(this.socket), { recursive: true, force: true });
  }
}

module.exports = { MariadbInstance, missingReason };
