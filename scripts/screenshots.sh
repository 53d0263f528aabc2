#!/usr/bin/env bash
# Re-makes the README's pictures of the main pages in docs/screenshots/, on a
# virtual 1920 x 1080 screen (Xvfb), from a sample database.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
xvfb-run -a -s "-screen 0 1920x1080x24" build/tools/screenshots docs/screenshots
