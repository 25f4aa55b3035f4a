#!/usr/bin/env bash
# The Octave package as a user gets it: make the archive, "pkg install" it
# into a temporary prefix (never the machine's own package lists), load it,
# call the functions, read their help, run the demo and the self-tests,
# uninstall it.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup-debian
. .ci/lib.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S . -B "$work/build" -DCONEFRONT_BUILD_TESTS=OFF >/dev/null
cmake --build "$work/build" --target octave_package
archive=$(ls "$work"/build/conefront-*.tar.gz)

# The package's Makefile compiles every source with the flags of
# cmake/build_flags.txt, and its optimisation level is the one that counts.
tar xzf "$archive" -C "$work"
make -C "$work/conefront/src" MKOCTFILE="mkoctfile --verbose" >"$work/make.log" 2>&1
grep -E '^\S*(g\+\+|c\+\+|clang\+\+)\S* -c ' "$work/make.log" >"$work/compiles.log" || true
[ -s "$work/compiles.log" ] || { echo "FAIL: no compile seen in the package's make log"; exit 1; }
flags=$(awk '($1 == "exact" || $1 == "optimise") && $2 == "gnu" { for (i = 3; i <= NF; i++) print $i }' cmake/build_flags.txt)
level=$(grep -oE -- '(^| )-O[0-9a-z]*( |$)' <<<"$flags" | tr -d ' ')
for flag in $flags; do
  if grep -v -- " $flag\( \|$\)" "$work/compiles.log"; then
    echo "FAIL: the package's Makefile compiles without $flag"
    exit 1
  fi
done
if [ -n "$level" ] && awk -v level="$level" '{ last = ""; for (i = 1; i <= NF; i++) if ($i ~ /^-O/) last = $i; if (last != level) bad = 1 } END { exit !bad }' "$work/compiles.log"; then
  echo "FAIL: a later optimisation flag overrides $level in the package's Makefile"
  exit 1
fi
echo "package Makefile: $(wc -l <"$work/compiles.log") compiles, all with $(tr '\n' ' ' <<<"$flags")(last -O: $level)"

cd "$work"
octave-cli --no-gui --norc --quiet --no-history --eval "
  prefix = '$work/packages';
  mkdir(prefix);
  pkg('prefix', prefix, prefix);
  pkg('local_list', fullfile(prefix, 'octave_packages'));
  pkg('global_list', fullfile(prefix, 'global_packages'));
  pkg('install', '-local', '$archive');
  pkg('load', 'conefront');
  ok = [];
  ok(end+1) = isequal(conepick([0.1 0.5 0.9; 0.9 0.5 0.1], [0 1 1; 1 1 0], [0 0], [1 1], 0.2), int32([1; 2; 3]));
  ok(end+1) = isequal(frontmark([0 1 3 2; 3 1 0 2]), int32([1; 2; 3; -1]));
  ok(end+1) = isequal(frontrank([0 1 3 2; 3 1 0 2]), int32([1; 1; 1; 2]));
  for name = {$(printf "'%s', " "${plugins[@]}")}
    [folder, ~, ext] = fileparts(which(name{1}));
    ok(end+1) = strcmp(ext, '.mex') && strncmp(folder, prefix, numel(prefix));
    ok(end+1) = !isempty(strfind(evalc(['help ' name{1}]), ['= ' name{1} '(objectives']));
  end
  ok(end+1) = isequal(selectsurvivors([0 0.45 1 0.55 0.5 1; 1 0.45 0 0.55 1 0.5], [1 1 2; 2 1 1], 5, struct('maxAngle', 0.2)), [1; 2; 3; 5; 6]);
  ok(end+1) = !isempty(strfind(evalc('help selectsurvivors'), '= selectsurvivors(objectives'));
  text = evalc('demo selectsurvivors');
  ok(end+1) = !isempty(strfind(text, 'selectsurvivors example 1:')) && isempty(strfind(text, 'example 1: failed'));
  ok(end+1) = test('selectsurvivors', 'quiet');
  png = fullfile(prefix, 'demo.png');
  ok(end+1) = !isempty(strfind(evalc('conefront_demo(png)'), 'Three objectives')) && isfile(png);
  log = evalc('pkg test conefront');
  printf('%s', log);
  passes = regexp(log, 'PASS\s+(\d+)', 'tokens', 'once');
  fails = regexp(log, 'FAIL\s+(\d+)', 'tokens', 'once');
  ok(end+1) = !isempty(passes) && str2double(passes{1}) > 0 && !isempty(fails) && str2double(fails{1}) == 0;
  pkg('unload', 'conefront');
  pkg('uninstall', '-local', 'conefront');
  ok(end+1) = isempty(pkg('list', 'conefront')) && isempty(glob(fullfile(prefix, 'conefront-*')));
  printf('octave package: %d passed, %d failed\n', sum(ok), sum(!ok));
  exit(any(!ok));
"
