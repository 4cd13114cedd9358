"""What the scripts beside this file share to run the reference server on one machine: a
kestrocat-server process on loopback, and a throw-away PostgreSQL cluster in a folder.

Both raise RuntimeError when something cannot be started, with a message naming the log to read;
Cluster raises NoPostgres (a RuntimeError) when there is no PostgreSQL server to make one from.
Neither is thread-safe: one script thread drives each.
"""

import os
import re
import shutil
import signal
import subprocess
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


class Server:
    """One kestrocat-server process on loopback, without its admin listener.

    The first start takes the ports the system picks; later starts (after kill() or stop()) use
    the same ones again, so clients find the server where it was. `arguments` follow the binary
    (for instance `--defaults`, `--config`, `--data-dir`), `environment` adds to the script's own
    (settings as `KESTROCAT_<SECTION>_<KEY>`). What the server writes after its ready line (its
    log is on standard output), all it wrote when it did not start, and its standard error go to
    `log_path`, appended to across restarts; the error of a start that failed ends with the log's
    last lines.
    """

    def __init__(self, binary, arguments, log_path, environment=None, name="the server"):
        self.binary = str(binary)
        self.arguments = [str(a) for a in arguments]
        self.environment = dict(environment or {})
        self.name = name
        self.http = 0
        self.socket = 0
        self.process = None
        self.log = open(log_path, "ab")

    def start(self, timeout=20):
        """Starts the process and returns once it printed its ready line. A restart tries again
        until `timeout` seconds have passed, since a killed process's port can take a moment to be
        free; a first start that prints no ready line fails at once."""
        env = dict(os.environ)
        env.update(self.environment)
        env.update({
            "KESTROCAT_SERVER_HTTP_LISTEN": f"127.0.0.1:{self.http}",
            "KESTROCAT_SERVER_SOCKET_LISTEN": f"127.0.0.1:{self.socket}",
            "KESTROCAT_SERVER_ADMIN_LISTEN": "",
        })
        restart = self.http != 0
        deadline = time.time() + timeout
        while True:
            self.process = subprocess.Popen([self.binary] + self.arguments, stdout=subprocess.PIPE, stderr=self.log,
                                            env=env, text=True)
            line = self.process.stdout.readline()
            match = re.search(r"ready http=(\d+) socket=(\d+)", line)
            if match:
                self.http, self.socket = int(match.group(1)), int(match.group(2))
                # Read on, or a chatty server would fill the pipe and stop at its next line.
                threading.Thread(target=self._copy_output, args=(self.process.stdout,), daemon=True).start()
                return
            # The reason is in what follows the first line (the log's last lines before the exit).
            self.log.write(line.encode() + self.process.stdout.read().encode())
            self.process.stdout.close()
            self.process.wait()
            if not restart:
                raise RuntimeError(f"{self.name} did not start: {line.strip()} (see {self.log.name})"
                                   f"{self._log_tail()}")
            if time.time() > deadline:
                raise RuntimeError(f"{self.name} did not start again; see {self.log.name}{self._log_tail()}")
            time.sleep(0.05)

    def _log_tail(self):
        self.log.flush()
        return tail_of(self.log.name)

    def _copy_output(self, stream):
        for line in stream:
            try:
                self.log.write(line.encode())
                self.log.flush()
            except ValueError:  # the log was closed: the script is done with this server
                return

    def running(self):
        return self.process is not None and self.process.poll() is None

    def kill(self):
        """SIGKILL, as a crash: nothing of the server's own shutdown runs."""
        if self.running():
            self.process.send_signal(signal.SIGKILL)
        if self.process is not None:
            self.process.wait()

    def stop(self, timeout=30):
        """SIGTERM and a wait for a clean exit; SIGKILL when it takes longer than `timeout`."""
        if self.running():
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=timeout)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def close(self):
        """Stops the server if it runs and closes its log."""
        self.stop()
        self.log.close()


