"""Runs a command on the loopback interface that the rest of the machine uses: the last resort of
tests/netns_run.sh, when no network namespace of the run's own could be made.

    /usr/bin/python3 -I tests/shared_loopback.py IGNORED_SIGNALS KIND NAME NETNS_WHY USERNS_WHY \
        -- COMMAND [ARG]...

Two things keep such a run from meeting anything but what it starts itself:

- Runs take turns: one at a time per loopback, each holding it for its whole length. The lock is
  an abstract Unix socket, so it is the same for every user whatever their TMPDIR, needs no file
  that another user may own (Debian sets fs.protected_regular = 2), and goes with the last
  process that holds it. It is as wide as the network namespace, which is what the runs share.
  A run that finds it held says once whose run it waits for: the holder listens on it, so that
  the kernel tells whoever connects the holder's pid and uid (SO_PEERCRED), whatever its user.
- Before the command starts, every UDP socket bound to one of DDS domain 0's ports (7400 to 7649
  in the standard RTPS port mapping) is looked for. A participant on domain 0 that discovers its
  peers the standard way binds some of them: the multicast discovery port 7400, or the unicast
  ports of its participant index, 7410 + 2 * index and up. Those that the run did not start
  belong to others: on a robot, its own services, which the tests, the demo and the benchmarks
  would command. Then nothing is started: the command is named, with what was found, why no
  namespace could be made and how to run instead, and the exit status is 1.

A command started inside a run that holds the loopback (a test of `make test-cpp`, ctest's
listing of a test program's cases, a wrapped command started by a wrapped command) belongs to
that run: one of its ancestors holds the lock. It must neither wait for its own run's lock nor
take another's, so it takes none, and only the check runs, leaving out the sockets of the run's
own processes. The run starts such commands one at a time: KIND "run" marks a command that starts
them (ctest), which gets CTEST_PARALLEL_LEVEL=1, so that a test's time limit counts the test
alone and not its wait for another.

When the check finds nobody, the command replaces this process; where this process took the lock,
it is held until the command and every child that inherited it have ended. IGNORED_SIGNALS is the
SigIgn mask (hex, from /proc) of the shell that started this interpreter: Python ignores SIGPIPE
and SIGXFSZ for itself, and the command must get the signal dispositions that the caller gave,
not Python's. KIND is "command" or "run", NAME what messages call the command (empty: its command
line), NETNS_WHY and USERNS_WHY what unshare said when the network namespace (tried as root only)
and the user namespace could not be made.
"""

import errno
import os
import shlex
import signal
import socket
import struct
import sys
import time

NAME = "netns_run.sh"
LOCK = b"\0corvane_sdk_bindings/dds_loopback_runs"
LOCK_PATH = "@" + LOCK[1:].decode()  # as /proc/net/unix shows an abstract name
DOMAIN0_PORTS = range(7400, 7650)  # 7400 + 250 * domain: domain 1 starts at 7650
POLL_SECONDS = 0.1


def command_line(pid):
    """The command line of a process; None when it cannot be read."""
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            argv = f.read().rstrip(b"\0").split(b"\0")
    except OSError:
        return None
    return " ".join(a.decode(errors="replace") for a in argv) or None


def socket_inodes(pid):
    """The inodes of the sockets that a process holds; empty when its descriptors cannot be read
    (another user's, or gone)."""
    inodes = set()
    try:
        for fd in os.scandir(f"/proc/{pid}/fd"):
            try:
                link = os.readlink(fd.path)
            except OSError:  # closed meanwhile
                continue
            if link.startswith("socket:["):
                inodes.add(int(link[8:-1]))
    except OSError:
        pass
    return inodes


