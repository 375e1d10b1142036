#!/usr/bin/env bash
# Every form header is the output of one build rule that Ninja knows, so that
# a single build pass after a form change regenerates the header and then
# recompiles every file that includes it. A header generated behind Ninja's
# back (as AUTOUIC does, once per including target) leaves those objects
# stale until a second pass.
# Usage: scripts/check-form-rules.sh SOURCE_DIR BUILD_DIR
#        scripts/check-form-rules.sh --self-test
set -euo pipefail

check_tree() {
    local source_dir build_dir status=0
    # Both folders as the caller named them, before the walk changes folder.
    source_dir=$(cd "$1" && pwd)
    build_dir=$(cd "$2" && pwd)
    cd "$source_dir"
    # The build globs the forms on disk, so a form not committed yet has (or
    # lacks) its rule as much as a committed one.
    local forms=()
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        mapfile -t forms < <(git ls-files --cached --others --exclude-standard '*.ui' \
            | while read -r form; do [ -f "$form" ] && echo "$form"; done)
    else
        mapfile -t forms < <(find . -name '*.ui' -not -path './build*')
    fi
    [ ${#forms[@]} -gt 0 ] || { echo "no forms found in $source_dir" >&2; return 2; }
    local form header rule copies
    for form in "${forms[@]}"; do
        header=ui_$(basename "$form" .ui).h
        # Read whole before matching: grep -q leaving early would fail the pipe.
        rule=$(ninja -C "$build_dir" -t query "$header" 2>/dev/null || true)
        if ! grep -q '^  input: ' <<<"$rule"; then
            echo "$header (from $form) is not the output of a build rule in $build_dir" >&2
            status=1
        fi
    done
    copies=$(find "$build_dir" -path '*_autogen/include*/ui_*.h' 2>/dev/null | head -n 5 || true)
    if [ -n "$copies" ]; then
        echo "form headers generated per target (a second, stale copy):" >&2
        echo "$copies" >&2
        status=1
    fi
    [ "$status" = 0 ] && echo "${#forms[@]} form headers, each from one build rule"
    return "$status"
}

# A source tree with a committed form and one not yet added, and a build
# folder beside it named relatively, whose rules make only the first header:
# the second is reported, the first is not; with its rule both pass.
self_test() {
    local fx out status=0
    fx=$(mktemp -d)
    trap 'rm -rf "$fx"' RETURN
    mkdir -p "$fx/src/forms" "$fx/out"
    echo '<ui/>' >"$fx/src/forms/first.ui"
    echo '<ui/>' >"$fx/src/forms/second.ui"
    git -C "$fx/src" init -q
    git -C "$fx/src" add forms/first.ui
    git -C "$fx/src" -c user.name=check -c user.email=check@localhost commit -qm forms
    printf 'rule uic\n  command = cp $in $out\nbuild ui_first.h: uic ../src/forms/first.ui\n' >"$fx/out/build.ninja"
    out=$(cd "$fx" && check_tree src out 2>&1) || status=$?
    local expected="ui_second.h (from forms/second.ui) is not the output of a build rule in $fx/out"
    if [ "$status" -ne 1 ] || [ "$out" != "$expected" ]; then
        echo "self-test: the checker exited $status and reported" >&2
        echo "$out" >&2
        echo "self-test: expected exit 1 and" >&2
        echo "$expected" >&2
        return 1
    fi
    printf 'build ui_second.h: uic ../src/forms/second.ui\n' >>"$fx/out/build.ninja"
    out=$(cd "$fx/out" && check_tree ../src . 2>&1) || { echo "self-test: a complete build failed:" >&2; echo "$out" >&2; return 1; }
    echo "self-test: the checker finds a form not yet committed and reads a relative build folder"
}

if [ "${1:-}" = --self-test ]; then
    self_test
else
    check_tree "$1" "$2"
fi
