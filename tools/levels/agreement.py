#!/usr/bin/env python3
"""The game's autoplayer against the solver, level by level.

Plays each chosen level with the real game headless (--autoplay), once per
seed, and solves the same levels with tripile-levels; prints both win rates per
level, per kind and per block of 18 hard levels, and the largest gaps.

  tools/levels/agreement.py BUILD [--levels H-1..H-180,E-1..E-180] [--every N]
                            [--seeds 40] [--first-seed 70001] [--deals 200] [--jobs 6]

BUILD is the build folder holding tripile and tripile-levels. --every N keeps
every Nth of the chosen levels. The seeds start far from any the generator or
the packaged tables use.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile


def level_list(choice):
    levels = []
    for part in choice.split(","):
        m = re.fullmatch(r"([EH])-(\d+)(?:\.\.[EH]-(\d+))?", part.strip())
        if not m:
            sys.exit("unknown level choice " + part)
        first = int(m.group(2))
        last = int(m.group(3) or first)
        levels += [(0 if m.group(1) == "E" else 1, n - 1) for n in range(first, last + 1)]
    return levels


def label(level):
    return ("H-" if level[0] else "E-") + str(level[1] + 1)


def play(build, level, seed):
    """One headless game by the autoplayer: True when won."""
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run([os.path.join(build, "tripile"), "--headless", "--scene", "MainGame1",
                              "--diff", str(level[0]), "--level", str(level[1]), "--seed", str(seed),
                              "--autoplay", "--data", data],
                             capture_output=True, text=True, timeout=600).stdout
    return "result: won" in out


def solve(build, levels, deals, seed, jobs):
    """The solver's wins and deals per level."""
    out = subprocess.run([os.path.join(build, "tripile-levels"), "solve", "--player", "solver",
                          "--level", ",".join(label(l) for l in levels), "--deals", str(deals),
                          "--seed", str(seed), "--threads", str(jobs)],
                         capture_output=True, text=True, check=True).stdout
    rows = {}
    for line in out.splitlines():
        m = re.match(r"([EH]-\d+)\s+\S+\s+(.+?)\s+tiles .* solver\s+(\d+)/(\d+)", line)
        if m:
            rows[m.group(1)] = (m.group(2).strip(), int(m.group(3)) / int(m.group(4)))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--levels", default="H-1..H-180,E-1..E-180")
    parser.add_argument("--every", type=int, default=1)
    parser.add_argument("--seeds", type=int, default=40)
    parser.add_argument("--first-seed", type=int, default=70001)
    parser.add_argument("--deals", type=int, default=200)
    parser.add_argument("--jobs", type=int, default=6)
    args = parser.parse_args()
    levels = level_list(args.levels)[::args.every]
    solver = solve(args.build, levels, args.deals, args.first_seed, args.jobs)
    seeds = range(args.first_seed, args.first_seed + args.seeds)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        games = {(l, s): pool.submit(play, args.build, l, s) for l in levels for s in seeds}
        game = {l: sum(games[(l, s)].result() for s in seeds) / len(seeds) for l in levels}

    print(f"{'level':7} {'kind':14} {'game':>7} {'solver':>7} {'gap':>6}")
    groups = {}
    for l in levels:
        kind, rate = solver[label(l)]
        gap = game[l] - rate
        print(f"{label(l):7} {kind:14} {game[l] * 100:6.1f}% {rate * 100:6.1f}% {gap * 100:+6.1f}")
        keys = [("kind", kind if l[0] else "easy")]
        if l[0]:
            keys.append(("block", f"H-{l[1] // 18 * 18 + 1}..{l[1] // 18 * 18 + 18}"))
        for key in keys:
            groups.setdefault(key, []).append((game[l], rate))
    print(f"\nper kind and per block ({args.seeds} seeds from {args.first_seed}, the solver {args.deals} deals):")
    worst_group = 0.0
    for (what, name), pairs in groups.items():
        g = sum(p[0] for p in pairs) / len(pairs)
        s = sum(p[1] for p in pairs) / len(pairs)
        worst_group = max(worst_group, abs(g - s))
        print(f"{what:5} {name:16} {len(pairs):3} levels  game {g * 100:5.1f}%  solver {s * 100:5.1f}%  gap {(g - s) * 100:+5.1f}")
    worst_level = max(abs(game[l] - solver[label(l)][1]) for l in levels)
    print(f"\nlargest gap: {worst_group * 100:.1f} points for a kind or block, {worst_level * 100:.1f} for a level")


if __name__ == "__main__":
    main()
