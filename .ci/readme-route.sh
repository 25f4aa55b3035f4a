#!/usr/bin/env bash
# Runs one section of README.md as a user would: readme-route.sh <heading>
# <folder>. In a copy of the sources in <folder>/src with HOME=<folder>/home,
# the section's ```cmake and ```cpp blocks are written to the file that the
# line `~/...` just above each names, its ```sh blocks run in order from the
# top of the copy, and the output must end with its ```text block.
set -euo pipefail
heading=$1
work=$2
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$work/src" "$work/home" "$work/blocks"
(cd "$root" && git ls-files -z --cached --others --exclude-standard | xargs -0 tar cf - 2>/dev/null) |
  tar xf - -C "$work/src"

# Splits the section into blocks/<n>.<language>, with blocks/<n>.file holding
# the path named above a block (if any).
awk -v heading="$heading" -v out="$work/blocks" '
  $0 == heading { inside = 1; next }
  inside && /^#+ / && !fence { exit }
  !inside { next }
  /^```/ {
    if (fence) { fence = 0; close(file); next }
    n++; fence = 1; file = sprintf("%s/%02d.%s", out, n, substr($0, 4))
    if (named != "") { print named > sprintf("%s/%02d.file", out, n); close(sprintf("%s/%02d.file", out, n)) }
    named = ""; printf "" > file; next
  }
  fence { print > file; next }
  /^`~\/[^`]*`$/ { named = substr($0, 2, length($0) - 2); next }
  /[^ \t]/ { named = "" }
' "$root/README.md"
ls "$work/blocks"/*.sh >/dev/null 2>&1 || { echo "FAIL: no sh block under \"$heading\""; exit 1; }

export HOME="$work/home"
for block in "$work"/blocks/*.*; do
  case $block in *.file) continue ;; esac
  case $block in *.sh | *.text) ;; *)
    [ -f "${block%.*}.file" ] || { echo "FAIL: $(basename "$block"): no \`~/...\` line names its file"; exit 1; } ;;
  esac
  if [ -f "${block%.*}.file" ]; then
    target=$(cat "${block%.*}.file")
    target="$HOME/${target#\~/}"
    mkdir -p "$(dirname "$target")"
    cp "$block" "$target"
  fi
done
: >"$work/output.log"
for block in "$work"/blocks/*.sh; do
  echo "-- $(basename "$block"):"
  cat "$block"
  (cd "$work/src" && bash -euo pipefail "$block") 2>&1 | tee -a "$work/output.log"
done
for text in "$work"/blocks/*.text; do
  [ -e "$text" ] || continue
  if ! tail -n "$(wc -l <"$text")" "$work/output.log" | diff -u "$text" -; then
    echo "FAIL: the output differs from the README's"
    exit 1
  fi
done
echo "README route \"$heading\": as written"
