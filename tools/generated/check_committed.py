#!/usr/bin/env python3
"""Fails when a committed generated file is not what its generator writes now.

    python3 tools/generated/check_committed.py [TREE]

Reads TREE/tools/generated/committed_outputs.txt (TREE: the top of the source tree, by default
the one holding this script). Each generator runs from its own fresh copy of the folders the list
names, so it writes into the copy and never into the tree. Then every file it wrote must equal
the committed one, every file it wrote must be one its line lists, and every listed file must
still be written. Each fault is one line naming the file; the exit status is 1 when there is one.
"""
import fnmatch
import os
import shutil
import subprocess
import sys
import tempfile

LIST = os.path.join("tools", "generated", "committed_outputs.txt")
# Before the run every file of the copy gets this modification time, so a file the generator
# writes shows up even when it writes the same bytes.
UNTOUCHED = 1_000_000_000


class Entry:
    def __init__(self, where, generator, globs):
        self.where = where
        self.generator = generator
        self.take = [g for g in globs if not g.startswith("!")]
        self.drop = [g[1:] for g in globs if g.startswith("!")]

    def lists(self, rel):
        return any(fnmatch.fnmatchcase(rel, g) for g in self.take) and \
            not any(fnmatch.fnmatchcase(rel, g) for g in self.drop)


def read_list(tree):
    path = os.path.join(tree, LIST)
    entries, faults = [], []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            where = "%s:%d" % (LIST, n)
            generator, sep, rest = line.partition(":")
            globs = rest.split()
            if not sep or not generator.strip() or not any(not g.startswith("!") for g in globs):
                faults.append("%s: expected 'generator: output globs'" % where)
                continue
            generator = generator.strip()
            if not os.path.isfile(os.path.join(tree, generator)):
                faults.append("%s: no generator at %s" % (where, generator))
                continue
            entries.append(Entry(where, generator, globs))
    return entries, faults


def files_below(root, folders):
    out = {}
    for folder in folders:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            dirnames[:] = [d for d in dirnames if d != "__pycache__"]
            for name in filenames:
                full = os.path.join(dirpath, name)
                out[os.path.relpath(full, root).replace(os.sep, "/")] = full
    return out


def same_bytes(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()


def check(tree, entry, folders):
    faults = []
    committed = files_below(tree, folders)
    with tempfile.TemporaryDirectory(prefix="generated-check-") as copy:
        for folder in folders:
            shutil.copytree(os.path.join(tree, folder), os.path.join(copy, folder),
                            ignore=shutil.ignore_patterns("__pycache__"))
        for full in files_below(copy, folders).values():
            os.utime(full, (UNTOUCHED, UNTOUCHED))
        run = subprocess.run([sys.executable, "-B", os.path.join(copy, entry.generator)], cwd=copy,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            last = (run.stderr.strip().splitlines() or ["no message"])[-1]
            return ["%s: failed (exit %d): %s" % (entry.generator, run.returncode, last)]
        written = {rel for rel, full in files_below(copy, folders).items()
                   if rel not in committed or os.stat(full).st_mtime != UNTOUCHED}
        for rel in sorted(written):
            now = os.path.join(copy, rel)
            if rel not in committed:
                faults.append("%s: written by %s but not committed" % (rel, entry.generator))
            elif not same_bytes(committed[rel], now):
                faults.append("%s: differs from what %s writes now" % (rel, entry.generator))
            elif not entry.lists(rel):
                faults.append("%s: written by %s but not listed among its outputs (%s)" %
                              (rel, entry.generator, entry.where))
        for rel in sorted(r for r in committed if entry.lists(r) and r not in written):
            faults.append("%s: listed as an output of %s, which no longer writes it (%s)" %
                          (rel, entry.generator, entry.where))
    return faults


def main(argv):
    tree = os.path.abspath(argv[1] if len(argv) > 1 else
                           os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    entries, faults = read_list(tree)
    # Every generator sees the folders that any line names, so one writing into another
    # folder (tools/art into assets/) finds it as in the tree.
    folders = sorted({p.split("/")[0] for e in entries for p in [e.generator] + e.take + e.drop})
    for entry in entries:
        faults += check(tree, entry, folders)
    for f in faults:
        print("error: " + f)
    print("%d generators rerun; %d faults" % (len(entries), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
