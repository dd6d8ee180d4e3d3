#!/usr/bin/env python3
"""Finds each level's hit-point scales (the "hp" of its entry in tools/content/campaign.json) that
put its three modes on the campaign's curve, by playing it with the bot.

    python3 tools/content/tune_levels.py [--seeds 1-20,101-120] [--jobs 6] [--rounds 8] [--write] LEVEL ...

For each level it plays all three modes on the seeds (keltrovia-bot --campaign, one level in a
private copy of the build's assets, so several levels are tuned at once, one a job) and moves
each mode's scale towards its aim, on a log scale, from the margins it measured: the bisection of
a slope that only rises (more hit points, more of the coins needed). The aims:
  - Normal from 0.35 at level 4 to NORMAL_LAST at the last level, in a straight line;
  - Hard GAP above Normal's aim, Nightmate GAP above Hard's (never above NIGHTMATE_TOP);
  - every mode won at full budget in at least WIN_SHARE of the seeds of every five-seed group
    run, or the scale comes down whatever its margin.
It prints every trial, and with --write puts the best scales into campaign.json and rewrites
the levels (make_levels.py). The balance table itself is `make balance`'s (docs/balance.md).
Run it after the release build (make release); the bot is build/release/bin/keltrovia-bot.
"""
import argparse
import concurrent.futures
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CAMPAIGN = os.path.join(ROOT, "tools", "content", "campaign.json")
MODES = ("Normal", "Hard", "Nightmate")

FIRST, NORMAL_FIRST, NORMAL_LAST = 4, 0.35, 0.73
GAP, MAX_GAP, NIGHTMATE_TOP = 0.10, 0.25, 0.90
TOLERANCE = 0.03          # a margin this near its aim is met
WIN_SHARE = 0.875         # of the seeds, at full budget: headroom over the claim's 80 %
SLOPE = 0.9               # margin per unit of log scale, until two trials say better
LOST = 1.1                # the margin of a group not won even at full budget


def aims(level, last, spread=0.0):
    """Each mode's margin to aim at; the modes lie apart by GAP, or by more than the seeds move the
    margins (`spread`, the largest measured) where the curve leaves room."""
    t = min(1.0, max(0.0, (level - FIRST) / float(last - FIRST)))
    normal = NORMAL_FIRST + (NORMAL_LAST - NORMAL_FIRST) * t
    gap = max(GAP, min(MAX_GAP, spread + TOLERANCE + 0.02))
    gap = max(GAP, min(gap, (NIGHTMATE_TOP - normal) / 2))
    return {"Normal": normal, "Hard": normal + gap, "Nightmate": min(NIGHTMATE_TOP, normal + 2 * gap)}


def private_assets(build_assets, level, work):
    """A copy of the build's assets that shares every file but the level's own template."""
    root = os.path.join(work, "assets_%d" % level)
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(os.path.join(root, "Levels"))
    for name in os.listdir(build_assets):
        if name != "Levels":
            os.symlink(os.path.join(build_assets, name), os.path.join(root, name))
    levels = os.path.join(build_assets, "Levels")
    for name in os.listdir(levels):
        if name != "LEVEL_%d.json" % level:
            os.symlink(os.path.join(levels, name), os.path.join(root, "Levels", name))
    return root


ROW = re.compile(r"^\|\s*(\d+)\s*\|\s*(\w+)\s*\|\s*(\d+)/(\d+)\s*\|[^|]*\|[^|]*\|\s*([\d.]+|none|-)\s*\|\s*([\d.]+|-)\s*\|")


def play(bot, assets, level, seeds):
    """{mode: (wins, games, margin, spread)} from one campaign run of the level."""
    cmd = [bot, "--campaign", "--levels", str(level), "--seeds", seeds, "--upgrades", "progress", "--jobs", "1",
           "--assets", assets]
    p = subprocess.run(cmd, capture_output=True, text=True)
    if p.returncode not in (0, 1):
        sys.exit("tune_levels.py: %s failed (%d): %s" % (" ".join(cmd), p.returncode, p.stderr.strip()))
    rows = {}
    for line in p.stdout.splitlines():
        m = ROW.match(line)
        if m and int(m.group(1)) == level:
            margin = LOST if m.group(5) in ("none", "-") else float(m.group(5))
            spread = 0.0 if m.group(6) == "-" else float(m.group(6))
            rows[m.group(2)] = (int(m.group(3)), int(m.group(4)), margin, spread)
    if set(rows) != set(MODES):
        sys.exit("tune_levels.py: level %d: the bot's table has no row for every mode:\n%s" % (level, p.stdout))
    return rows


def measure(bot, assets, template, level, scales, seed_sets):
    tree = json.loads(json.dumps(template))
    fields = next(c["fields"] for c in tree["components"] if c["type"] == "TheLevel")
    for mode in MODES:
        fields["fHpScale" + mode] = scales[mode]
    with open(os.path.join(assets, "Levels", "LEVEL_%d.json" % level), "w") as f:
        json.dump(tree, f)
    runs = [play(bot, assets, level, s) for s in seed_sets]
    out = {}
    for mode in MODES:
        rs = [r[mode] for r in runs]
        worst_wins = min(w / float(g) for w, g, _, _ in rs)
        out[mode] = {"margin": sum(r[2] for r in rs) / len(rs), "spread": max(r[3] for r in rs),
                     "wins": worst_wins, "runs": rs}
    return out


