// Every screen of the game laid out for phone, tablet-sized and landscape
// windows: each control that shows lies inside the window, is a comfortable
// touch (about 48 pixels on its shorter side), and stands apart from the
// others on its layer; every text shows inside the window at a readable size.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/frame_stepping.h"
#include "ads/consent_dialog.h"
#include "ads/house_ad_card.h"
#include "ads/house_promotion.h"
#include "ads/start_script.h"
#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "menus/level_challenge_script.h"
#include "menus/menu_script.h"
#include "menus/settings_page.h"
#include "menus/stats_page.h"
#include "play/first_play_guide.h"
#include "play/play_script.h"
#include "play/test_level.h"
#include "play/play_fixture.h"

namespace layouttest {
namespace {

using eng::Vec2;
using eng::Vec4;

constexpr float kLeast = eng::UiFrame::kTouchPixels - 0.5f;
constexpr float kReadable = 9.0f;  // pixels of a text's size

struct Screen {
  const char* name;
  Vec2 size;
};
const Screen kScreens[] = {{"Phone360x640", {360.0f, 640.0f}},   {"Phone540x960", {540.0f, 960.0f}},
                           {"Phone1080x1920", {1080.0f, 1920.0f}}, {"Landscape900x600", {900.0f, 600.0f}},
                           {"Landscape1920x1080", {1920.0f, 1080.0f}}};

class Layouts : public testkit::FrameStepping {
 public:
  void SetUp() override { playtest::ResetAllStatics(); }
  void TearDown() override {
    engine.reset();
    playtest::ResetAllStatics();
  }

  void Start(Vec2 screen) {
    engine = playtest::MakeEngine(screen);
    engine->setNow([] { return eng::LocalDateTime{2026, 3, 4, 10, 20, 30}; });
    RegisterGame(*engine);
    playtest::RegisterTestLevel(*engine);
  }
  void Open(const std::string& scene) {
    engine->loadScene(scene);
    Frames(2);
  }
  // A press and release in the middle of the control at `path`.
  void Tap(const std::string& path) {
    eng::GameObject* object = engine->find(path);
    ASSERT_NE(object, nullptr) << path;
    const Vec4 r = object->getComponent<eng::UiRect>()->screenRect();
    auto& input = static_cast<eng::ScriptedInput&>(engine->inputSource());
    input.tap({r.x + r.z * 0.5f, r.y + r.w * 0.5f});
    Frames(3);
  }
  void StoreSlot(int slot, int level) {
    eng::IPrefs& prefs = engine->prefs();
    const std::string s = std::to_string(slot);
    prefs.setInt("RecordDateYY" + s, 2026);
    for (const char* key : {"RecordDateMM", "RecordDateDD", "RecordTimeHH", "RecordTimeMM", "RecordTimeSS"})
      prefs.setInt(key + s, 1 + slot);
    prefs.setInt("RecordSelDiff" + s, 0);
    prefs.setInt("RecordSelLevel" + s, level);
  }
  PlayScript& Play() { return *engine->scene().findAll<PlayScript>().front(); }
  // A play scene on a level, run until play has begun.
  void OpenLevel(int level) {
    MenuScript::SelDiff = 0;
    MenuScript::SelLevelB = level;
    Open("MainGame");
    for (int i = 0; i < 1200 && !(Play().RunStep == 2102 && Play().BusyTime <= 0.0f); ++i) Frames(1);
    ASSERT_EQ(Play().RunStep, 2102);
  }

