#!/usr/bin/env python3
"""Feeds the real quazor binary mutated scripts and stand-alone programs.

Seeds are the scripts of the end-to-end tests (collected by running
build/tests/scripts_tests with QUAZOR_KEEP_SCRIPTS=<folder>) and examples/.
Each input is mutated line- and byte-wise and run:

  * as a script file ("quazor t.QZ4"), or
  * as a stand-alone program: the script packed by quazor-pack with a resource
    behind a small stand-in program, written as the companion "prog.SCR" beside
    a copy of quazor named "prog", so only the appended part is mutated.

Every run happens in a private folder owned by an unprivileged user (default
"nobody"), as that user, in a session of its own, without a display, with the
dialog log on, a time limit (--timeout seconds) and limits on file size, CPU
time, memory and processes. A run that ends by a signal or prints a sanitizer
report is a crash; one that exits non-zero without any box or word on stderr is
silent, unless the input sets SYSTEM.EXITCODE or its unmutated seed exits
silently with the same code (an exit code set inside an encrypted block): that
exit is the script's own and only counted. A write past the file-size limit
fails as on a full disk (SIGXFSZ is ignored), so it is no crash.

A run still going at the time limit is watched through gdb for --watch seconds
more: a breakpoint on the function the interpreter calls for every line it
dispatches (qz::LineDispatched, kept out of line for this watch; the mutator
refuses a binary without it) tells whether it still moves from command to command. If it does, the
script runs as written (an endless loop it asks for, a loop over a list its body
extends, event routines of a wait) and that is only counted. If no line starts,
a run spending the CPU inside one command is a hang; otherwise the main
thread's backtrace decides: waiting in an event loop, in the wait command or for
a program the script started is a wait the script asks for, blocked anywhere
else (a deadlock, a command that never returns) is stuck. Crashes, hangs, stuck
runs and silent exits are kept under OUT/findings/, each hang and stuck run with
the backtraces of all threads beside it (.txt); so is a run gdb could not watch
(under "unwatched", no finding of the program). gdb must be installed. Run as root (to drop to the user), e.g.

  QUAZOR_KEEP_SCRIPTS=/tmp/qz-seeds build/tests/scripts_tests   # collect seeds once
  sudo fuzz/mutate_scripts.py --seeds /tmp/qz-seeds --minutes 10 --out /tmp/qz-mutate
"""

import argparse
import os
import pwd
import random
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SANITIZER_MARKS = (b"ERROR: AddressSanitizer", b"ERROR: LeakSanitizer", b"runtime error:",
                   b"SUMMARY: UndefinedBehaviorSanitizer")
INTERESTING_FIELDS = [b"", b" 0", b"abc", b"1e3", b"2147483648", b"-2147483649",
                      b"$&HFFFFFFFF", b"\0", b"0", b"-1", b"33", b"34", b"19", b"99999",
                      b"[", b"]", b"[Qz.", b"%", b"\xb6", b"^T", b"~MAKRO:x"]
HEADER_LINES = [b"^Titel", b"V81", b"V80", b"V3", b"V4 9", b"\xb03.5", b"\xb02.9", b"$/X",
                b":a.bin", b":QZT_x.qz4", b"#passwort", b"VX-1", b"V1 5"]
MAX_INPUT = 1 << 20
# The interpreter calls it for every line it dispatches: a hit is progress. It is
# kept out of line for this watch (src/core/run/run_loop.h); a binary without it
# cannot be watched, and the mutator refuses to start.
LINE_DISPATCH = "qz::LineDispatched"
# Frames of a main thread that waits as the script asks: for events (a wait for
# ever, window events, a modal box) or inside the wait command.
WAITING_FRAMES = ("QEventLoop::exec", "QEventLoop::processEvents",
                  "QCoreApplication::processEvents", "QEventDispatcher", "qz::WaitCmd",
                  "BusyWait")
# Ignored by default, so it does nothing if it comes after gdb has let go.
WATCH_END_SIGNAL = signal.SIGURG
ATTACHED_MARK = "@@ attached"
STOP_MARK = "@@ stopped"
MAIN_THREAD_END = "@@ main thread end"
FINDINGS = ("crash", "hang", "stuck", "silent")
PROGRAM_ENDED = re.compile(r"\[Inferior 1 \(process \d+\) exited")