def parent(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            return next(int(line.split()[1]) for line in f if line.startswith("PPid:"))
    except (OSError, StopIteration):
        return 0


def lock_inodes():
    """The inodes of the sockets bound to the lock's name in this network namespace."""
    with open("/proc/net/unix") as f:
        rows = [line.split() for line in f.read().splitlines()[1:]]
    return {int(row[6]) for row in rows if len(row) > 7 and row[7] == LOCK_PATH}


def in_run(pid, held):
    """Whether the process or one of its ancestors holds the lock (one of the sockets `held`)."""
    while pid > 0:
        if socket_inodes(pid) & held:
            return True
        pid = parent(pid)
    return False


def holder():
    """Who holds the lock: "pid N (uid U): COMMAND", "uid U" where the process cannot be seen, or
    None when that cannot be learnt (the lock was let go meanwhile, or many wait for it)."""
    probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    probe.setblocking(False)
    try:
        probe.connect(LOCK)
        pid, uid, _ = struct.unpack("3i", probe.getsockopt(socket.SOL_SOCKET, socket.SO_PEERCRED,
                                                           struct.calcsize("3i")))
    except OSError:
        return None
    finally:
        probe.close()
    command = command_line(pid) if pid > 0 else None
    return f"pid {pid} (uid {uid}): {command}" if command else f"uid {uid}"


def take_lock():
    """Binds the lock's name, waiting while another run holds it. Returns the socket, or None
    when the lock is held by this process's own run (see the head of this file)."""
    lock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    told = False
    while True:
        try:
            lock.bind(LOCK)
            lock.listen(16)  # only for holder(): nothing is ever accepted
            return lock
        except OSError as e:
            if e.errno != errno.EADDRINUSE:  # anything but a holder would never go away
                raise
        if in_run(os.getpid(), lock_inodes()):
            lock.close()
            return None
        if not told:
            whose = holder()
            print(f"{NAME}: waiting for the run that holds this machine's loopback to end"
                  + (f": {whose}" if whose else ""), file=sys.stderr, flush=True)
            told = True
        time.sleep(POLL_SECONDS)


def domain0_sockets():
    """[(port, uid, inode)] of every UDP socket bound to one of domain 0's ports."""
    found = []
    for table in ("/proc/net/udp", "/proc/net/udp6"):
        try:
            with open(table) as f:
                rows = f.read().splitlines()[1:]
        except FileNotFoundError:  # no IPv6
            continue
        for row in rows:
            fields = row.split()
            port = int(fields[1].rsplit(":", 1)[1], 16)
            if port in DOMAIN0_PORTS:
                found.append((port, int(fields[7]), int(fields[9])))
    return found


def foreign(sockets):
    """The sockets not held by a process of this run: [(port, uid, pid or None)], where pid is
    None for a process that this user cannot see."""
    if not sockets:
        return []
    owners = {}
    for entry in os.scandir("/proc"):
        if entry.name.isdigit():
            for inode in socket_inodes(entry.name):
                owners[inode] = int(entry.name)
    held = lock_inodes()
    # A socket whose owner was not found may have gone with its process meanwhile.
    still = {inode for _, _, inode in domain0_sockets()}
    found = []
    for port, uid, inode in sockets:
        pid = owners.get(inode)
        if inode in still and (pid is None or not in_run(pid, held)):
            found.append((port, uid, pid))
    return found


def describe(sockets):
    """One line per process (or per user, where the process is not visible), with its ports."""
    ports_of = {}
    for port, uid, pid in sockets:
        command = command_line(pid) if pid else None
        who = (f"pid {pid} (uid {uid}): {command or '?'}" if pid
               else f"uid {uid}, a process this user cannot see")
        ports_of.setdefault(who, set()).add(port)
    return [f"  {who}: UDP port{'s' if len(ports) > 1 else ''} "
            f"{', '.join(str(p) for p in sorted(ports))}" for who, ports in ports_of.items()]


def explain(why, user_namespace):
    """What unshare said, with what it means here."""
    why = " ".join(why.split()).removeprefix("unshare: ") or "unshare failed"
    if "No space left on device" in why and user_namespace:
        try:
            with open("/proc/sys/user/max_user_namespaces") as f:
                limit = f.read().strip()
        except OSError:
            limit = "?"
        return f"{why}\n    (user.max_user_namespaces is {limit} here)"
    if "Operation not permitted" in why:
        return why + ("\n    (forbidden: by kernel.unprivileged_userns_clone = 0, a security "
                      "module or a syscall filter)" if user_namespace else
                      "\n    (root here lacks CAP_SYS_ADMIN, or a syscall filter forbids it)")
    return why


def refuse(name, netns_why, userns_why, sockets):
    root = os.getuid() == 0
    reasons = ([f"  as root (unshare -n): {explain(netns_why, False)}"] if root else []) + \
        [f"  in a user namespace (unshare --user --net): {explain(userns_why, True)}"]
    if root:
        advice = ("To run: stop them; or let root here make network namespaces (CAP_SYS_ADMIN,\n"
                  "with a syscall filter that allows unshare: for a container, start it with that\n"
                  "capability), or allow user namespaces here (sysctl user.max_user_namespaces\n"
                  "above 0, with a syscall filter that allows them).")
    else:
        advice = ("To run: stop them; or run where a private network namespace can be made: as\n"
                  "root, where root has CAP_SYS_ADMIN, or as a user allowed unprivileged user\n"
                  "namespaces (sysctl user.max_user_namespaces above 0, and\n"
                  "kernel.unprivileged_userns_clone = 1 where the kernel has that setting, with\n"
                  "no security module or syscall filter that forbids them).")
    print(f"{NAME}: not started: {name}\n"
          "It would share this machine's loopback with DDS participants already running on\n"
          "domain 0, and send them what it sends: on a robot, its own services.\n"
          "Found on domain 0's ports:\n" + "\n".join(describe(sockets)) + "\n"
          "No network namespace of its own could be made here:\n" + "\n".join(reasons) + "\n"
          + advice, file=sys.stderr, flush=True)
    return 1


def main(argv):
    ignored, kind, name, netns_why, userns_why, _, *command = argv  # netns_run.sh's call
    lock = take_lock()
    sockets = foreign(domain0_sockets())
    if sockets:
        return refuse(name or shlex.join(command), netns_why, userns_why, sockets)
    if lock is not None:
        os.set_inheritable(lock.fileno(), True)
    if kind == "run":
        os.environ["CTEST_PARALLEL_LEVEL"] = "1"
    mask = int(ignored, 16)
    for signum in (signal.SIGPIPE, signal.SIGXFSZ):
        ignore = mask & (1 << (signum - 1))
        signal.signal(signum, signal.SIG_IGN if ignore else signal.SIG_DFL)
    try:
        os.execvp(command[0], command)
    except OSError as e:
        print(f"{NAME}: {command[0]}: {e.strerror}", file=sys.stderr)
        return 127 if isinstance(e, FileNotFoundError) else 126


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except KeyboardInterrupt:  # Ctrl-C while waiting for the lock
        sys.exit(130)
