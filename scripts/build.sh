#!/usr/bin/env bash
# Configures and builds the project into ${BUILD_DIR:-build}: optimised with
# debug info, warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build_dir=${BUILD_DIR:-build}
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Paths relative to the source folder and no working folder in the hash
    # (the debug info's folder may then name another clone), so that a clone in
    # another folder (CI's) reuses what this one compiled.
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(pwd)}
    export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
fi
cmake -S . -B "$build_dir" -G Ninja "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_WERROR=ON >/dev/null
cmake --build "$build_dir" -j "${JOBS:-$(nproc)}"
