"""Runs a command on the loopback interface that the rest of the machine uses: the last resort of
tests/netns_run.sh, when no network namespace of the run's own could be made.

    /usr/bin/python3 -I tests/shared_loopback.py IGNORED_SIGNALS WHY -- COMMAND [ARG]...

Two things keep such a run from meeting anything but what it starts itself:

- Runs take turns: one at a time per loopback. The lock is an abstract Unix socket, so it is the
  same for every user whatever their TMPDIR, needs no file that another user may own (Debian
  sets fs.protected_regular = 2), and goes with the last process that holds it. It is as wide as
  the network namespace, which is what the runs share.
- Before the command starts, with the lock held, every UDP socket bound to one of DDS domain 0's
  ports (7400 to 7649 in the standard RTPS port mapping) is looked for. A participant on domain 0
  that discovers its peers the standard way binds some of them: the multicast discovery port
  7400, or the unicast ports of its participant index, 7410 + 2 * index and up. Those found
  belong to programs that this run did not start: on a robot, its own services, which the tests,
  the demo and the benchmarks would command. Then nothing is started: the command is named, with
  what was found and how to run instead, and the exit status is 1.

Otherwise the command replaces this process, holding the lock until it and every child that
inherited the lock have ended. IGNORED_SIGNALS is the SigIgn mask (hex, from /proc) of the shell
that started this interpreter: Python ignores SIGPIPE and SIGXFSZ for itself, and the command
must get the signal dispositions that the caller gave, not Python's. WHY is what unshare said
when the namespace could not be made.
"""

import errno
import os
import shlex
import signal
import socket
import sys
import time

NAME = "netns_run.sh"
LOCK = b"\0corvane_sdk_bindings/dds_loopback_runs"
DOMAIN0_PORTS = range(7400, 7650)  # 7400 + 250 * domain: domain 1 starts at 7650
POLL_SECONDS = 0.1


def socket_owners():
    """{socket inode: (pid, command line)} for every process whose descriptors this user may
    read (all of them for root, the user's own otherwise)."""
    owners = {}
    for entry in os.scandir("/proc"):
        if not entry.name.isdigit():
            continue
        try:
            fds = os.scandir(f"/proc/{entry.name}/fd")
            links = [os.readlink(fd.path) for fd in fds]
            with open(f"/proc/{entry.name}/cmdline", "rb") as f:
                argv = f.read().rstrip(b"\0").split(b"\0")
        except OSError:  # gone meanwhile, or not ours to read
            continue
        command = " ".join(a.decode(errors="replace") for a in argv) or "?"
        for link in links:
            if link.startswith("socket:["):
                owners[int(link[8:-1])] = (int(entry.name), command)
    return owners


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


def describe(sockets):
    """One line per process (or per user, where the process is not visible), with its ports."""
    owners = socket_owners()
    ports_of = {}
    for port, uid, inode in sockets:
        owner = owners.get(inode)
        who = (f"pid {owner[0]} (uid {uid}): {owner[1]}" if owner
               else f"uid {uid}, a process this user cannot see")
        ports_of.setdefault(who, set()).add(port)
    return [f"  {who}: UDP port{'s' if len(ports) > 1 else ''} "
            f"{', '.join(str(p) for p in sorted(ports))}" for who, ports in ports_of.items()]


def take_lock():
    """Binds the lock's name, waiting while another run holds it; returns the socket."""
    lock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    told = False
    while True:
        try:
            lock.bind(LOCK)
            return lock
        except OSError as e:
            if e.errno != errno.EADDRINUSE:  # anything but a holder would never go away
                raise
            if not told:
                print(f"{NAME}: waiting for the run that holds this machine's loopback to end",
                      file=sys.stderr, flush=True)
                told = True
            time.sleep(POLL_SECONDS)


def refuse(command, why, sockets):
    print(f"{NAME}: not started: {shlex.join(command)}\n"
          "It would share this machine's loopback with DDS participants already running on\n"
          "domain 0, and send them what it sends: on a robot, its own services. No network\n"
          f"namespace of its own could be made here: {why}\n"
          "Found on domain 0's ports:\n"
          + "\n".join(describe(sockets)) +
          "\nTo run: stop them; or run where a private network namespace can be made: as root,\n"
          "or as a user allowed unprivileged user namespaces (sysctl user.max_user_namespaces\n"
          "above 0, and kernel.unprivileged_userns_clone = 1 where the kernel has that setting,\n"
          "with no security module that forbids them).",
          file=sys.stderr, flush=True)
    return 1


def main(argv):
    ignored, why, _, *command = argv  # netns_run.sh is the only caller
    why = why.strip() or "unshare failed"
    lock = take_lock()
    sockets = domain0_sockets()
    if sockets:
        return refuse(command, why, sockets)
    os.set_inheritable(lock.fileno(), True)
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