  // The controls under `roots` that show and take taps, and the texts that show.
  void Check(const std::string& view, const std::vector<std::string>& roots) {
    const Vec2 screen = engine->screenSize();
    std::vector<std::pair<std::string, Vec4>> controls;
    int texts = 0;
    for (const std::string& root : roots) {
      eng::GameObject* object = engine->find(root);
      ASSERT_NE(object, nullptr) << view << ": " << root;
      object->visit([&](eng::GameObject& o) {
        if (!o.activeInHierarchy()) return;
        const auto* rect = o.getComponent<eng::UiRect>();
        if (!rect) return;
        const Vec4 r = rect->screenRect();
        const auto* button = o.getComponent<eng::UiButton>();
        if ((button && button->enabled() && button->interactable) || o.getComponent<eng::UiSlider>())
          controls.push_back({o.name(), r});
        const auto* text = o.getComponent<eng::UiText>();
        if (text && !text->text.empty()) {
          ++texts;
          const float pixels = text->fontSize * o.lossyScale().y;
          EXPECT_GE(pixels, kReadable) << view << ": " << o.name() << " \"" << text->text << "\" too small";
          const Vec2 at(o.position());
          EXPECT_TRUE(at.x > 0.0f && at.x < screen.x && at.y > 0.0f && at.y < screen.y)
              << view << ": " << o.name() << " \"" << text->text << "\" off the window at " << at.x << " " << at.y;
        }
      });
    }
    EXPECT_GT(controls.size() + texts, 0u) << view << ": nothing checked";
    for (size_t i = 0; i < controls.size(); ++i) {
      const auto& [name, r] = controls[i];
      EXPECT_GE(r.x, -0.5f) << view << ": " << name << " off the left edge";
      EXPECT_GE(r.y, -0.5f) << view << ": " << name << " off the bottom";
      EXPECT_LE(r.x + r.z, screen.x + 0.5f) << view << ": " << name << " off the right edge";
      EXPECT_LE(r.y + r.w, screen.y + 0.5f) << view << ": " << name << " off the top";
      EXPECT_GE(std::min(r.z, r.w), kLeast) << view << ": " << name << " is " << r.z << " x " << r.w;
      for (size_t j = i + 1; j < controls.size(); ++j) {
        const Vec4 s = controls[j].second;
        const float w = std::min(r.x + r.z, s.x + s.z) - std::max(r.x, s.x);
        const float h = std::min(r.y + r.w, s.y + s.w) - std::max(r.y, s.y);
        EXPECT_FALSE(w > 1.0f && h > 1.0f) << view << ": " << name << " overlaps " << controls[j].first;
      }
    }
  }

};

// One screen of the game, opened the way a player reaches it, and the layers it checks.
struct View {
  const char* name;
  std::function<void(Layouts&)> open;
  std::vector<std::string> roots;
};

const std::vector<View>& Views() {
  static const std::vector<View> views = {
      {"Start", [](Layouts& t) { t.Open("Start"); }, {"StartGroup/Canvas"}},
      {"Menu",
       [](Layouts& t) {
         t.StoreSlot(0, 3);
         StartScript::PrivacyButtonFlag = true;
         t.Open("Menu");
       },
       {"MenuGroup/Canvas"}},
      {"Help",
       [](Layouts& t) {
         t.Open("Menu");
         t.Tap("MenuGroup/Canvas/PbHelp");
       },
       {"MenuGroup/Canvas/HelpImage"}},
      {"SavedGames",
       [](Layouts& t) {
         for (int slot = 0; slot < 5; ++slot) t.StoreSlot(slot, 10 + slot);
         t.Open("Menu");
         t.Tap("MenuGroup/Canvas/PbContinue");
       },
       {"MenuGroup/Canvas/Progress"}},
      {"Settings",
       [](Layouts& t) {
         StartScript::PrivacyButtonFlag = true;
         t.Open("Menu");
         t.Tap("MenuGroup/Canvas/PbSettings");
       },
       {"MenuGroup/Settings/Canvas"}},
      {"SettingsInChinese",
       [](Layouts& t) {
         StartScript::LangZhFlag = true;
         StartScript::PrivacyButtonFlag = true;
         t.Open("Menu");
         t.Tap("MenuGroup/Canvas/PbSettings");
       },
       {"MenuGroup/Settings/Canvas"}},
      {"Daily",
       [](Layouts& t) {
         t.engine->prefs().setInt("DailyWon20260303", 3);
         t.engine->prefs().setInt("DailyWon20260304", 1);
         t.Open("Menu");
         t.Tap("MenuGroup/Canvas/PbDaily");
       },
       {"MenuGroup/Daily/Canvas"}},
      {"DailyInChinese",
       [](Layouts& t) {
         StartScript::LangZhFlag = true;
         t.Open("Menu");
         t.Tap("MenuGroup/Canvas/PbDaily");
       },
       {"MenuGroup/Daily/Canvas"}},
      {"Statistics",
       [](Layouts& t) {
         t.Open("Menu");
         t.Tap("MenuGroup/Canvas/PbStats");
       },
       {"MenuGroup/Stats/Canvas"}},
      {"StatisticsInChinese",
       [](Layouts& t) {
         StartScript::LangZhFlag = true;
         t.Open("Menu");
         t.Tap("MenuGroup/Canvas/PbStats");
       },
       {"MenuGroup/Stats/Canvas"}},
      {"ImportQuestion",
       [](Layouts& t) {
         t.Open("Menu");
         t.Tap("MenuGroup/Canvas/PbStats");
         t.engine->scene().findAll<StatsPage>().front()->ConfirmPanel->setActive(true);
         t.Frames(1);
       },
       {"MenuGroup/Stats/Canvas/Confirm"}},
      {"DailyEnd",
       [](Layouts& t) {
         MenuScript::SelDaily = 20260304;
         t.OpenLevel(12);
         MakeCube::FinalFlag = MakeCube::FinalWon;
         t.Frames(60);
       },
       {"UiPanel/DailyEndPanel/Canvas"}},
      {"LevelGrid",
       [](Layouts& t) {
         t.engine->prefs().setInt("RunMaxLevel", 30);
         t.Open("LevelChallenge");
       },
       {"UiPanel/Canvas"}},
      {"PlayHudAndTray", [](Layouts& t) { t.OpenLevel(12); },
       {"UiPanel/MenuPanel/Canvas", "UiPanel/BottomPanel/Canvas"}},
      {"PauseDialog",
       [](Layouts& t) {
         t.OpenLevel(12);
         static_cast<eng::ScriptedInput&>(t.engine->inputSource()).key(eng::Key::Escape);
         t.Frames(3);
       },
       {"UiPanel/PausePanel/Canvas"}},
      {"RestartQuestion",
       [](Layouts& t) {
         t.OpenLevel(12);
         MakeCube::TakenAmount = 1;
         t.Play().KeyBusyTime = 0.0f;
         t.Play().OnButtonAgain();
         t.Frames(2);
       },
       {"UiPanel/ConfirmPanel/Canvas"}},
      {"Win",
       [](Layouts& t) {
         t.OpenLevel(12);
         MakeCube::FinalFlag = MakeCube::FinalWon;
         t.Frames(60);
       },
       {"UiPanel/FinalPanel/Canvas"}},
      {"Loss",
       [](Layouts& t) {
         t.OpenLevel(12);
         MakeCube::FinalFlag = MakeCube::FinalLost;
         t.Frames(60);
       },
       {"UiPanel/OverPanel/Canvas"}},
      {"FirstPlayGuide", [](Layouts& t) { t.OpenLevel(0); t.Frames(3); }, {"UiPanel/GuidePanel/Canvas"}},
      {"ConsentDialog",
       [](Layouts& t) {
         t.Open("Menu");
         ConsentDialog::Open(*t.engine, [](bool) {});
         t.Frames(2);
       },
       {"ConsentDialog"}},
      {"AdCard",
       [](Layouts& t) {
         t.Open("LevelChallenge");
         HouseAdCard::Setup setup;
         setup.promotion = &HousePromotions().front();
         setup.header = "ALSO IN TRIPILE";
         setup.closeCount = 0.0f;
         HouseAdCard::Open(*t.engine, std::move(setup));
         t.Frames(2);
       },
       {"AdCard"}},
  };
  return views;
}

struct Case {
  Screen screen;
  const View* view;
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Screen& screen : kScreens)
    for (const View& view : Views()) cases.push_back({screen, &view});
  return cases;
}

class EveryScreen : public Layouts, public ::testing::WithParamInterface<Case> {};

TEST_P(EveryScreen, ControlsInsideTheWindowComfortableAndApart) {
  const Case& c = GetParam();
  Start(c.screen.size);
  c.view->open(*this);
  Check(std::string(c.view->name) + " at " + c.screen.name, c.view->roots);
}

INSTANTIATE_TEST_SUITE_P(Table, EveryScreen, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.view->name) + "_" + info.param.screen.name;
                         });

