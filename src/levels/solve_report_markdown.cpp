// The levels page: how the levels are made, what the solver measured, and a row per level.
#include <cstdio>

#include "levels/level_calibrator.h"
#include "levels/level_kind.h"
#include "levels/opening_framing.h"
#include "levels/solve_report.h"
#include "levels/table_name.h"

namespace levels {

namespace {

std::string Percent(double rate) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.1f%%", rate * 100.0);
  return buf;
}

std::string Fixed(double value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.1f", value);
  return buf;
}

void WriteMaking(std::ostream& out) {
  out << "## How the levels are made\n\n"
         "`tripile-levels generate --seed 1` builds every level from the shape library (pyramids and step "
         "pyramids, towers, walls, crosses, rings, arches, hearts, stars, spheres, diamonds, donuts, cones, "
         "stairs, frames, letters, animals and objects in voxel-art style, and small figures). It plays every "
         "candidate with the solver, on games of its own rather than the ones below, and keeps the one nearest "
         "the level's aim.\n\n"
         "**Easy levels** are open piles: one small pile up to E-36, then two to five piles of different shapes, "
         "the lead pile in front and the others in an arc behind it. From two piles on, the last is a crate in a "
         "box whose walls rise with the level's aim, and more of the piles are solid. They are always won over "
         "the first twenty levels, then a little less often: the aim falls to "
      << Percent(LevelCalibrator::Target(0, 179))
      << " at E-180, high enough that 100 games of every level still show 95 % or more.\n\n"
         "**Hard levels** are structures of six kinds, dealt in shuffled rounds so that each kind has 30 levels "
         "and no two neighbours share a kind; a small figure stands at each one's foot, a different one from "
         "its neighbours', which is the pile the level opens on, the structure rising behind it. The kinds hide their tiles in different ways, and "
         "the solver's measures differ with them (table below):\n\n";
  for (LevelKind kind : LevelKinds::Hard())
    out << "- **" << LevelKinds::Name(kind) << "**: " << LevelKinds::Source(kind) << ".\n";
  out << "\nEach kind's severity (wall height and windows, panel cover, tower height, shaft depth, the trays' "
         "setback and lips, the bores' reach) is searched per level for an aim that falls from "
      << Percent(LevelCalibrator::Target(1, 0)) << " at H-1 to " << Percent(LevelCalibrator::Target(1, 179))
      << " at H-180.\n\n"
         "**The opening view.** When a level opens, the play screen frames the first pile with tiles "
         "(`src/levels/opening_view.*`): the camera, with a vertical field of view of "
      << Fixed(OpeningView::kFieldOfView) << " degrees, looks at the pile's middle from "
      << Fixed(OpeningView::kOpeningDistance) << " units, tilted " << Fixed(OpeningView::kOpeningTilt)
      << " degrees down, and turns, tilts or backs out (to " << Fixed(OpeningView::kFarthestDistance)
      << " units at most) only when that does not show the pile whole between the tray and the buttons' "
         "captions with no other pile hiding it. Every level keeps that rule on a phone's screen of 540 x 960 "
         "and a tall phone's of 1125 x 2436, judged by the same code; the generator keeps to it (and wants "
         "an easy level's lead pile to fit from the front without backing out), and `tripile-levels check` "
         "reports any level that does not.\n\n";
}

}  // namespace

void SolveReport::WriteMarkdown(std::ostream& out, int deals, unsigned long long seed) const {
  out << "# Levels\n\n"
         "The 360 packaged levels as `tripile-levels solve --deals "
      << deals << " --seed " << seed << "` measures them: every level played " << deals
      << " times, each with a fresh deal from the game's own dealing, by the shared autoplay policy. The "
         "policy sees only the faces of the active shape's tiles that the orbit camera can see, takes only "
         "tiles a tap can reach first, and keeps the tray by the board's rules.\n\n"
         "![A few shapes of the library from above and from the side, then one level of each kind "
         "(easy piles and the six hard kinds)](levels-shapes.png)\n\n";
  WriteMaking(out);
  out << "## Summary\n\n```\n";
  PrintSummary(out);
  out << "```\n\n## Hard block means\n\n| Block | Levels | Mean win rate |\n|---|---|---:|\n";
  const std::vector<double> blocks = BlockMeans();
  for (std::size_t b = 0; b < blocks.size(); ++b)
    out << "| " << b + 1 << " | H-" << b * kBlock + 1 << " to H-" << (b + 1) * kBlock << " | " << Percent(blocks[b])
        << " |\n";
  out << "\n## Kinds\n\nMeans over each kind's hard levels: the share of tiles a tap can reach at the start, the "
         "policy's shape switches per game, and how many tray slots are filled, on average, when it takes a "
         "tile.\n\n| Kind | Levels | Mean win rate | In reach at start | Switches per game | Tray load |\n"
         "|---|---:|---:|---:|---:|---:|\n";
  for (const KindRow& k : Kinds())
    out << "| " << k.kind << " | " << k.levels << " | " << Percent(k.winRate) << " | " << Percent(k.reachAtStart)
        << " | " << Fixed(k.switches) << " | " << Fixed(k.trayLoad) << " |\n";
  for (int difficulty = 0; difficulty < 2; ++difficulty) {
    out << "\n## " << (difficulty == 0 ? "Easy" : "Hard")
        << "\n\n| Level | Name | Kind | Lead | Tiles | Shapes | In reach at start | Switches | Win rate |\n"
        << "|---|---|---|---|---:|---:|---:|---:|---:|\n";
    for (const LevelRow& r : Of(difficulty))
      out << "| " << TableName::Label(r.difficulty, r.level) << " | " << r.name << " | " << r.kind << " | " << r.lead << " | "
          << r.result.tiles << " | " << r.result.shapes << " | " << r.result.inReach << " | "
          << Fixed(r.result.switchesPerGame()) << " | " << Percent(r.result.winRate()) << " |\n";
  }
}

}  // namespace levels
