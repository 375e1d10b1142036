#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/build.sh
build_dir=$(cd "${BUILD_DIR:-build}" && pwd)
run_dir=${RUN_DIR:-$build_dir/run}
mkdir -p "$run_dir"
cd "$run_dir"
exec "$build_dir/tarvo-panel" "$@"
