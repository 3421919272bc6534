// The levels page: what the players see, how the levels are made, what both players measured, and a row per level.
#include <cstdio>

#include "levels/human_player.h"
#include "levels/level_calibrator.h"
#include "levels/level_kind.h"
#include "levels/level_repeats.h"
#include "levels/level_schedule.h"
#include "levels/opening_framing.h"
#include "levels/shape_library.h"
#include "levels/sight_model.h"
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

void WriteSight(std::ostream& out) {
  out << "## What the players see\n\n"
         "**One sight model** (`src/levels/sight_model.*`) serves the solver, the human-like player, the checker "
         "and the game's own autoplayer. It sees as the play camera can, at a portrait phone's screen of 540 x 960: "
         "the camera orbits the lit pile's middle at the distance that frames it, from every "
      << 360 / SightModel::kYawSteps
      << " degrees round and at tilts within the rig's limits (-45 to 75 degrees; the model takes -40, -15, 10, "
      << static_cast<int>(OpeningView::kOpeningTilt)
      << ", 56 and 75). From such a pose a tap reaches a tile when the line from the camera to the middle of one "
         "of its faces turned to the camera lies inside the play area between the HUD and the tray and meets no "
         "other tile (the model fills the slivers between tiles, so what it lets a player tap a finger can). Poses "
         "that would stand the camera in tiles are none. A tap on a tile of another pile lights that pile, so "
         "those tiles count from the lit pile's poses at the usual tilt, and from the far end of the zoom, where "
         "the camera looks at the middle of the whole level and all of it shows. No tool sees from a pose the "
         "player cannot take; the game's autoplayer builds the same model from the board and plays what it "
         "says, through real taps from the real camera (the last section, \"The game against the solver\", "
         "sets its win rates against the solver's; `tools/levels/agreement.py` measures it and writes it in "
         "after this file is remade).\n\n"
         "**The solver** (`solve --player solver`) sees every pose round the lit pile at once: it counts copies "
         "of a face among all the lit pile's tiles a tap can reach, takes by the shared move policy (faces the "
         "tray holds first, then a triple in reach, then takes that keep the tray roomy), and when only a risky "
         "take is left it lights a later pile it can tap.\n\n"
         "**The human-like player** (`solve --player human`, `src/levels/human_player.*`) is what the levels "
         "are calibrated on. It sees one camera pose at a time, and counts copies of a face only among the tiles "
         "on screen there. It stands where it last took a tile; when that pose shows nothing good (no triple "
         "on screen and none the tray completes) it turns to the nearest poses first, in orbit and tilt, and "
         "zooms all the way out last; failing a good take anywhere it makes the nearest take that keeps the "
         "tray roomy, then lights another pile it sees, then makes the nearest forced take. It misreads "
      << static_cast<int>(HumanPlayer::kMisreadShare * 100)
      << " % of its takes (it takes another takeable tile on screen instead) and takes a misread back with the "
         "level's "
      << HumanPlayer::kUndosPerLevel
      << " undos while it has them and the tile has not matched. It uses no hints and no reshuffles.\n\n";
}

