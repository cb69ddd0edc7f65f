#!/usr/bin/env bash
# Installs what is missing, builds the application and the stand-in host, installs the
# application into the host's user plug-in folder and runs it against the stand-in
# (tools/run-on-standin.sh, which says how it ends): by default the main tool's menu entry
# opens the key editor on the string quartet; --tool NAME opens another tool on a sample that
# fits it, --score FILE another score. Extra arguments go to the stand-in.
#
#   tools/run.sh [--tool NAME] [--score FILE] [STANDIN_OPTIONS...]
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup-debian.sh

build="${QUILL_BUILD_DIR:-build-release}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILL_BUILD_TESTS=OFF -DQUILL_BUILD_BENCH=OFF \
    -DQUILL_TEST_HOOKS=OFF
cmake --build "$build" -j"$(nproc)" --target Noxara quill-standin

kitRoot="$HOME/.config/Application Support/Avid/Sibelius/Plugins/Noxara"
cmake --install "$build" --prefix "$kitRoot"
exec bash tools/run-on-standin.sh "$build/standin/quill-standin" "$@"