class EveryWindow : public Layouts, public ::testing::WithParamInterface<Screen> {};

// The help card's "tap anywhere to close" line sits on the card's head, above its title, never
// over the menu's title behind the card.
TEST_P(EveryWindow, TheHelpCardsCloseLineLiesOnTheCardsHead) {
  Start(GetParam().size);
  Open("Menu");
  Tap("MenuGroup/Canvas/PbHelp");
  const Vec4 card = engine->find("MenuGroup/Canvas/HelpImage")->getComponent<eng::UiRect>()->screenRect();
  const Vec2 at(engine->find("MenuGroup/Canvas/HelpImage/TextClose")->position());
  const Vec2 title(engine->find("MenuGroup/Canvas/HelpImage/TextTitle")->position());
  EXPECT_GT(at.x, card.x);
  EXPECT_LT(at.x, card.x + card.z);
  EXPECT_LT(at.y, card.y + card.w * 0.98f) << "under the card's top edge";
  EXPECT_GT(at.y, title.y) << "above the title";
}

// The help card's Close button stands inside the card's baked frame, clear of its bottom edge.
TEST_P(EveryWindow, TheHelpCardsCloseButtonStandsInsideTheCard) {
  Start(GetParam().size);
  Open("Menu");
  Tap("MenuGroup/Canvas/PbHelp");
  const Vec4 card = engine->find("MenuGroup/Canvas/HelpImage")->getComponent<eng::UiRect>()->screenRect();
  const Vec4 close = engine->find("MenuGroup/Canvas/HelpImage/PbHelpClose")->getComponent<eng::UiRect>()->screenRect();
  const float margin = card.z * 0.06f;  // the frame is about 5 % of the card's width
  EXPECT_GT(close.y, card.y + margin) << "over the card's bottom edge";
  EXPECT_LT(close.y + close.w, card.y + card.w - margin);
}

// The consent card's answers keep a margin from its edges, inside the baked frame.
TEST_P(EveryWindow, TheConsentAnswersStandClearOfTheCardsEdges) {
  Start(GetParam().size);
  Open("Menu");
  ConsentDialog::Open(*engine, [](bool) {});
  Frames(2);
  const Vec4 card = engine->find("ConsentDialog/Card/Panel")->getComponent<eng::UiRect>()->screenRect();
  const float margin = std::min(card.z, card.w) * 0.08f;  // the frame is about 5 % of the card
  for (const char* answer : {"ConsentDialog/Card/PbAllow", "ConsentDialog/Card/PbDeny"}) {
    const Vec4 r = engine->find(answer)->getComponent<eng::UiRect>()->screenRect();
    EXPECT_GE(r.x, card.x + margin) << answer;
    EXPECT_GE(r.y, card.y + margin) << answer << " too near the card's bottom edge";
    EXPECT_LE(r.x + r.z, card.x + card.z - margin) << answer;
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindow, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace layouttest
