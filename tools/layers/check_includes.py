#!/usr/bin/env python3
"""Fails when a game file includes a header of a layer above its own.

The layers, lowest first: platform, core, services, battle, battle/hud, screens, app. A file may
include its own layer or a lower one; tests/, bench/ and tools/ may include anything. The battle's
HUD (battle/hud: the overlay, boards, previews, keys, end-of-battle popups) sits on the simulation
(the rest of battle/), which reaches it only through the interfaces of battle/battle_links.h. An include is
found as the compiler finds it: beside the including file, else from the tree's root
("core/the_data_manager.h"). Usage: check_includes.py [ROOT]  (default: the tree this script is in).
"""
import pathlib
import re
import sys

LAYERS = ["platform", "core", "services", "battle", "battle/hud", "screens", "app"]
RANK = {name: i for i, name in enumerate(LAYERS)}
SOURCES = {".h", ".hpp", ".cpp", ".cc", ".inl"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of_parts(parts):
    """The layer of a path given as its parts from the root: the longest layer folder it lies
    in (battle/hud/x.h is in battle/hud, battle/x.h in battle), or None outside them."""
    for depth in range(len(parts) - 1, 0, -1):
        folder = "/".join(parts[:depth])
        if folder in RANK:
            return folder
    return None


def layer_of(root, path):
    """The layer a path under root belongs to, or None outside the game folders."""
    try:
        parts = path.resolve().relative_to(root.resolve()).parts
    except ValueError:
        return None
    return layer_of_parts(parts)


def target_of(root, source, included):
    """The layer of an included header, found as the compiler finds it: beside the including
    file first, else from the tree's root."""
    beside = source.parent / included
    if beside.exists():
        return layer_of(root, beside)
    return layer_of_parts(tuple(included.split("/")))


def check(root):
    faults = []
    for top in [name for name in LAYERS if "/" not in name]:
        folder = root / top
        if not folder.is_dir():
            continue
        for source in sorted(folder.rglob("*")):
            if source.suffix not in SOURCES or not source.is_file():
                continue
            layer = layer_of(root, source)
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
    if not any((root / layer).is_dir() for layer in LAYERS if "/" not in layer):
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
