#!/usr/bin/env bash
# The Python package's tests (python/tests/) with the extension and the
# kernels built with AddressSanitizer and UndefinedBehaviorSanitizer, loaded
# into Debian's interpreter with the sanitizer runtimes preloaded. Built from
# a copy of the tracked files in build-asan/python-src, so that the sanitized
# objects never meet those of python/build/; the corpus comes from the
# sanitized write_corpus of the asan-ubsan preset.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
scripts/setup-debian python3-dev python3-numpy python3-setuptools python3-venv python3-pytest
. .ci/lib.sh
cmake --preset asan-ubsan >/dev/null
cmake --build build-asan -j "$jobs" --target write_corpus >/dev/null
src=build-asan/python-src
venv=$root/build-asan/python-venv
rm -rf "$src"
mkdir -p "$src"
git ls-files -z | tar --null -T - -cf - | tar -x -C "$src"
[ -x "$venv/bin/python" ] || /usr/bin/python3 -m venv --system-site-packages "$venv"
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
(cd "$src" && CFLAGS="$sanitize" LDFLAGS="-fsanitize=address,undefined" \
   "$venv/bin/python" -m pip install --quiet --no-build-isolation --force-reinstall --no-deps ./python)
# The interpreter itself is not built with the sanitizers: their runtimes
# come first by preloading, and the interpreter's own allocations at exit
# are no leaks of ours.
preload="$(gcc -print-file-name=libasan.so):$(gcc -print-file-name=libubsan.so)"
cd "$src"
LD_PRELOAD="$preload" ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  CONEFRONT_WRITE_CORPUS="$root/build-asan/tests/python/write_corpus" CONEFRONT_REQUIRE_CORPUS=1 \
  "$venv/bin/python" -m pytest -q -p no:cacheprovider python/tests