def read_seeds(folders):
    seeds = []
    for folder in folders:
        for path in sorted(Path(folder).rglob("*")):
            if path.is_file() and path.suffix.upper() == ".QZ4" and path.stat().st_size < MAX_INPUT:
                seeds.append(path.read_bytes())
    return seeds


def sets_exit_code(data):
    return b"EXITCODE" in data.upper()


def as_written(outcome, code, data, seed_run):
    """The outcome a script asks for itself, or None for a finding worth reading.
    seed_run() gives the outcome and exit code of the unmutated seed."""
    if outcome == "silent":
        if sets_exit_code(data) or seed_run() == ("silent", code):
            return "exit code"  # also one set inside an encrypted block
    return None


def judge_overrun(report, busy):
    """The outcome of a run still going at the time limit, from the gdb report of
    its watch and whether it spent most of the watch on the CPU: "runs" when the
    interpreter started a line, "unwatched" when gdb could not tell, else
    "hang" when busy, else from the main thread's backtrace "wait" or "stuck"."""
    if "Breakpoint 1, " in report or PROGRAM_ENDED.search(report):
        return "runs"  # a line started, or the program ended meanwhile
    if STOP_MARK not in report:
        return "unwatched"  # gdb failed: neither progress nor a finding
    if busy:
        return "hang"
    main_thread = report.split(STOP_MARK, 1)[1].split(MAIN_THREAD_END, 1)[0]
    return "wait" if any(frame in main_thread for frame in WAITING_FRAMES) else "stuck"


def has_function(binary, name):
    """Whether gdb finds the function in the binary, as the watch's breakpoint needs."""
    found = subprocess.run(["gdb", "-q", "-batch", "-nx", "-ex", "info address " + name, binary],
                           stdin=subprocess.DEVNULL, capture_output=True, text=True,
                           errors="replace", timeout=120)
    return found.stdout.startswith('Symbol "%s' % name)


def mutate_lines(data, rng):
    lines = data.split(b"\r\n")
    choice = rng.randrange(7)
    index = rng.randrange(len(lines))
    if choice == 0 and len(lines) > 1:
        del lines[index]
    elif choice == 1:
        lines.insert(index, lines[rng.randrange(len(lines))])
    elif choice == 2:
        other = rng.randrange(len(lines))
        lines[index], lines[other] = lines[other], lines[index]
    elif choice == 3:
        fields = lines[index].split(b"\t")
        fields[rng.randrange(len(fields))] = rng.choice(INTERESTING_FIELDS)
        lines[index] = b"\t".join(fields)
    elif choice == 4:
        lines.insert(index, rng.choice(HEADER_LINES))
    elif choice == 5:
        while lines and lines[-1] == b"":
            lines.pop()  # the closing empty line goes
    else:
        lines[index] = lines[index] * rng.randrange(2, 50)
    return b"\r\n".join(lines)


def mutate_bytes(data, rng):
    data = bytearray(data)
    choice = rng.randrange(5)
    at = rng.randrange(len(data) + 1)
    if choice == 0 and data:
        data[min(at, len(data) - 1)] ^= 1 << rng.randrange(8)
    elif choice == 1 and data:
        data[min(at, len(data) - 1)] = rng.randrange(256)
    elif choice == 2:
        data[at:at] = bytes(rng.randrange(256) for _ in range(rng.randrange(1, 9)))
    elif choice == 3:
        del data[at:at + rng.randrange(1, 64)]
    else:
        del data[at:]
    return bytes(data)


def mutate(data, seeds, rng):
    if rng.randrange(10) == 0:
        other = rng.choice(seeds)
        data = data[:rng.randrange(len(data) + 1)] + other[rng.randrange(len(other) + 1):]
    for _ in range(rng.randrange(1, 5)):
        data = mutate_lines(data, rng) if rng.randrange(2) else mutate_bytes(data, rng)
    return data[:MAX_INPUT]


