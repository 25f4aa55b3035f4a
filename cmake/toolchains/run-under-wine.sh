#!/bin/sh
# Runs a Windows program under Wine, headless and quiet: WINEDEBUG=-all and,
# unless WINEPREFIX is set, a prefix of its own in the temporary folder.
# Programs started at once (parallel test discovery, ctest -j) would each set
# up a new prefix and trip over one another, so the first one sets it up
# under a lock and the others wait for it.
: "${WINEDEBUG:=-all}"
: "${WINEPREFIX:=${TMPDIR:-/tmp}/conefront-wine-$(id -u)}"
export WINEDEBUG WINEPREFIX
if [ ! -e "$WINEPREFIX/.ready" ]; then
  mkdir -p "$WINEPREFIX"
  flock "$WINEPREFIX/.lock" sh -c '[ -e "$WINEPREFIX/.ready" ] || { wine wineboot --init && wineserver -w && touch "$WINEPREFIX/.ready"; }' >/dev/null 2>&1
fi
exec wine "$@"
