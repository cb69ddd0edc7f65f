#!/usr/bin/env bash
# Keeps the layers pointing one way: every folder of engine/ and products/ includes only folders
# below it (the folders and their includes form no loop, each folder counted on its own), and
# nothing in engine/ includes a tool. Prints what breaks the rule and fails; silent otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

# One "from-folder to-folder" line for each folder that includes another.
edges=$(grep -rHoE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"(engine|products)/[^"]+"' engine products \
    | sed -E 's|^(.*)/[^/:]+:[[:space:]]*#[[:space:]]*include[[:space:]]+"(.*)/[^/"]+"$|\1 \2|' \
    | awk '$1 != $2' | sort -u)

status=0

upward=$(grep -E '^engine[^ ]* products' <<<"$edges" || true)
if [ -n "$upward" ]; then
    echo "engine/ includes tools:"
    echo "$upward"
    status=1
fi

# tsort names a loop on standard error; the included folder goes first, so its order reads
# from the bottom layer up.
if ! loops=$(awk '{ print $2, $1 }' <<<"$edges" | tsort 2>&1 >/dev/null); then
    echo "folders that include each other (a loop):"
    echo "$loops"
    echo "the includes between them:"
    members=$(grep -v '^tsort: -: input contains a loop:$' <<<"$loops" | sed -E 's/^tsort: //' | sort -u)
    while read -r from to; do
        if grep -qxF "$from" <<<"$members" && grep -qxF "$to" <<<"$members"; then
            echo "  $from -> $to"
        fi
    done <<<"$edges"
    status=1
fi

exit $status
