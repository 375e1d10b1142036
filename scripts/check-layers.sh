#!/usr/bin/env bash
# Checks that no application folder includes a folder above its own layer.
# Layers, lowest first; a file may include files of its own layer and of
# lower layers only:
#   L0  core/ (and forms/, resources/: no code of their own)
#   L1  widgets/, keyboard/
#   L2  catalogue/
#   L3  floorplan/
#   L4  the domains: lighting/ heating/ programs/ shading/ sensors/ rules/
#       panels/ access/ (a domain may include another domain)
#   top the main window's assembly: core/tarvo-multi.*, core/main.cpp and
#       core/domain-*.{h,cpp}; these may include anything, and nothing below
#       may include them.
# The forms' generated headers (ui_*.h) may be included from any layer.
# simulator/, tests/, bench/ and tools/ are not checked; the application may
# not include them.
# Every violation is printed as "file:line: folder/x.h is above this layer".
# ROOT/scripts/layer-exceptions.txt lists known violations ("file target" per
# line) that wait for a seam to be reworked: they are printed but pass; an
# exception that no longer occurs fails, so that the list only shrinks.
# Usage: check-layers.sh [ROOT]     checks ROOT (default: the source tree);
#                                   exit 1 on a violation
#        check-layers.sh --self-test
#                                   checks a small fixture tree with one allowed
#                                   and one forbidden include of each kind
set -euo pipefail

domains=(lighting heating programs shading sensors rules panels access)
app_dirs=(core forms resources widgets keyboard catalogue floorplan "${domains[@]}")
top=5
outside=6
layer_names=(L0 L1 L2 L3 L4 top outside)

# Sets layer to the layer of a path relative to the root, or to nothing when
# the path is no part of the project (a system or Qt header).
layer_of() {
    layer=
    case "$1" in
        core/tarvo-multi.*|core/main.cpp|core/domain-*.h|core/domain-*.cpp) layer=$top; return ;;
    esac
    case "${1%%/*}" in
        core|forms|resources) layer=0 ;;
        widgets|keyboard) layer=1 ;;
        catalogue) layer=2 ;;
        floorplan) layer=3 ;;
        lighting|heating|programs|shading|sensors|rules|panels|access) layer=4 ;;
        simulator|tests|bench|tools) layer=$outside ;;
    esac
}

check_tree() {
    local root=$1 violations=0 dirs=() file line text target from to layer
    local include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]+)[">]'
    local exceptions_file=$1/scripts/layer-exceptions.txt
    local -A exceptions=() seen=()
    if [ -f "$exceptions_file" ]; then
        while read -r file target _; do
            case "$file" in ''|'#'*) continue ;; esac
            exceptions["$file $target"]=1
        done <"$exceptions_file"
    fi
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
            text="$file:$line: $target is above this layer (${file%%/*} is ${layer_names[$from]}, ${target%%/*} is ${layer_names[$to]})"
            if [ -n "${exceptions["$file $target"]:-}" ]; then
                echo "$text [known exception]"
                seen["$file $target"]=1
            else
                echo "$text"
                violations=$((violations + 1))
            fi
        fi
    done < <(cd "$root" && grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
                 "$include_re" "${dirs[@]}" | LC_ALL=C sort -t: -k1,1 -k2,2n)
    for e in "${!exceptions[@]}"; do
        if [ -z "${seen[$e]:-}" ]; then
            echo "scripts/layer-exceptions.txt: '$e' no longer occurs: remove it from the list"
            violations=$((violations + 1))
        fi
    done
    if [ "$violations" -gt 0 ]; then
        echo "check-layers: $violations include(s) above their layer" >&2
        return 1
    fi
    if [ ${#seen[@]} -gt 0 ]; then
        echo "check-layers: no include above its layer but ${#seen[@]} known exception(s)"
    else
        echo "check-layers: no include above its layer"
    fi
}

self_test() {
    local fx status=0 out expected
    fx=$(mktemp -d)
    trap 'rm -rf "$fx"' RETURN
    mkdir -p "$fx"/{core,widgets,catalogue,floorplan,lighting,heating,tools}
    # allowed: own layer, lower layers, domain to domain, the assembly, forms
    printf '#include "core/helper.h"\n#include "widgets/style.h"\n' >"$fx/widgets/popup.h"
    printf '#include "ui_main-window.h"\n#include <QtCore/QObject>\n#include "helper.h"\n' >"$fx/core/helper.cpp"
    printf '#include "heating/heat-mgr.h"\n#include "floorplan/floor-mgr.h"\n' >"$fx/lighting/light-mgr.cpp"
    printf '#include "lighting/light-mgr.h"\n#include "floorplan/main-view.h"\n' >"$fx/core/tarvo-multi.cpp"
    printf '#include "heating/heat-mgr.h"\n' >"$fx/core/domain-heating.cpp"
    printf '#include "lighting/light-mgr.h"\n' >"$fx/tools/gen.cpp"
    # forbidden: up a layer, up to a domain, to the assembly, unprefixed up
    printf '#include "widgets/style.h"\n#include "core/msg-box.h"\n  #  include "floorplan/floor-mgr.h"\n' >"$fx/catalogue/actor-mgr.cpp"
    printf '#include "lighting/light-mgr.h"\n' >"$fx/floorplan/floor-mgr.h"
    printf '#include "tarvo-multi.h"\n' >"$fx/core/helper.h"
    expected="catalogue/actor-mgr.cpp:3: floorplan/floor-mgr.h is above this layer (catalogue is L2, floorplan is L3)
core/helper.h:1: core/tarvo-multi.h is above this layer (core is L0, core is top)
floorplan/floor-mgr.h:1: lighting/light-mgr.h is above this layer (floorplan is L3, lighting is L4)"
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
    # a listed exception passes, and fails once it no longer occurs
    mkdir -p "$fx/scripts"
    printf '# known\ncatalogue/actor-mgr.cpp floorplan/floor-mgr.h\nfloorplan/floor-mgr.h lighting/light-mgr.h\ncore/helper.h core/tarvo-multi.h\n' \
        >"$fx/scripts/layer-exceptions.txt"
    out=$(check_tree "$fx" 2>&1) || { echo "self-test: listed exceptions failed:" >&2; echo "$out" >&2; return 1; }
    rm "$fx/catalogue/actor-mgr.cpp" "$fx/floorplan/floor-mgr.h" "$fx/core/helper.h"
    status=0
    out=$(check_tree "$fx" 2>&1) || status=$?
    if [ "$status" -ne 1 ] || [ "$(grep -c 'no longer occurs' <<<"$out")" -ne 3 ]; then
        echo "self-test: stale exceptions were not reported:" >&2; echo "$out" >&2; return 1
    fi
    # and a tree without the forbidden includes passes
    rm "$fx/scripts/layer-exceptions.txt"
    out=$(check_tree "$fx" 2>&1) || { echo "self-test: a clean fixture failed:" >&2; echo "$out" >&2; return 1; }
    echo "self-test: the checker catches the forbidden includes and passes the allowed ones"
}

if [ "${1:-}" = --self-test ]; then
    self_test
else
    check_tree "${1:-$(cd "$(dirname "$0")/.." && pwd)}"
fi