def next_scale(history, aim):
    """The next log scale for one mode, from its trials [(log scale, effective margin)]."""
    below = [h for h in history if h[1] < aim]
    above = [h for h in history if h[1] >= aim]
    if below and above:
        lo, hi = max(below), min(above)
        if hi[0] > lo[0]:
            if hi[1] - lo[1] < 1e-6:
                return (lo[0] + hi[0]) / 2
            x = lo[0] + (aim - lo[1]) * (hi[0] - lo[0]) / (hi[1] - lo[1])
            # Stay inside the bracket, away from its ends: margins come in steps.
            return min(max(x, lo[0] + 0.2 * (hi[0] - lo[0])), hi[0] - 0.2 * (hi[0] - lo[0]))
    x, m = history[-1]
    slope = SLOPE
    if len(history) >= 2:
        (x0, m0), (x1, m1) = sorted(history[-2:])
        if x1 - x0 > 1e-6 and m1 > m0:
            slope = min(1.5, max(0.15, (m1 - m0) / (x1 - x0)))
    step = max(-0.6, min(0.6, (aim - m) / slope))
    return x + step


def effective(result, aim):
    """A margin with too few wins counts as too hard, whatever it says."""
    return result["margin"] if result["wins"] >= WIN_SHARE else max(result["margin"], aim + 2 * TOLERANCE)


def tune(bot, build_assets, work, level, last, start, seed_sets, rounds, log):
    assets = private_assets(build_assets, level, work)
    with open(os.path.join(ROOT, "assets", "Levels", "LEVEL_%d.json" % level)) as f:
        template = json.load(f)
    aim = aims(level, last)
    scales = dict(start)
    spread = 0.0
    history = {m: [] for m in MODES}
    trials = {m: [] for m in MODES}
    for r in range(rounds):
        res = measure(bot, assets, template, level, scales, seed_sets)
        # The spreads of the modes near their aims say how far apart the modes must lie.
        spread = max([spread] + [res[m]["spread"] for m in MODES if abs(res[m]["margin"] - aim[m]) < 0.1])
        aim = aims(level, last, spread)
        done = True
        for mode in MODES:
            e = effective(res[mode], aim[mode])
            history[mode].append((math.log(scales[mode]), e))
            trials[mode].append((scales[mode], res[mode]))
            if abs(e - aim[mode]) > TOLERANCE or res[mode]["wins"] < WIN_SHARE:
                done = False
        log("level %d round %d: %s" % (level, r + 1, "  ".join(
            "%s x%.3f margin %.2f (aim %.2f) spread %.2f wins %.0f%%" % (
                m, scales[m], res[m]["margin"], aim[m], res[m]["spread"], 100 * res[m]["wins"]) for m in MODES)))
        if done:
            break
        for mode in MODES:
            if abs(history[mode][-1][1] - aim[mode]) > TOLERANCE or res[mode]["wins"] < WIN_SHARE:
                scales[mode] = round(math.exp(min(math.log(10), max(math.log(0.1), next_scale(history[mode], aim[mode])))), 3)
    shutil.rmtree(assets, ignore_errors=True)
    # The trial nearest the last aims, a lost one only where nothing else was tried.
    best = {m: min(trials[m], key=lambda t: abs(effective(t[1], aim[m]) - aim[m]) + (t[1]["wins"] < WIN_SHARE))
            for m in MODES}
    return level, {m: best[m][0] for m in MODES}, {m: best[m][1] for m in MODES}


def current_scales(levels):
    with open(CAMPAIGN) as f:
        data = json.load(f)
    out = {}
    for lv in data["levels"]:
        out[lv["level"]] = dict(zip(MODES, lv.get("hp", [1, 1, 1])))
    return out, len(data["levels"])


def write_scales(found):
    """Puts each level's "hp" into campaign.json, keeping the file's own layout."""
    with open(CAMPAIGN) as f:
        text = f.read()
    for level, scales in found.items():
        start = re.search(r'\n   "level": %d,\n' % level, text)
        end = text.find("\n  }", start.end())
        entry = text[start.end():end]
        line = '   "hp": [%s],' % ", ".join("%g" % scales[m] for m in MODES)
        if re.search(r'\n   "hp": \[[^\]]*\],', "\n" + entry):
            entry = re.sub(r'(^|\n)   "hp": \[[^\]]*\],', lambda m: m.group(1) + line, entry, count=1)
        else:
            entry = re.sub(r'(   "purse": \d+,)', lambda m: m.group(1) + "\n" + line, entry, count=1)
        text = text[:start.end()] + entry + text[end:]
    with open(CAMPAIGN, "w") as f:
        f.write(text)
    subprocess.run([sys.executable, os.path.join(ROOT, "tools", "content", "make_levels.py")], check=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("levels", nargs="+", type=int)
    ap.add_argument("--bot", default=os.path.join(ROOT, "build", "release", "bin", "keltrovia-bot"))
    ap.add_argument("--assets", default=os.path.join(ROOT, "build", "release", "assets"))
    ap.add_argument("--seeds", default="1-20,101-120", help="seed ranges (whole groups of five), comma-separated")
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--rounds", type=int, default=8)
    ap.add_argument("--write", action="store_true", help="put the scales found into campaign.json")
    a = ap.parse_args()
    start, last = current_scales(a.levels)
    seed_sets = a.seeds.split(",")
    work = tempfile.mkdtemp(prefix="tune_levels_")
    found = {}
    try:
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            futures = [pool.submit(tune, a.bot, a.assets, work, n, last, start[n], seed_sets, a.rounds,
                                   lambda s: print(s, flush=True)) for n in a.levels]
            for fu in concurrent.futures.as_completed(futures):
                level, scales, res = fu.result()
                found[level] = scales
                print("level %d: hp %s  %s" % (level, [scales[m] for m in MODES], "  ".join(
                    "%s %.2f/%.2f %.0f%%" % (m, res[m]["margin"], res[m]["spread"], 100 * res[m]["wins"]) for m in MODES)),
                    flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if a.write:
        write_scales(found)


if __name__ == "__main__":
    main()
