#!/usr/bin/env bash
# Runs the browser test: run.sh PAGE WORK LEVEL_1_TEMPLATE SAVE_TOOL. puppeteer-core comes
# from package-lock.json (npm ci, again only when the lock changes) into WORK; the pictures of
# each step are left in WORK/shots.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=$1 work=$2 level=$3 save_tool=$4
[ -f "$page/index.html" ] && [ -f "$page/keltrovia.data" ] ||
  { echo "no browser page in $page: build it first (make web, or make test, which does)" >&2; exit 1; }
mkdir -p "$work/npm"
if ! cmp -s "$here/package-lock.json" "$work/npm/package-lock.json" || [ ! -d "$work/npm/node_modules/puppeteer-core" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$work/npm/"
  (cd "$work/npm" && npm ci --no-audit --no-fund --loglevel=error)
fi
rm -rf "$work/shots"
NODE_PATH="$work/npm/node_modules" node "$here/first_session.js" "$page" "$work/shots" "$level" "$save_tool"
