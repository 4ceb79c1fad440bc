#!/bin/sh
# Runs a command in a network namespace of its own, with only the loopback interface up.
#
# Every DDS participant of the tests talks on domain 0 over loopback, so test processes that run
# at the same time (ctest -j) would see each other's services and requests. A private namespace
# gives each test its own loopback: the test and the fake service it starts (a child, so in the
# same namespace) meet nobody else. Multicast discovery works there with lo alone: the DDS library
# sends its multicast out of the configured interface, so no multicast route is needed.
#
# Without the rights to make a namespace (not root, or a container that forbids it) the commands
# share the host's loopback, so they take turns instead: one at a time, under a lock file.
if [ "$(id -u)" = 0 ] && unshare -n true 2>/dev/null; then
  exec unshare -n sh -c 'ip link set lo up && exec "$@"' sh "$@"
fi
if command -v flock >/dev/null 2>&1; then
  exec flock "${TMPDIR:-/tmp}/corvane_dds_tests.lock" "$@"
fi
exec "$@"
