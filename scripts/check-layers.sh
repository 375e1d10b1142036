#!/usr/bin/env bash
# Checks that no application folder includes a folder above its own layer.
# The layers are declared below, lowest first; a file may include files of
# its own layer and of the layers before it, never after. The domains are
# layers of their own, in the order they plug into the window, so the
# include graph has one direction: a domain that must ask a later one does
# so through a seam of the foundation that the later domain registers.
# The forms' generated headers (ui_*.h) may be included from any layer.
# simulator/, tests/, bench/ and tools/ are not checked; the application may
# not include them.
# Every violation is printed as "file:line: folder/x.h is above this layer".
# Usage: check-layers.sh [ROOT]     checks ROOT (default: the source tree);
#                                   exit 1 on a violation
#        check-layers.sh --self-test
#                                   checks a small fixture tree with allowed
#                                   and forbidden includes of each kind
set -euo pipefail

# "name: folders", lowest first.
layers=(
    "foundation: core forms resources widgets keyboard"
    "floorplan: floorplan"
    "catalogue: catalogue"
    "commands: commands"
    "heating: heating"
    "lighting: lighting"
    "programs: programs"
    "sensors: sensors"
    "shading: shading"
    "rules: rules"
    "panels: panels"
    "access: access"
    "app: app"
)
outside_dirs=(simulator tests bench tools)

declare -A rank_of_dir=()
layer_names=()
app_dirs=()
for i in "${!layers[@]}"; do
    layer_names[i]=${layers[i]%%:*}
    for d in ${layers[i]#*:}; do
        rank_of_dir[$d]=$i
        app_dirs+=("$d")
    done
done
outside=${#layers[@]}
layer_names[outside]=outside
for d in "${outside_dirs[@]}"; do rank_of_dir[$d]=$outside; done

# Sets layer to the layer of a path relative to the root, or to nothing when
# the path is no part of the project (a system or Qt header).
layer_of() {
    layer=${rank_of_dir[${1%%/*}]:-}
}

check_tree() {
    local root=$1 violations=0 dirs=() file line text target from to layer
    local include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]+)[">]'
    for d in "${app_dirs[@]}"; do [ -d "$root/$d" ] && dirs+=("$d"); done
    [ ${#dirs[@]} -gt 0 ] || { echo "check-layers: no application folder under $root" >&2; return 2; }
    while IFS= read -r hit; do
        file=${hit%%:*}; hit=${hit#*:}
        line=${hit%%:*}; text=${hit#*:}
        layer_of "$file"; from=$layer
        [[ $text =~ $include_re ]] || continue
        target=${BASH_REMATCH[1]}
        case "$target" in
            ui_*.h) continue ;;                       # a form's generated header
            */*) ;;
            *) target=${file%/*}/$target ;;           # resolved beside the file
        esac
        layer_of "$target"; to=$layer
        [ -n "$to" ] || continue
        if [ "$to" -gt "$from" ]; then
            echo "$file:$line: $target is above this layer (${layer_names[$from]} comes before ${layer_names[$to]})"
            violations=$((violations + 1))
        fi
    done < <(cd "$root" && grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
                 "$include_re" "${dirs[@]}" | LC_ALL=C sort -t: -k1,1 -k2,2n)
    if [ "$violations" -gt 0 ]; then
        echo "check-layers: $violations include(s) above their layer" >&2
        return 1
    fi
    echo "check-layers: no include above its layer"
}

self_test() {
    local fx status=0 out expected
    fx=$(mktemp -d)
    trap 'rm -rf "$fx"' RETURN
    mkdir -p "$fx"/{core,widgets,catalogue,floorplan,commands,lighting,heating,rules,panels,app,tools}
    # allowed: own layer, the foundation's folders, lower layers, a domain to
    # an earlier one, the window's assembly to anything, forms
    printf '#include "core/helper.h"\n#include "widgets/style.h"\n' >"$fx/widgets/popup.h"
    printf '#include "ui_main-window.h"\n#include <QtCore/QObject>\n#include "helper.h"\n#include "widgets/info-page.h"\n' >"$fx/core/helper.cpp"
    printf '#include "floorplan/config-item-view.h"\n#include "core/helper.h"\n' >"$fx/catalogue/device-view.cpp"
    printf '#include "catalogue/actor-mgr.h"\n' >"$fx/commands/cmd.cpp"
    printf '#include "heating/heat-mgr.h"\n#include "catalogue/actor-mgr.h"\n#include "commands/cmd.h"\n' >"$fx/lighting/light-mgr.cpp"
    printf '#include "rules/cron-mgr.h"\n#include "lighting/light-mgr.h"\n' >"$fx/panels/panel-mgr.cpp"
    printf '#include "panels/panel-mgr.h"\n#include "floorplan/main-view.h"\n' >"$fx/app/tarvo-multi.cpp"
    printf '#include "heating/heat-mgr.h"\n' >"$fx/app/main.cpp"
    printf '#include "app/tarvo-multi.h"\n' >"$fx/tools/gen.cpp"
    # forbidden: up a layer, up to a domain, to a later domain, to the
    # assembly, below the domains to one of them
    printf '#include "widgets/style.h"\n#include "core/msg-box.h"\n  #  include "catalogue/actor-mgr.h"\n' >"$fx/floorplan/floor-mgr.cpp"
    printf '#include "lighting/light-mgr.h"\n' >"$fx/catalogue/actor-mgr.h"
    printf '#include "lighting/light-mgr.h"\n#include "core/helper.h"\n' >"$fx/heating/heat-mgr.cpp"
    printf '#include "panels/panel-mgr.h"\n' >"$fx/rules/cron-config.cpp"
    printf '#include "app/tarvo-multi.h"\n' >"$fx/core/helper.h"
    printf '#include "rules/rule-xml.h"\n' >"$fx/commands/cmd.h"
    expected="catalogue/actor-mgr.h:1: lighting/light-mgr.h is above this layer (catalogue comes before lighting)
commands/cmd.h:1: rules/rule-xml.h is above this layer (commands comes before rules)
core/helper.h:1: app/tarvo-multi.h is above this layer (foundation comes before app)
floorplan/floor-mgr.cpp:3: catalogue/actor-mgr.h is above this layer (floorplan comes before catalogue)
heating/heat-mgr.cpp:1: lighting/light-mgr.h is above this layer (heating comes before lighting)
rules/cron-config.cpp:1: panels/panel-mgr.h is above this layer (rules comes before panels)"
    out=$(check_tree "$fx" 2>&1) || status=$?
    if [ "$status" -ne 1 ]; then
        echo "self-test: the checker exited $status on the fixture, expected 1" >&2
        echo "$out" >&2
        return 1
    fi
    if [ "$(grep -v '^check-layers:' <<<"$out")" != "$expected" ]; then
        echo "self-test: the checker reported" >&2
        echo "$out" >&2
        echo "self-test: expected" >&2
        echo "$expected" >&2
        return 1
    fi
    # and a tree without the forbidden includes passes
    rm "$fx/floorplan/floor-mgr.cpp" "$fx/catalogue/actor-mgr.h" "$fx/heating/heat-mgr.cpp" "$fx/rules/cron-config.cpp" \
       "$fx/core/helper.h" "$fx/commands/cmd.h"
    out=$(check_tree "$fx" 2>&1) || { echo "self-test: a clean fixture failed:" >&2; echo "$out" >&2; return 1; }
    echo "self-test: the checker catches the forbidden includes and passes the allowed ones"
}

if [ "${1:-}" = --self-test ]; then
    self_test
else
    check_tree "${1:-$(cd "$(dirname "$0")/.." && pwd)}"
fi
