#!/usr/bin/env bash
# The C++ package: "cmake --install" into a temporary prefix, then a separate
# project finds it with find_package, links the kernels and checks results;
# then the README's C++ route (its code blocks, as written, on a fresh copy
# of the sources with a HOME of its own; .ci/readme-route.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup-debian
. .ci/lib.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S . -B "$work/build" -DCONEFRONT_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$work/prefix" >/dev/null
cmake --build "$work/build" --target conefront_kernels -j "$jobs"
cmake --install "$work/build"

# Every kernel header of plugins.txt, and the package configuration.
mapfile -t headers < <(awk '!/^[[:space:]]*(#|$)/ { for (i = 2; i <= NF; i++) if ($i ~ /\.h$/) print $i }' plugins.txt)
for file in "${headers[@]/#*\//include/conefront/}" include/conefront/column_matrix.h lib/cmake/conefront/conefrontConfig.cmake \
            lib/cmake/conefront/conefrontConfigVersion.cmake; do
  [ -f "$work/prefix/$file" ] || { echo "FAIL: not installed: $file"; exit 1; }
done

cmake -S tests/consumer -B "$work/consumer" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/consumer"
"$work/consumer/consumer"

# The README's C++ route, its blocks run as written on a fresh copy.
bash .ci/readme-route.sh "### 4. As a C++ library" "$work/readme"
