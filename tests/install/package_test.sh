#!/usr/bin/env bash
# The Debian package: CPack builds it from the build tree (dependencies from dpkg-shlibdeps),
# it holds the game where Debian keeps games and names the libraries and fonts it needs,
# and lintian finds no error in it. Skipped (77) where lintian or dpkg-dev is not installed.
# (Compressed with gzip here, faster than the release's xz: what lintian checks is the same.)
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$1
for tool in lintian dpkg-shlibdeps dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (make deps installs it)"; exit 77; }
done
work=$(mktemp -d /tmp/kel-package-test-XXXXXX)
trap 'rm -rf "$work"' EXIT
cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; echo "error: cpack failed" >&2; exit 1; }
deb=$(ls "$work"/keltrovia_*_amd64.deb)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
depends=$(dpkg-deb -f "$deb" Depends)
for need in libc6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 fonts-comic-neue fonts-dejavu-core; do
  grep -q "$need" <<<"$depends" || { echo "error: the package does not depend on $need: $depends" >&2; exit 1; }
done
dpkg-deb -c "$deb" >"$work/contents.txt"
grep -q " \./usr/games/keltrovia$" "$work/contents.txt" || { echo "error: no /usr/games/keltrovia in the package" >&2; exit 1; }
# Errors fail; warnings and notes are shown.
lintian --fail-on error --tag-display-limit 0 "$deb" | tee "$work/lintian.txt" || { echo "error: lintian found errors" >&2; exit 1; }
echo "lintian: $(grep -c '^E:' "$work/lintian.txt" || true) errors, $(grep -c '^W:' "$work/lintian.txt" || true) warnings"
