// The first level of each kind opens with a one-line tip, in the game's language;
// other levels open with none.
#include "game_fixture.h"
#include "menus/game_settings.h"

namespace playtest {
namespace {

using LevelTip = GameFixture;

constexpr const char* kMessage = "UiPanel/MenuPanel/Canvas/TextMessage";

// E-1 as the test level's two piles, its shape text naming a tip (or none).
void RegisterLevelWithTip(eng::Engine& engine, const std::string& tip) {
  RegisterTestLevel(engine);
  const std::string path = "LevelTab/MjE_shape/" + TableName::LevelName(0, 0) + "_shape";
  const std::string text = engine.resources().text(path)->text;
  engine.resources().addText(path, "// kind: piles\n" + (tip.empty() ? "" : "// tip: " + tip + "\n") + text);
}

TEST_F(LevelTip, TheFirstLevelOfAKindShowsItsTipInTheGamesLanguageWhenPlayOpens) {
  struct Case {
    const char* tip;
    const char* language;
    const char* shown;
  } cases[] = {
      {"wells", "English", "Look down the shafts from above"},
      {"offset slabs", "English", "Turn the pile over: slabs hide tiles underneath"},
      {"offset slabs", "ChineseTraditional", "把堆轉過來看：板子下面藏著方塊"},
      {"offset slabs", "ChineseSimplified", "把堆转过来看：板子下面藏着方块"},
      {"", "English", ""},
      {"no such kind", "English", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tip) + " " + c.language);
    ResetAllStatics();
    CreateEngine(nullptr, c.language);
    GameSettings::ApplyLanguage(*engine, GameSettings::SystemTextLanguage(c.language));  // as the start does
    RegisterLevelWithTip(*engine, c.tip);
    OpenLevel();
    RunToPlay();
    EXPECT_EQ(TextOf(kMessage), c.shown);
    Frames(60 * 7);
    EXPECT_EQ(TextOf(kMessage), "") << "the tip goes after a while";
  }
}

}  // namespace
}  // namespace playtest
