#!/usr/bin/env python3
"""Fails when a game file includes a header of a layer above its own.

The layers, lowest first: platform, core, services, battle, screens, app. A file may include
its own layer or a lower one; tests/, bench/ and tools/ may include anything. An include is
found as the compiler finds it: beside the including file, else from the tree's root
("core/the_data_manager.h"). Usage: check_includes.py [ROOT]  (default: the tree this script is in).
"""
import pathlib
import re
import sys

LAYERS = ["platform", "core", "services", "battle", "screens", "app"]
RANK = {name: i for i, name in enumerate(LAYERS)}
SOURCES = {".h", ".hpp", ".cpp", ".cc", ".inl"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(root, path):
    """The layer a path under root belongs to, or None outside the game folders."""
    try:
        first = path.resolve().relative_to(root.resolve()).parts[0]
    except (ValueError, IndexError):
        return None
    return first if first in RANK else None


def target_of(root, source, included):
    """The layer of an included header, found as the compiler finds it: beside the including
    file first, else from the tree's root."""
    beside = source.parent / included
    if beside.exists():
        return layer_of(root, beside)
    head = included.split("/", 1)[0]
    return head if head in RANK and "/" in included else None


def check(root):
    faults = []
    for layer in LAYERS:
        folder = root / layer
        if not folder.is_dir():
            continue
        for source in sorted(folder.rglob("*")):
            if source.suffix not in SOURCES or not source.is_file():
                continue
            lines = source.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(lines, start=1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = target_of(root, source, m.group(1))
                if target is not None and RANK[target] > RANK[layer]:
                    rel = source.relative_to(root).as_posix()
                    faults.append(f'{rel}:{number}: {layer} includes "{m.group(1)}" of {target}, a layer above it')
    return faults


def main(argv):
    root = pathlib.Path(argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
    if not any((root / layer).is_dir() for layer in LAYERS):
        print(f"error: {root} holds none of the folders {', '.join(LAYERS)}", file=sys.stderr)
        return 2
    faults = check(root)
    for f in faults:
        print(f"error: {f}", file=sys.stderr)
    order = " -> ".join(reversed(LAYERS))
    if faults:
        print(f"{len(faults)} include(s) run back up the order {order}", file=sys.stderr)
        return 1
    print(f"includes follow the order {order}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
