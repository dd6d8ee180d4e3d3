#!/bin/sh
# Runs the content generators of the progression screens on a copy of the assets and fails
# when what they write differs from what is committed: the committed art and scenes are
# exactly their generators' output.
# Usage: check_generated.sh ASSETS_DIR PYTHON
set -eu
assets=$1
python=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$assets/Art" "$assets/Scenes" "$work/"
"$python" "$work/Art/Upgrades/generate.py"
"$python" "$work/Art/Encyclopedia/generate.py"
(cd "$work/Scenes" && "$python" screen_upgrade.py && "$python" screen_encyclopedia.py)
status=0
for d in Art/Upgrades Art/Encyclopedia; do
  diff -r -x '__pycache__' "$assets/$d" "$work/$d" >/dev/null || { echo "drift: $d differs from its generator's output"; status=1; }
done
for f in Scenes/Upgrade.json Scenes/Encyclopedia.json; do
  cmp -s "$assets/$f" "$work/$f" || { echo "drift: $f differs from its generator's output"; status=1; }
done
[ $status -eq 0 ] && echo "the progression screens' art and scenes match their generators"
exit $status