class Runner:
    def __init__(self, args):
        self.args = args
        self.user = pwd.getpwnam(args.user)
        self.out = Path(args.out)
        self.work = Path(tempfile.mkdtemp(prefix="mutate-", dir=self.out))
        os.chmod(self.work, 0o755)
        self.binary = self.work / "prog"
        shutil.copy2(args.quazor, self.binary)
        os.chmod(self.binary, 0o755)
        self.stand_in = self.work / "stand-in"
        self.stand_in.write_bytes(b"STAND-IN PROGRAM")
        self.folder = self.work / "run"
        self.no_sysroot = self.work / "no-sysroot"  # an empty folder
        self.no_sysroot.mkdir()
        self.counts = {"inputs": 0, "crash": 0, "hang": 0, "stuck": 0, "wait": 0, "runs": 0,
                       "silent": 0, "programs": 0, "exit code": 0, "unwatched": 0}
        self.seed_runs = {}

    def seed_run(self, seed, rng):
        """The outcome and exit code of the unmutated seed run as a script (once)."""
        if seed not in self.seed_runs:
            outcome, _, code, _ = self.run_one(seed, False, rng)
            self.seed_runs[seed] = (outcome, code)
        return self.seed_runs[seed]

    def fresh_folder(self):
        shutil.rmtree(self.folder, ignore_errors=True)
        (self.folder / "home").mkdir(parents=True)
        (self.folder / "tmp").mkdir()
        for path in (self.folder, self.folder / "home", self.folder / "tmp"):
            os.chown(path, self.user.pw_uid, self.user.pw_gid)

    def limits(self):
        os.setsid()
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        # A write past the file-size limit fails as on a full disk, instead of
        # ending the run by a signal that would count as a crash.
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        cpu = self.args.timeout + self.args.watch + 5
        resource.setrlimit(resource.RLIMIT_CPU, (cpu, cpu))
        size = self.args.max_file_mb << 20
        resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))
        resource.setrlimit(resource.RLIMIT_NPROC, (256, 256))
        if self.args.max_memory_mb:
            memory = self.args.max_memory_mb << 20
            resource.setrlimit(resource.RLIMIT_AS, (memory, memory))
        os.setgroups([])
        os.setgid(self.user.pw_gid)
        os.setuid(self.user.pw_uid)

    def environment(self):
        home = str(self.folder / "home")
        env = {
            "PATH": "/usr/bin:/bin",
            "HOME": home,
            "QUAZOR_HOME": home,
            "XDG_CONFIG_HOME": home,
            "TMPDIR": str(self.folder / "tmp"),
            "QT_QPA_PLATFORM": "offscreen",
            "QUAZOR_NO_POWER": "1",
            "QUAZOR_DIALOG_LOG": str(self.folder / "dialogs.log"),
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=/nonexistent",
            "LC_ALL": "C.UTF-8",
        }
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            if name in os.environ:
                env[name] = os.environ[name]
        return env

    def write_program(self, script):
        """The script packed behind the stand-in as prog.SCR (root's copy, readable)."""
        source = self.work / "pack.QZ4"
        source.write_bytes(script)
        resource_file = self.work / "a.bin"
        resource_file.write_bytes(b"Ressource" * 7)
        companion = self.work / "prog.SCR"
        packed = subprocess.run([self.args.pack, "--program", str(self.stand_in), "--resource",
                                 "a.bin=" + str(resource_file), str(companion), str(source)],
                                capture_output=True, timeout=30)
        if packed.returncode != 0:
            return None
        return companion

    def run_one(self, data, as_program, rng):
        self.fresh_folder()
        companion = self.work / "prog.SCR"
        companion.unlink(missing_ok=True)
        if as_program:
            # A script that announces a resource, then the packed form mutated.
            script = b"^Programm\r\n:a.bin\r\n" + data.split(b"\r\n", 1)[-1]
            if not self.write_program(script):
                return "skipped", data, None, ""
            packed = companion.read_bytes()
            head = len(self.stand_in.read_bytes())
            tail = mutate_bytes(packed[head:], rng) if rng.randrange(2) else packed[head:]
            data = packed[:head] + tail
            companion.write_bytes(data)
            os.chmod(companion, 0o644)
            command = [str(self.binary)]
            self.counts["programs"] += 1
        else:
            script = self.folder / "t.QZ4"
            script.write_bytes(data)
            command = [str(self.binary), "t.QZ4"]
        # stderr goes to a file, not a pipe: a pipe nobody reads while the run is
        # watched would block the program's next word on it.
        err_path = self.folder / "stderr.log"
        with open(err_path, "wb") as err_file:
            process = subprocess.Popen(command, cwd=self.folder, env=self.environment(),
                                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=err_file, preexec_fn=self.limits)
        code = None
        report = ""
        try:
            process.wait(timeout=self.args.timeout)
            code = process.returncode
            outcome = self.classify(code, err_path.read_bytes())
        except subprocess.TimeoutExpired:
            report, busy = self.watch(process.pid)
            outcome = judge_overrun(report, busy)
            if outcome == "stuck" and self.has_children(process.pid):
                outcome = "wait"  # for a program the script started
        finally:
            self.end_session(process)
        return outcome, data, code, report

    def watch(self, pid):
        """gdb's report of a run past its time limit (whether the interpreter
        dispatches a line within --watch seconds after gdb is attached, and the
        backtraces, the main thread's first, when it does not), and whether the
        run spent most of that time on the CPU."""
        # Libraries are read from the folders the program maps them from, found by
        # name, never through the paths the program reports: for the display
        # module, loaded from memory, gdb would wait for good.
        gdb = subprocess.Popen(
            ["gdb", "-q", "-batch", "-nx", "-iex", "set sysroot " + str(self.no_sysroot),
             "-iex", "set solib-search-path " + ":".join(self.library_folders(pid)),
             str(self.binary), "-p", str(pid), "-ex", "set pagination off",
             # The program's own signals pass; only the watch's signal ends "continue"
             # and is not delivered. Not SIGSTOP: a group stop of a program with
             # threads can leave gdb waiting for good.
             "-ex", "handle all nostop noprint pass",
             "-ex", "handle %s stop print nopass" % WATCH_END_SIGNAL.name,
             "-ex", "break " + LINE_DISPATCH, "-ex", "echo %s\\n" % ATTACHED_MARK,
             "-ex", "continue", "-ex", "echo %s\\n" % STOP_MARK, "-ex", "thread 1",
             "-ex", "bt 100", "-ex", "echo %s\\n" % MAIN_THREAD_END,
             "-ex", "thread apply all bt 40"],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
            text=True, errors="replace")
        # gdb never waits for good: it is killed when it outlasts the watch by far.
        guard = threading.Timer(self.args.watch + 60, gdb.kill)
        guard.start()
        report = []
        for line in gdb.stdout:
            report.append(line)
            if line.startswith(ATTACHED_MARK):
                break
        # No line within the watch: the watch's signal ends gdb's "continue".
        cpu = self.cpu_seconds(pid)
        stop = threading.Timer(self.args.watch, self.stop, [pid])
        stop.start()
        report.append(gdb.stdout.read())
        stop.cancel()
        guard.cancel()
        busy = self.cpu_seconds(pid) - cpu > self.args.watch / 2
        gdb.wait()
        return "".join(report), busy

    @staticmethod
    def library_folders(pid):
        """The folders of the shared libraries the process has mapped from files."""
        folders = set()
        try:
            for line in Path("/proc/%d/maps" % pid).read_text().splitlines():
                fields = line.split(None, 5)
                path = Path(fields[5]) if len(fields) == 6 else None
                if path and path.is_absolute() and ".so" in path.name and path.is_file():
                    folders.add(str(path.parent))
        except OSError:
            pass
        return sorted(folders)

    @staticmethod
    def stop(pid):
        """Sends the run the signal that ends gdb's wait for a line."""
        try:
            os.kill(pid, WATCH_END_SIGNAL)
        except ProcessLookupError:
            pass

    @staticmethod
    def has_children(pid):
        """True when a process other than pid lives in pid's session."""
        for entry in Path("/proc").iterdir():
            if entry.name.isdigit() and int(entry.name) != pid:
                try:
                    if os.getsid(int(entry.name)) == pid:
                        return True
                except (ProcessLookupError, PermissionError):
                    pass
        return False

    def classify(self, code, err):
        if code < 0 or any(mark in err for mark in SANITIZER_MARKS):
            return "crash"
        log = self.folder / "dialogs.log"
        said = (log.exists() and log.stat().st_size > 0) or err.strip()
        return "silent" if code != 0 and not said else "ok"

    @staticmethod
    def cpu_seconds(pid):
        try:
            fields = Path("/proc/%d/stat" % pid).read_text().rsplit(")", 1)[1].split()
        except OSError:
            return 0.0
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    @staticmethod
    def end_session(process):
        """Ends the run's session: the program and whatever it started, by id."""
        try:
            session = os.getsid(process.pid)
        except ProcessLookupError:
            session = process.pid
        for entry in Path("/proc").iterdir():
            if not entry.name.isdigit():
                continue
            try:
                if os.getsid(int(entry.name)) == session:
                    os.kill(int(entry.name), signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass
        process.wait()

    def keep(self, outcome, data, as_program, report):
        folder = self.out / "findings" / outcome
        folder.mkdir(parents=True, exist_ok=True)
        name = "%06d" % self.counts["inputs"]
        (folder / (name + (".SCR" if as_program else ".QZ4"))).write_bytes(data)
        if report:
            (folder / (name + ".txt")).write_text(report)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--quazor", default=str(ROOT / "build/quazor"))
    parser.add_argument("--pack", default=str(ROOT / "build/quazor-pack"))
    parser.add_argument("--seeds", action="append", default=[],
                        help="a folder of seed scripts (repeatable; examples/ always)")
    parser.add_argument("--minutes", type=float, default=10)
    parser.add_argument("--timeout", type=int, default=10, help="seconds per run")
    parser.add_argument("--watch", type=int, default=5,
                        help="seconds a run past its time limit is watched for a new line")
    parser.add_argument("--max-file-mb", type=int, default=64)
    parser.add_argument("--max-memory-mb", type=int, default=4096,
                        help="address space per run; 0 for none (sanitizer builds)")
    parser.add_argument("--user", default="nobody")
    parser.add_argument("--out", default=tempfile.gettempdir() + "/qz-mutate")
    parser.add_argument("--seed", type=int, default=int(time.time()))
    args = parser.parse_args()
    if os.geteuid() != 0:
        sys.exit("mutate_scripts: run as root, so each run can drop to --user")
    if not shutil.which("gdb"):
        sys.exit("mutate_scripts: gdb is needed to watch runs past their time limit")
    if not has_function(args.quazor, LINE_DISPATCH):
        sys.exit("mutate_scripts: %s has no function %s to watch runs past their time limit "
                 "(a stripped or older binary?); every long run would be called a hang"
                 % (args.quazor, LINE_DISPATCH))
    Path(args.out).mkdir(parents=True, exist_ok=True)
    seeds = read_seeds([ROOT / "examples"] + args.seeds)
    if not seeds:
        sys.exit("mutate_scripts: no seed scripts")
    rng = random.Random(args.seed)
    runner = Runner(args)
    end = time.monotonic() + args.minutes * 60
    try:
        while time.monotonic() < end:
            as_program = rng.randrange(4) == 0
            seed = rng.choice(seeds)
            outcome, data, code, report = runner.run_one(mutate(seed, seeds, rng), as_program,
                                                         rng)
            if outcome == "skipped":
                continue
            runner.counts["inputs"] += 1
            outcome = as_written(outcome, code, data, lambda: runner.seed_run(seed, rng)) or outcome
            if outcome != "ok":
                runner.counts[outcome] += 1
                if outcome in FINDINGS or outcome == "unwatched":
                    runner.keep(outcome, data, as_program, report)
    finally:
        shutil.rmtree(runner.work, ignore_errors=True)
    counts = runner.counts
    print("seed %d, %d seeds: %d inputs run (%d as stand-alone programs): %d crashes, %d hangs "
          "inside one command, %d stuck, %d silent non-zero exits; as the scripts say: %d still "
          "running line after line at the time limit, %d waiting, %d own exit codes; %d runs gdb "
          "could not watch; findings in %s"
          % (args.seed, len(seeds), counts["inputs"], counts["programs"], counts["crash"],
             counts["hang"], counts["stuck"], counts["silent"], counts["runs"], counts["wait"],
             counts["exit code"], counts["unwatched"], Path(args.out) / "findings"))
    return 1 if any(counts[finding] for finding in FINDINGS) else 0


if __name__ == "__main__":
    sys.exit(main())
