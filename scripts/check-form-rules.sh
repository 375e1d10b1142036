#!/usr/bin/env bash
# Every form header is the output of one build rule that Ninja knows, so that
# a single build pass after a form change regenerates the header and then
# recompiles every file that includes it. A header generated behind Ninja's
# back (as AUTOUIC does, once per including target) leaves those objects
# stale until a second pass.
# Usage: scripts/check-form-rules.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
status=0
cd "$source_dir"
mapfile -t forms < <(git ls-files '*.ui' 2>/dev/null || find . -name '*.ui' -not -path './build*')
[ ${#forms[@]} -gt 0 ] || { echo "no forms found in $source_dir" >&2; exit 1; }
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
exit "$status"
