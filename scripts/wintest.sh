#!/usr/bin/env bash
# Runs some of the Windows tests under Wine on a private display, for work on
# one area (the whole suite is scripts/test.sh):
#
#   bash scripts/wintest.sh folder_tests                   one test exe
#   bash scripts/wintest.sh folder_tests 'Navigation.*'    and a gtest filter
#
# Needs a built windows preset. Output goes to the terminal.
set -u
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT" || exit 1
[ $# -ge 1 ] || { sed -n 2,8p "$0"; exit 2; }
EXE=$(find build/windows/tests -name "$1.exe" | head -1)
[ -n "$EXE" ] || { echo "no $1.exe under build/windows/tests (build the windows preset)"; exit 2; }
# shellcheck source=wine-env.sh
. "$ROOT/scripts/wine-env.sh"
trap 'quince_cleanup' EXIT
quince_prefix "$QUINCE_STATE/wintest-prefix" && quince_display || exit 1
wineserver -p
wine cmd /c exit 0 >/dev/null 2>&1
(wine "C:\\windows\\system32\\rpcss.exe" </dev/null >/dev/null 2>&1 &)
for _ in $(seq 50); do pgrep -f 'system32.rpcss.exe' >/dev/null && break; sleep 0.1; done
(cd "$(dirname "$EXE")" && wine "./$(basename "$EXE")" ${2:+--gtest_filter="$2"})