def tail_of(path, lines=12):
    """The last `lines` lines of the log at `path`, as text that follows an error message: the
    folder holding the log may be gone by the time someone reads the message (a test run's output
    is often all that is left of it). Empty when the log cannot be read."""
    try:
        with open(path, "rb") as text:
            last = text.read().decode(errors="replace").splitlines()[-lines:]
    except (OSError, ValueError):
        return ""
    return "".join("\n  " + line for line in last)


class NoPostgres(RuntimeError):
    pass


def newest_postgres():
    """The bin folder of the newest Debian PostgreSQL server, by version number ("9.6" is older
    than "15", though it sorts after it as text)."""
    candidates = sorted(Path("/usr/lib/postgresql").glob("*/bin/initdb"),
                        key=lambda p: [int(n) for n in p.parent.parent.name.split(".") if n.isdigit()])
    if not candidates:
        raise NoPostgres("no PostgreSQL server under /usr/lib/postgresql (scripts/bootstrap installs it)")
    return candidates[-1].parent


class Cluster:
    """A PostgreSQL cluster in `folder` (made here, owner-only), reachable only through its Unix
    socket there, with the user `kestrocat` trusted. Run as root, the cluster belongs to the
    `postgres` system user, since initdb refuses root; the folder's parent must then let that user
    through. `settings` are server settings given at start (`max_connections`, `shared_buffers`).
    Commits are durable (fsync and synchronous_commit stay on); only initdb skips its own syncs of
    the new files."""

    def __init__(self, folder, settings=None):
        self.bin = newest_postgres()
        self.folder = Path(folder)
        self.started = False
        self.databases = 0
        self.folder.mkdir(mode=0o700)
        self.owner = []
        if os.geteuid() == 0:
            shutil.chown(self.folder, "postgres", "postgres")
            self.owner = ["runuser", "-u", "postgres", "--"]
        data = self.folder / "data"
        self._run(["initdb", "-D", str(data), "-U", "kestrocat", "-A", "trust", "-E", "UTF8", "--no-sync"],
                  "initdb.log")
        options = f"-k {self.folder} -c listen_addresses="
        for key, value in (settings or {"max_connections": 200}).items():
            options += f" -c {key}={value}"
        self._run(["pg_ctl", "-D", str(data), "-l", str(self.folder / "server.log"), "-w", "-o", options, "start"],
                  "pg_ctl.log")
        self.started = True

    def _run(self, command, logname):
        logfile = self.folder / logname
        with open(logfile, "a") as out:
            if subprocess.run(self.owner + [str(self.bin / command[0])] + command[1:], stdout=out,
                              stderr=subprocess.STDOUT).returncode != 0:
                out.flush()
                # pg_ctl's own log only says to read the server's.
                told = tail_of(logfile) + (tail_of(self.folder / "server.log") if command[0] == "pg_ctl" else "")
                raise RuntimeError(f"{command[0]} failed, see {logfile}{told}")

    def uri(self, database="kestrocat"):
        return f"postgresql://kestrocat@/{database}?host={self.folder}"

    def create_database(self, name=None):
        """Creates a database (`name`, or the next of perf1, perf2, ...) and returns its URI."""
        if name is None:
            self.databases += 1
            name = f"perf{self.databases}"
        self.query("postgres", f"CREATE DATABASE {name}")
        return self.uri(name)

    def query(self, database, sql):
        """Runs `sql` with psql and returns its rows, each a list of texts. Raises RuntimeError
        with psql's message when it fails."""
        result = subprocess.run([str(self.bin / "psql"), "-X", "-q", "-A", "-t", "-F", "\t", "-v", "ON_ERROR_STOP=1",
                                 "-d", self.uri(database), "-c", sql], capture_output=True, text=True)
        if result.returncode != 0:
            raise RuntimeError(f"psql failed: {result.stderr.strip()}")
        return [line.split("\t") for line in result.stdout.splitlines() if line]

    def stop(self, mode="fast"):
        """Stops the cluster (`mode` is pg_ctl's: fast, or immediate when nothing of it is kept);
        does nothing when it is not running."""
        if self.started:
            subprocess.run(self.owner + [str(self.bin / "pg_ctl"), "-D", str(self.folder / "data"), "-m", mode, "-w",
                                         "stop"], capture_output=True)
            self.started = False
