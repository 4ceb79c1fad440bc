#!/bin/sh
# Runs a command that talks DDS in a network namespace of its own, with only the loopback
# interface up:
#
#   sh tests/netns_run.sh [--as NAME] COMMAND [ARG]...
#   sh tests/netns_run.sh --run [--as NAME] COMMAND [ARG]...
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
# --run marks a COMMAND that starts such commands itself, each through this script (ctest): it
# runs as it is, and each of them makes its own namespace. NAME is what messages call COMMAND
# (the Makefile gives what the user ran); without it, its command line.
#
# Where neither namespace can be made (user namespaces disabled or forbidden), the command shares
# the machine's loopback: tests/shared_loopback.py makes such runs take turns, each for its whole
# length (with --run, its commands then start one at a time), and starts nothing while DDS
# participants that the run did not start are on domain 0.
run=command
name=
while :; do
  case $1 in
    --run) run=run; shift ;;
    --as) name=$2; shift 2 ;;
    *) break ;;
  esac
done
netns_why=
if [ "$(id -u)" = 0 ]; then
  if netns_why=$(unshare -n true 2>&1); then
    [ $run = run ] && exec "$@"
    exec unshare -n sh -c 'ip link set lo up && exec "$@"' sh "$@"
  fi
fi
userns='unshare --user --map-current-user --keep-caps --net'
if userns_why=$($userns sh -c 'ip link set lo up' 2>&1); then
  [ $run = run ] && exec "$@"
  exec $userns sh -c \
    'ip link set lo up && exec setpriv --inh-caps=-all --ambient-caps=-all -- "$@"' sh "$@"
fi
ignored=$(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status)
exec /usr/bin/python3 -I "$(dirname "$0")/shared_loopback.py" "$ignored" $run "$name" \
  "$netns_why" "$userns_why" -- "$@"
