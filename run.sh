#!/usr/bin/env bash
# Installs what is missing, builds, starts the controller simulator with the
# sample house (controller on port 4321, demo server on 4421, update manifest
# on 4480) in the background, and starts the client, which connects to it on
# its own. The simulator stops when the client ends. TARVO_SIM_ARGS adds
# options of the simulator (say "--reply-delay 4000"); arguments go to the client.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/build.sh
source_dir=$(pwd)
build_dir=$(cd "${BUILD_DIR:-build}" && pwd)
run_dir=${RUN_DIR:-$build_dir/run}
mkdir -p "$run_dir"
bash scripts/seed-run-folder.sh "$run_dir" 4321 127.0.0.1:4480
cd "$run_dir"

"$build_dir/tarvo-sim" --house "$source_dir/simulator/house" --port 4321 --demo-port 4421 \
    --pairing-port 4320 --update-port 4480 ${TARVO_SIM_ARGS:-} \
    >"$run_dir/tarvo-sim.log" 2>&1 &
sim_pid=$!
trap 'kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true' EXIT
echo "Controller simulator running (pid $sim_pid), log: $run_dir/tarvo-sim.log"
# The client connects at once: let the simulator listen first.
for _ in $(seq 50); do
    (exec 3<>/dev/tcp/127.0.0.1/4321) 2>/dev/null && break
    kill -0 "$sim_pid" 2>/dev/null || { echo "the simulator did not start, see $run_dir/tarvo-sim.log" >&2; exit 1; }
    sleep 0.1
done

"$build_dir/tarvo-panel" "$@"
