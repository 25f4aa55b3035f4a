#!/usr/bin/env bash
# A new plug-in takes plugins.txt and its own files only: a copy of the
# sources with the throwaway colnumbers of tests/new_plugin/ added
# configures, builds, passes its gateway test against the test host,
# installs its header and kernel, and ships in the Octave package.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup-debian
. .ci/lib.sh
JOBS=$jobs bash tests/new_plugin/check.sh
