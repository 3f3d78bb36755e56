#!/usr/bin/env python3
"""Draws the balance lab's curves from an output folder of corvanta_lab.

  python3 tools/lab_curves.py OUT                 OUT/curves.png and OUT/curves.svg
  python3 tools/lab_curves.py A B --out OUT       two folders compared: A solid, B dashed

Three panels over the game time, one line per strategy: the soft cash of the location played (log
scale), the income per second there (log scale), and the lines owned there, with a triangle at
each prestige and a star at each location bought. The cash and the income are in the currency of
the location played, so they jump when a player moves on to the next location.
"""
import argparse
import csv
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

COLOURS = {"tapping": "#d9534f", "idle": "#5b8ff9", "managers": "#3aa76d"}
OTHER = ["#9b59b6", "#f0ad4e", "#555555"]


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def by_strategy(rows):
    out = {}
    for row in rows:
        out.setdefault(row["strategy"], []).append(row)
    return out


def colour(strategy, order):
    if strategy in COLOURS:
        return COLOURS[strategy]
    return OTHER[order % len(OTHER)]


def draw(axes, folder, style, label_suffix, scale):
    samples = by_strategy(read_csv(os.path.join(folder, "samples.csv")))
    milestones = by_strategy(read_csv(os.path.join(folder, "milestones.csv")))
    for order, (strategy, rows) in enumerate(sorted(samples.items())):
        c = colour(strategy, order)
        t = [float(r["time"]) / scale for r in rows]
        cash = [max(float(r["cash"]), 1e-3) for r in rows]
        income = [(float(r["time"]) / scale, float(r["incomePerSecond"])) for r in rows if float(r["incomePerSecond"]) > 0]
        lines = [int(r["lines"]) for r in rows]
        name = strategy + label_suffix
        axes[0].plot(t, cash, style, color=c, linewidth=1.2, label=name)
        if income:
            axes[1].plot([p[0] for p in income], [p[1] for p in income], style, color=c, linewidth=1.0, label=name)
        axes[2].step(t, lines, style, color=c, linewidth=1.2, where="post", label=name)
        for m in milestones.get(strategy, []):
            key = m["key"]
            at = float(m["time"]) / scale
            if ".prestige" in key:
                axes[2].plot([at], [30.5], marker="^", color=c, markersize=7, linestyle="none")
            elif key.startswith("location"):
                axes[2].plot([at], [31.5], marker="*", color=c, markersize=10, linestyle="none")


def assets_name(folder):
    """The design data a folder's runs played (the first line of its table), else the folder's name."""
    try:
        with open(os.path.join(folder, "table.txt"), encoding="utf-8") as f:
            first = f.readline()
        if first.startswith("assets "):
            return os.path.basename(first[len("assets "):].split(";")[0].strip().rstrip("/"))
    except OSError:
        pass
    return os.path.basename(os.path.abspath(folder))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folders", nargs="+", help="one output folder, or two to compare")
    parser.add_argument("--out", help="where the pictures go (default: the first folder)")
    args = parser.parse_args()
    if len(args.folders) > 2:
        parser.error("give one folder, or two to compare")
    out = args.out or args.folders[0]

    span = 0.0
    for folder in args.folders:
        for row in read_csv(os.path.join(folder, "samples.csv")):
            span = max(span, float(row["time"]))
    if span >= 2 * 86400:
        scale, unit = 86400.0, "days"
    elif span >= 2 * 3600:
        scale, unit = 3600.0, "hours"
    else:
        scale, unit = 60.0, "minutes"

    fig, axes = plt.subplots(3, 1, figsize=(11, 11), sharex=True, gridspec_kw={"height_ratios": [3, 3, 2]})
    draw(axes, args.folders[0], "-", " (A)" if len(args.folders) == 2 else "", scale)
    if len(args.folders) == 2:
        draw(axes, args.folders[1], "--", " (B)", scale)
    axes[0].set_yscale("log")
    axes[0].set_ylabel("soft cash of the location played")
    axes[1].set_yscale("log")
    axes[1].set_ylabel("income per second")
    axes[2].set_ylabel("lines owned (\u25b2 prestige, \u2605 location)")
    axes[2].set_ylim(0, 32.5)
    axes[2].set_xlabel("game time (%s)" % unit)
    for ax in axes:
        ax.grid(True, which="major", alpha=0.3)
    axes[0].legend(loc="upper left", fontsize=9)
    title = "Balance lab: " + " vs ".join(assets_name(f) for f in args.folders)
    fig.suptitle(title)
    fig.tight_layout()
    os.makedirs(out, exist_ok=True)
    for ext in ("png", "svg"):
        fig.savefig(os.path.join(out, "curves." + ext), dpi=110)
    return 0


if __name__ == "__main__":
    sys.exit(main())
