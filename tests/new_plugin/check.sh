#!/usr/bin/env bash
# A fourth plug-in from plugins.txt and its own files alone: copies the
# sources, adds colnumbers (tests/new_plugin/: a kernel that gives the column
# numbers, its gateway, help file and gateway test) and its line in
# plugins.txt, shows that nothing else differs from the sources, then checks
# that configure, build, the test host (its gateway test), cmake --install
# and the Octave package (pkg install into a temporary prefix, a call, its
# self-test) all pick it up.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${JOBS:-4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The sources as git knows them (committed, or added and not ignored).
mkdir "$work/src" "$work/plain"
(cd "$root" && git ls-files -z --cached --others --exclude-standard | xargs -0 tar cf - 2>/dev/null) |
  tar xf - -C "$work/src"
cp -a "$work/src/." "$work/plain/"
(cd "$root/tests/new_plugin" && tar cf - colnumbers toolbox tests) | tar xf - -C "$work/src"
echo "colnumbers colnumbers colnumbers/column_numbers.h" >>"$work/src/plugins.txt"

changed=$(diff -rq "$work/plain" "$work/src" | sed "s|$work/||g" | sort || true)
expected=$(printf '%s\n' "Files plain/plugins.txt and src/plugins.txt differ" "Only in src: colnumbers" \
  "Only in src/tests/gateway: colnumbers_gateway_test.cpp" "Only in src/toolbox: colnumbers.m" | sort)
if [ "$changed" != "$expected" ]; then
  printf 'FAIL: the new plug-in changes more than plugins.txt and its own files:\n%s\n' "$changed"
  exit 1
fi

cmake -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$work/prefix" >/dev/null
cmake --build "$work/build" -j "$jobs" --target conefront_kernels colnumbers_octave colnumbers_gateway_tests \
  octave_help octave_package >/dev/null
ctest --test-dir "$work/build" -R '^gateway\.ColnumbersGateway\.' --output-on-failure --no-tests=error
cmake --install "$work/build" >/dev/null
[ -f "$work/prefix/include/conefront/column_numbers.h" ] || { echo "FAIL: column_numbers.h not installed"; exit 1; }
grep -q 'conefront::colnumbers_kernel' "$work/prefix/lib/cmake/conefront/conefrontConfig.cmake" ||
  { echo "FAIL: the package configuration does not name conefront::colnumbers_kernel"; exit 1; }

archive=$(ls "$work"/build/conefront-*.tar.gz)
cd "$work"
octave-cli --no-gui --norc --quiet --no-history --eval "
  ok = [];
  addpath('$work/build/mex');
  ok(end+1) = isequal(colnumbers([1 2 3; 4 5 6]), int32([1; 2; 3]));
  ok(end+1) = !isempty(strfind(evalc('help colnumbers'), 'numbers = colnumbers(objectives)'));
  rmpath('$work/build/mex');
  prefix = '$work/packages';
  mkdir(prefix);
  pkg('prefix', prefix, prefix);
  pkg('local_list', fullfile(prefix, 'octave_packages'));
  pkg('global_list', fullfile(prefix, 'global_packages'));
  pkg('install', '-local', '$archive');
  pkg('load', 'conefront');
  [folder, ~, ext] = fileparts(which('colnumbers'));
  ok(end+1) = strcmp(ext, '.mex') && strncmp(folder, prefix, numel(prefix));
  ok(end+1) = isequal(colnumbers(zeros(2, 4)), int32([1; 2; 3; 4]));
  ok(end+1) = test('colnumbers');
  pkg('unload', 'conefront');
  pkg('uninstall', '-local', 'conefront');
  printf('new plug-in: %d passed, %d failed\n', sum(ok), sum(!ok));
  exit(any(!ok));
"
