#!/usr/bin/env bash
# Packs the desktop build's assets for the browser's page:
#   package.sh ASSETS STAGE OUT
# copies ASSETS into STAGE without what the page need not download (listed in leave-out.txt
# beside this script), adds the font files the game's font settings name (the browser has no
# fontconfig: they are found here, on the build machine) and points the settings at them,
# then packs STAGE into OUT/keltrovia.data (and its loader OUT/keltrovia.data.js), mounted as
# /assets in the page, and leaves a gzip copy of each big file beside it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
assets=$1 stage=$2 out=$3
[ -f "$assets/Scenes/Boot.json" ] || { echo "package: $assets holds no game assets (build them: make release)" >&2; exit 1; }
rm -rf "$stage" && mkdir -p "$stage" "$out"
# The patterns of leave-out.txt, as tar exclusions.
excludes=()
while read -r pattern; do
  case $pattern in ''|'#'*) continue ;; esac
  excludes+=("--exclude=$pattern")
done <"$here/leave-out.txt"
# Atlas pages: compressed ones ("KELPAGE2") travel, and then the loose PNG of every picture
# they hold stays behind; raw ones are far too big for a download, and then the page draws
# every picture from its own PNG instead.
if compgen -G "$assets/Atlas/*.page" >/dev/null; then
  if [ "$(head -c 8 "$(compgen -G "$assets/Atlas/*.page" | head -1)")" = KELPAGE2 ]; then
    while IFS=$'\t' read -r kind name _; do
      [ "$kind" = sprite ] && excludes+=("--exclude=./Art/$name.png")
    done <"$assets/Atlas/atlas.txt"
  else
    excludes+=("--exclude=./Atlas")
  fi
fi
# WAV music likewise (44 MB): the page plays the Ogg music when the build has it, else none.
excludes+=("--exclude=./Audio/Music/*.wav")
(cd "$assets" && tar cf - "${excludes[@]}" .) | tar xf - -C "$stage"

# Fonts: each setting's fontconfig pattern resolved here to its file, shipped in Fonts/.
mkdir -p "$stage/Fonts"
python3 - "$stage/config/Fonts.json" "$stage/Fonts" <<'PY'
import json, os, shutil, subprocess, sys
path, folder = sys.argv[1], sys.argv[2]
table = json.load(open(path))
for font in table["fonts"]:
    pattern = font["pattern"]
    if pattern.startswith("/"):
        file = pattern
    else:
        family = pattern.split(":")[0]
        got = subprocess.run(["fc-match", "-f", "%{family}\n%{file}", pattern], capture_output=True, text=True, check=True).stdout.split("\n")
        if family.lower() not in [f.lower() for f in got[0].split(",")]:
            sys.exit("package: no installed font of the family '%s' for the font setting '%s' of %s (install the fonts: make deps)" % (family, font["name"], path))
        file = got[1]
    shutil.copy(file, os.path.join(folder, os.path.basename(file)))
    font["pattern"] = "/assets/Fonts/" + os.path.basename(file)
json.dump(table, open(path, "w"), indent=2)
PY

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
packager=$(dirname "$(readlink -f "$(command -v emcc)")")/tools/file_packager.py
# (its note about FORCE_FILESYSTEM is heeded: cmake/web.cmake links with it)
python3 "$packager" "$out/keltrovia.data" --preload "$stage@/assets" --js-output="$out/keltrovia.data.js" 2>&1 >/dev/null | { grep -v "FORCE_FILESYSTEM" >&2 || true; }

# Gzip copies of what compresses, for a server that sends them (scripts/web/serve.py does).
for f in keltrovia.data keltrovia.data.js keltrovia.js keltrovia.wasm; do gzip -9 -k -f "$out/$f"; done
