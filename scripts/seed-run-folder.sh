#!/usr/bin/env bash
# Prepares a client run folder for the controller simulator: a settings file
# that connects to the simulator at start, the client certificates of the test
# PKI and the sample house's pictures for destination 1 (what pairing would
# have stored). An existing settings file is kept as it is, so that what the
# settings page changed survives the next run.
# The update manifest is looked for beside the controller: by default at
# PORT+159 (4480 for the default 4321, as run.sh starts the simulator), or at
# UPDATE_HOST when it is given.
# Usage: seed-run-folder.sh RUN_DIR [PORT] [UPDATE_HOST]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
run_dir=$1
port=${2:-4321}
update_host=${3:-127.0.0.1:$((port + 159))}

mkdir -p "$run_dir/config" "$run_dir/ssl/1" "$run_dir/generatedFiles/1"
conf=$run_dir/config/tarvo-panel.conf
if [ ! -f "$conf" ]; then
    sed -e "s/^autoStart=.*/autoStart=1/" \
        -e "s/^destinationIdx=.*/destinationIdx=1/" \
        -e "s/^destination1Int=.*/destination1Int=127.0.0.1/" \
        -e "s/^destination1port=.*/destination1port=$port/" \
        -e "/^updateHost=/d" \
        "$root/resources/config/tarvo-panel.conf" > "$conf"
    # The built-in file holds only the [General] group: the key may go last.
    echo "updateHost=$update_host" >> "$conf"
fi
for f in cacert.pem cert.crt key.key; do
    [ -f "$run_dir/ssl/1/$f" ] || cp "$root/simulator/pki/client/$f" "$run_dir/ssl/1/$f"
done
for f in "$root"/simulator/house/pictures/*.png "$root"/simulator/house/pictures/*.jpg; do
    cp -p "$f" "$run_dir/generatedFiles/1/"
done
