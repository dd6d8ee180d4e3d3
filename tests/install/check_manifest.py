#!/usr/bin/env python3
"""Checks the files installed under a prefix against the manifest of what may be installed.

Usage: check_manifest.py MANIFEST PREFIX_DIR
Each manifest line is a pattern of a path under the prefix: * is any part of one name, **/
any folders (none too). Fails naming every file no line allows and every line no file matches.
"""
import pathlib
import re
import sys


def to_regex(pattern):
    out = ""
    i = 0
    while i < len(pattern):
        if pattern.startswith("**/", i):
            out += "(?:.*/)?"
            i += 3
        elif pattern[i] == "*":
            out += "[^/]*"
            i += 1
        else:
            out += re.escape(pattern[i])
            i += 1
    return re.compile(out + r"\Z")


def main(argv):
    manifest, prefix = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    lines = [l.strip() for l in manifest.read_text(encoding="utf-8").splitlines()]
    patterns = [(l, to_regex(l)) for l in lines if l and not l.startswith("#")]
    files = sorted(p.relative_to(prefix).as_posix() for p in prefix.rglob("*") if p.is_file() or p.is_symlink())
    if not files:
        print(f"error: nothing is installed under {prefix}", file=sys.stderr)
        return 1
    used = set()
    stray = []
    for f in files:
        hits = [l for l, rx in patterns if rx.match(f)]
        if hits:
            used.update(hits)
        else:
            stray.append(f)
    unused = [l for l, _ in patterns if l not in used]
    for f in stray:
        print(f"error: installed, but the manifest does not allow it: {f}", file=sys.stderr)
    for l in unused:
        print(f"error: the manifest line '{l}' matches no installed file", file=sys.stderr)
    if stray or unused:
        return 1
    print(f"{len(files)} installed files, each allowed by {manifest.name}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
