#!/usr/bin/env python3
"""The game's autoplayer against the solver, level by level.

Plays each chosen level with the real game headless (--autoplay), once per
seed, and solves the same levels with tripile-levels; prints both win rates per
level, per kind and per block of 18 hard levels, and the largest gaps.

  tools/levels/agreement.py BUILD [--levels H-1..H-180,E-1..E-180] [--every N]
                            [--seeds 40] [--first-seed 70001] [--deals 1000]
                            [--solver-seed 424242] [--jobs 6] [--markdown FILE]
                            [--assets DIR]

BUILD is the build folder holding tripile and tripile-levels. --every N keeps
every Nth of the chosen levels. The game's seeds start far from any the
generator or the packaged tables use; the solver plays with the deals and seed
of the published table (docs/levels.md), so its rates are the published ones.
--assets names a game asset folder other than the build's (its LevelTab is solved).
--markdown FILE writes the tables, with the command, as the last section of FILE
("The game against the solver"), in place of the one an earlier run wrote there:
run it on docs/levels.md after `tripile-levels solve --markdown` remakes that.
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


def play(build, level, seed, assets):
    """One headless game by the autoplayer: True when won."""
    with tempfile.TemporaryDirectory() as data:
        command = [os.path.join(build, "tripile"), "--headless", "--scene", "MainGame1", "--diff", str(level[0]),
                   "--level", str(level[1]), "--seed", str(seed), "--autoplay", "--data", data]
        if assets:
            command += ["--assets", assets]
        out = subprocess.run(command, capture_output=True, text=True, timeout=600).stdout
    return "result: won" in out


def solve(build, levels, deals, seed, jobs, assets):
    """The solver's wins and deals per level."""
    command = [os.path.join(build, "tripile-levels"), "solve", "--player", "solver",
               "--level", ",".join(label(l) for l in levels), "--deals", str(deals),
               "--seed", str(seed), "--threads", str(jobs)]
    if assets:
        command += ["--dir", os.path.join(assets, "LevelTab")]
    out = subprocess.run(command, capture_output=True, text=True, check=True).stdout
    rows = {}
    for line in out.splitlines():
        m = re.match(r"([EH]-\d+)\s+\S+\s+(.+?)\s+tiles .* solver\s+(\d+)/(\d+)", line)
        if m:
            rows[m.group(1)] = (m.group(2).strip(), int(m.group(3)) / int(m.group(4)))
    return rows


HEADING = "## The game against the solver"


def section(args, levels, how, worst_group, worst_level, means, rows):
    """The measured tables, with the command that measured them."""
    command = " ".join(["tools/levels/agreement.py", "build"] + sys.argv[2:])
    lines = [HEADING, "",
             f"`{command}` plays {len(levels)} packaged levels with the game's own autoplayer, headless, through "
             f"real taps and the real camera, and sets its win rates against the solver's: {how}. Both see through "
             "the same sight model (above); the solver's rates are the ones the tables above publish.", "",
             f"Largest gap: {worst_group * 100:.1f} points for a kind or a block of 18, "
             f"{worst_level * 100:.1f} for a level.", "",
             "| Kind or block | Levels | Game | Solver | Gap |", "|---|---:|---:|---:|---:|"]
    lines += [f"| {name} | {n} | {g * 100:.1f}% | {s * 100:.1f}% | {(g - s) * 100:+.1f} |"
              for _, name, n, g, s in means]
    lines += ["", "| Level | Kind | Game | Solver | Gap |", "|---|---|---:|---:|---:|"]
    lines += [f"| {name} | {kind} | {g * 100:.1f}% | {s * 100:.1f}% | {(g - s) * 100:+.1f} |"
              for name, kind, g, s in rows]
    return "\n".join(lines) + "\n"


def write_section(path, text):
    """Puts the section at the end of the file, in place of the one an earlier run wrote."""
    old = ""
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    at = old.find("\n" + HEADING + "\n")
    kept = old[:at + 1] if at >= 0 else (old.rstrip("\n") + "\n\n" if old else "")
    with open(path, "w", encoding="utf-8") as f:
        f.write(kept + text)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--levels", default="H-1..H-180,E-1..E-180")
    parser.add_argument("--every", type=int, default=1)
    parser.add_argument("--seeds", type=int, default=40)
    parser.add_argument("--first-seed", type=int, default=70001)
    parser.add_argument("--deals", type=int, default=1000)
    parser.add_argument("--solver-seed", type=int, default=424242)
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--markdown")
    parser.add_argument("--assets")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    levels = level_list(args.levels)[::args.every]
    solver = solve(args.build, levels, args.deals, args.solver_seed, args.jobs, args.assets)
    seeds = range(args.first_seed, args.first_seed + args.seeds)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        games = {(l, s): pool.submit(play, args.build, l, s, args.assets) for l in levels for s in seeds}
        game = {l: sum(games[(l, s)].result() for s in seeds) / len(seeds) for l in levels}

    rows = []
    groups = {}
    for l in levels:
        kind, rate = solver[label(l)]
        rows.append((label(l), kind, game[l], rate))
        keys = [("kind", kind if l[0] else "easy")]
        if l[0]:
            keys.append(("block", f"H-{l[1] // 18 * 18 + 1}..{l[1] // 18 * 18 + 18}"))
        for key in keys:
            groups.setdefault(key, []).append((game[l], rate))
    means = [(what, name, len(pairs), sum(p[0] for p in pairs) / len(pairs), sum(p[1] for p in pairs) / len(pairs))
             for (what, name), pairs in groups.items()]
    worst_group = max(abs(g - s) for _, _, _, g, s in means)
    worst_level = max(abs(g - s) for _, _, g, s in rows)
    how = (f"the game's autoplayer over {args.seeds} seeds from {args.first_seed}, the solver over "
           f"{args.deals} deals with seed {args.solver_seed}")
    print(f"{'level':7} {'kind':14} {'game':>7} {'solver':>7} {'gap':>6}")
    for name, kind, g, s in rows:
        print(f"{name:7} {kind:14} {g * 100:6.1f}% {s * 100:6.1f}% {(g - s) * 100:+6.1f}")
    print(f"\nper kind and per block ({how}):")
    for what, name, n, g, s in means:
        print(f"{what:5} {name:16} {n:3} levels  game {g * 100:5.1f}%  solver {s * 100:5.1f}%  gap {(g - s) * 100:+5.1f}")
    print(f"\nlargest gap: {worst_group * 100:.1f} points for a kind or block, {worst_level * 100:.1f} for a level")
    if args.markdown:
        write_section(args.markdown, section(args, levels, how, worst_group, worst_level, means, rows))

if __name__ == "__main__":
    main()
