#!/usr/bin/env bash
# Checks that no application folder includes a folder above its own layer.
# Layers, lowest first; a file may include files of its own layer and of
# lower layers only:
#   L0  the foundation: core/, widgets/, keyboard/ (forms/ and resources/
#       hold no code of their own)
#   L1  floorplan/
#   L2  catalogue/
#   L3  the domains: lighting/ heating/ programs/ shading/ sensors/ rules/
#       panels/ access/ (a domain may include another domain)
#   top the main window's assembly: core/tarvo-multi.* and core/main.cpp;
#       these may include anything, and nothing below may include them.
# The forms' generated headers (ui_*.h) may be included from any layer.
# simulator/, tests/, bench/ and tools/ are not checked; the application may
# not include them.
# Every violation is printed as "file:line: folder/x.h is above this layer".
# Usage: check-layers.sh [ROOT]     checks ROOT (default: the source tree);
#                                   exit 1 on a violation
#        check-layers.sh --self-test
#                                   checks a small fixture tree with one allowed
#                                   and one forbidden include of each kind
set -euo pipefail

domains=(lighting heating programs shading sensors rules panels access)
app_dirs=(core forms resources widgets keyboard catalogue floorplan "${domains[@]}")
top=4
outside=5
layer_names=(L0 L1 L2 L3 top outside)

# Sets layer to the layer of a path relative to the root, or to nothing when
# the path is no part of the project (a system or Qt header).
layer_of() {
    layer=
    case "$1" in
        core/tarvo-multi.*|core/main.cpp) layer=$top; return ;;
    esac
    case "${1%%/*}" in
        core|forms|resources|widgets|keyboard) layer=0 ;;
        floorplan) layer=1 ;;
        catalogue) layer=2 ;;
        lighting|heating|programs|shading|sensors|rules|panels|access) layer=3 ;;
        simulator|tests|bench|tools) layer=$outside ;;
    esac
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
        [ "$from" = $top ] && continue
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
            echo "$file:$line: $target is above this layer (${file%%/*} is ${layer_names[$from]}, ${target%%/*} is ${layer_names[$to]})"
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
    mkdir -p "$fx"/{core,widgets,catalogue,floorplan,lighting,heating,tools}
    # allowed: own layer, the foundation's folders, lower layers, domain to
    # domain, the assembly, forms
    printf '#include "core/helper.h"\n#include "widgets/style.h"\n' >"$fx/widgets/popup.h"
    printf '#include "ui_main-window.h"\n#include <QtCore/QObject>\n#include "helper.h"\n#include "widgets/info-page.h"\n' >"$fx/core/helper.cpp"
    printf '#include "floorplan/config-item-view.h"\n#include "core/helper.h"\n' >"$fx/catalogue/device-view.cpp"
    printf '#include "heating/heat-mgr.h"\n#include "catalogue/actor-mgr.h"\n' >"$fx/lighting/light-mgr.cpp"
    printf '#include "lighting/light-mgr.h"\n#include "floorplan/main-view.h"\n' >"$fx/core/tarvo-multi.cpp"
    printf '#include "heating/heat-mgr.h"\n' >"$fx/core/main.cpp"
    printf '#include "lighting/light-mgr.h"\n' >"$fx/tools/gen.cpp"
    # forbidden: up a layer, up to a domain, to the assembly, unprefixed up
    printf '#include "widgets/style.h"\n#include "core/msg-box.h"\n  #  include "catalogue/actor-mgr.h"\n' >"$fx/floorplan/floor-mgr.cpp"
    printf '#include "lighting/light-mgr.h"\n' >"$fx/catalogue/actor-mgr.h"
    printf '#include "tarvo-multi.h"\n' >"$fx/core/helper.h"
    expected="catalogue/actor-mgr.h:1: lighting/light-mgr.h is above this layer (catalogue is L2, lighting is L3)
core/helper.h:1: core/tarvo-multi.h is above this layer (core is L0, core is top)
floorplan/floor-mgr.cpp:3: catalogue/actor-mgr.h is above this layer (floorplan is L1, catalogue is L2)"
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
    rm "$fx/floorplan/floor-mgr.cpp" "$fx/catalogue/actor-mgr.h" "$fx/core/helper.h"
    out=$(check_tree "$fx" 2>&1) || { echo "self-test: a clean fixture failed:" >&2; echo "$out" >&2; return 1; }
    echo "self-test: the checker catches the forbidden includes and passes the allowed ones"
}

if [ "${1:-}" = --self-test ]; then
    self_test
else
    check_tree "${1:-$(cd "$(dirname "$0")/.." && pwd)}"
fi
