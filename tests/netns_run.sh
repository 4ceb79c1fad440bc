#!/bin/sh
# Runs a command in a network namespace of its own, with only the loopback interface up.
#
# Every DDS participant of the tests talks on domain 0 over loopback, so test processes that run
# at the same time (ctest -j) would see each other's services and requests, and a run would
# command whatever else talks on the machine's loopback: on a robot, its own services. A private
# namespace gives each test its own loopback: the test and the fake service it starts (a child,
# so in the same namespace) meet nobody else. Multicast discovery works there with lo alone: the
# DDS library sends its multicast out of the configured interface, so no multicast route is
# needed.
#
# Root makes the namespace as it is. Anyone else makes it inside a user namespace of their own,
# which maps them to their own uid and gives them, there only, the rights to bring lo up; they
# are dropped before the command starts, so the command runs as the user, with the user's rights.
#
# Where neither can be made (user namespaces disabled or forbidden), the command shares the
# machine's loopback: tests/shared_loopback.py makes such runs take turns, and starts nothing
# while DDS participants that the run did not start are on domain 0.
if [ "$(id -u)" = 0 ] && unshare -n true 2>/dev/null; then
  exec unshare -n sh -c 'ip link set lo up && exec "$@"' sh "$@"
fi
userns='unshare --user --map-current-user --keep-caps --net'
if why=$($userns sh -c 'ip link set lo up' 2>&1); then
  exec $userns sh -c \
    'ip link set lo up && exec setpriv --inh-caps=-all --ambient-caps=-all -- "$@"' sh "$@"
fi
ignored=$(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status)
exec /usr/bin/python3 -I "$(dirname "$0")/shared_loopback.py" "$ignored" \
  "$(printf '%s' "$why" | tr '\n' ' ')" -- "$@"
