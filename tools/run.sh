#!/usr/bin/env bash
# Installs what is missing, builds the application, installs it into the host's user
# plug-in folder and starts it. Extra arguments go to the application.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup-debian.sh

build="${QUILL_BUILD_DIR:-build-release}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILL_BUILD_TESTS=OFF -DQUILL_BUILD_BENCH=OFF \
    -DQUILL_TEST_HOOKS=OFF
cmake --build "$build" -j"$(nproc)" --target Noxara

kitRoot="$HOME/.config/Application Support/Avid/Sibelius/Plugins/Noxara"
cmake --install "$build" --prefix "$kitRoot"
exec "$kitRoot/App/Noxara.app/Contents/MacOs/Noxara" "$@"
