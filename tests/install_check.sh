#!/bin/sh
# install_check.sh MAKE BUILD: stages `make install` into a scratch DESTDIR and checks what landed
# there: the extension module alone, in the prefix's dist-packages, and importable from there by a
# fresh /usr/bin/python3 started in another folder (so that neither the clone nor the build's
# python/ folder can be what it finds).
set -eu
make=$1
build=$2
python=/usr/bin/python3

stage=$(mktemp -d "${TMPDIR:-/tmp}/corvane_install.XXXXXX")
trap 'rm -rf "$stage"' EXIT INT TERM

$make --no-print-directory install BUILD="$build" DESTDIR="$stage" PREFIX=/usr/local >/dev/null

site=$stage/usr/local/lib/python3.11/dist-packages
module=corvane_sdk_bindings$($python -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')
staged=$(cd "$stage" && find . ! -type d | sort)
if [ "$staged" != "./usr/local/lib/python3.11/dist-packages/$module" ]; then
  echo "install check: expected only usr/local/lib/python3.11/dist-packages/$module, staged:" >&2
  echo "$staged" >&2
  exit 1
fi

cd /
PYTHONPATH=$site $python -s -c '
import sys
import corvane_sdk_bindings as sdk
assert sdk.__file__.startswith(sys.argv[1] + "/"), sdk.__file__
assert callable(sdk.CorvaneClient)
' "$site"
echo "install check: make install DESTDIR=... staged $module alone, and it imports from there"