void WriteMaking(std::ostream& out) {
  out << "## How the levels are made\n\n"
         "`tripile-levels generate --seed 1` builds every level from the shape library (pyramids and step "
         "pyramids, towers, walls, crosses, rings, arches, hearts, stars, spheres, diamonds, donuts, cones, "
         "stairs, frames, letters, animals and objects in voxel-art style, and "
      << ShapeLibrary::FigureKinds().size()
      << " small figures). It plays every candidate with the human-like player, on games of its own rather "
         "than the ones below, and keeps the one nearest the level's aim; the same seed always writes the same "
         "files.\n\n"
         "**Easy levels** are open piles of at most 240 tiles: one small pile up to E-36, then two to five "
         "piles of different shapes, the lead pile in front and the others in an arc behind it. From two piles "
         "on, the last is a crate in a box whose walls rise with the level's aim, and more of the piles are "
         "solid; the hardest weave a share of the crate's and the box's tiles across the two. They are always "
         "won over the first twenty levels, then a little less often: the aim falls to "
      << Percent(LevelCalibrator::Target(0, 179))
      << " at E-180. An easy candidate about to be picked plays a second set of games of its own, and the "
         "lower of its two rates counts; designs that measure under "
      << Percent(LevelCalibrator::kEasyLeast)
      << " (two points above the floor of 92%, as 1000 games wander a point or more either way) are a last "
         "resort.\n\n"
         "**Hard levels** are structures of six kinds, dealt in shuffled rounds so that each kind has 30 levels "
         "and no two neighbours share a kind; a small figure stands at each one's foot, the pile the level opens "
         "on, the structure rising behind it, and no figure leads again within "
      << LevelSchedule::kFigureGap << " levels. The kinds build their structures differently:\n\n";
  for (LevelKind kind : LevelKinds::Hard())
    out << "- **" << LevelKinds::Name(kind) << "**: " << LevelKinds::Source(kind) << ".\n";
  out << "\nA player left free picks the piles that show and clears the covers first, which leaves every "
         "hidden pile open in the end; so the severity that the calibrator searches per level (wall height and "
         "windows, panel cover, tower height, shaft depth, the trays' setback and lips, the bores' reach) also "
         "weaves a share of the structure's tiles across its piles, each woven tile going to the pile its "
         "diagonal picks, so that no pile clears without the others. The aim falls from "
      << Percent(LevelCalibrator::Target(1, 0)) << " at H-1 to " << Percent(LevelCalibrator::Target(1, 179))
      << " at H-180.\n\n"
         "**No repeats.** No two levels hold the same piles in the same places, no two easy levels within "
      << LevelRepeats::kEasyGap << " of each other the same whole set of piles, and the hard levels lead with at "
         "least "
      << LevelRepeats::kLeastFigures
      << " figures; the generator designs a repeating level anew, and `tripile-levels check` counts them.\n\n"
         "**The opening view.** When a level opens, the play screen frames the first pile with tiles "
         "(`src/levels/opening_view.*`): the camera, with a vertical field of view of "
      << Fixed(OpeningView::kFieldOfView) << " degrees, looks at the pile's middle from "
      << Fixed(OpeningView::kOpeningDistance) << " units, tilted " << Fixed(OpeningView::kOpeningTilt)
      << " degrees down, and turns, tilts or backs out (to " << Fixed(OpeningView::kFarthestDistance)
      << " units at most) only when that does not show the pile whole between the tray and the buttons' "
         "captions with no other pile hiding it. Every level keeps that rule on a phone's screen of 540 x 960 "
         "and a tall phone's of 1125 x 2436, judged by the same code; the generator keeps to it, and "
         "`tripile-levels check` reports any level that does not. A hard level first shows its whole structure "
         "from the far end of the zoom while the tiles fly in, and settles on the figure; the first level of "
         "each kind opens with a one-line tip.\n\n";
}

}  // namespace

void SolveReport::WriteMarkdown(std::ostream& out, int deals, unsigned long long seed) const {
  out << "# Levels\n\n"
         "The 360 packaged levels as `tripile-levels solve --player both --deals "
      << deals << " --seed " << seed << "` measures them: every level played " << deals
      << " times by the solver and " << deals
      << " times by the human-like player, each game with a fresh deal from the game's own dealing (both players "
         "get the same deals). The targets and the summary below are the human-like player's; the tables give "
         "both rates with their deal counts.\n\n"
         "![A few shapes of the library from above and from the side, then one level of each kind "
         "(easy piles and the six hard kinds)](levels-shapes.png)\n\n";
  WriteSight(out);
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
        << "\n\n| Level | Name | Kind | Lead | Tiles | Shapes | In reach at start | Switches | Solver | Deals | Human | "
           "Deals |\n"
        << "|---|---|---|---|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const LevelRow& r : Of(difficulty)) {
      const SolveResult& m = r.measured();
      out << "| " << TableName::Label(r.difficulty, r.level) << " | " << r.name << " | " << r.kind << " | " << r.lead << " | "
          << m.tiles << " | " << m.shapes << " | " << m.inReach << " | " << Fixed(m.switchesPerGame());
      for (const SolveResult* played : {&r.solver, &r.human})
        out << " | " << (played->deals > 0 ? Percent(played->winRate()) : "-") << " | " << played->deals;
      out << " |\n";
    }
  }
}

}  // namespace levels
