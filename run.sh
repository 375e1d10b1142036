#!/usr/bin/env bash
# Installs what is missing, builds, starts the controller simulator with the
# sample house, and starts the client, which connects to it on its own.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/build.sh
build_dir=$(cd "${BUILD_DIR:-build}" && pwd)
run_dir=${RUN_DIR:-$build_dir/run}
sim_port=${SIM_PORT:-4321}
mkdir -p "$run_dir"
bash scripts/seed-run-folder.sh "$run_dir" "$sim_port"

"$build_dir/tarvo-sim" --port "$sim_port" 2> "$run_dir/tarvo-sim.log" &
sim_pid=$!
trap 'kill "$sim_pid" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    (exec 3<>"/dev/tcp/127.0.0.1/$sim_port") 2>/dev/null && break
    kill -0 "$sim_pid" 2>/dev/null || { echo "the simulator did not start, see $run_dir/tarvo-sim.log" >&2; exit 1; }
    sleep 0.1
done

cd "$run_dir"
"$build_dir/tarvo-panel" "$@"
