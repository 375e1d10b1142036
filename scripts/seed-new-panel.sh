#!/usr/bin/env bash
# Prepares a run folder of a panel that has never been paired: it starts on
# the first page, pairs over the simulator's pairing port and tries the demo
# on the simulator's demo server. Nothing else is put there: the pairing
# brings the certificates and pictures. An existing folder is emptied.
# Usage: seed-new-panel.sh RUN_DIR [PAIRING_PORT] [DEMO_PORT] [UPDATE_HOST]
set -euo pipefail
run_dir=$1
pairing_port=${2:-4320}
demo_port=${3:-4421}
update_host=${4:-127.0.0.1:4480}

rm -rf "$run_dir/config" "$run_dir/ssl" "$run_dir/generatedFiles" "$run_dir/demoPixmaps"
mkdir -p "$run_dir/config"
cat >"$run_dir/config/tarvo-panel.conf" <<CONF
[General]
initialized=0
demoMode=1
autoStart=1
destinationIdx=1
destinationNum=0
demoServerIp=127.0.0.1
demoServerPort=$demo_port
unsecurePort=$pairing_port
updateHost=$update_host
language=pl
mainWinMode=0
pinchValue=6
lockScreenTime=1
CONF
