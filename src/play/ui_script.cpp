#include "play/ui_script.h"

#include <sstream>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

bool UI_Script::UiTextShowReqFlag = false;
std::string UI_Script::UiTextLevelStr, UI_Script::UiTextTilesStr, UI_Script::UiTextTimeStr, UI_Script::UiTextBestStr;
float UI_Script::ProgressBarVal = 0.0f;

namespace {

// The platform's default number formatting: 1 reads "1", a half "0.5".
std::string Number(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

void SetSize(eng::GameObject* object, eng::Vec2 size) {
  if (auto* rect = object ? object->getComponent<eng::UiRect>() : nullptr) rect->size = size;
}

}  // namespace

void UI_Script::ResetStatics() {
  UiTextShowReqFlag = false;
  UiTextLevelStr.clear();
  UiTextTilesStr.clear();
  UiTextTimeStr.clear();
  UiTextBestStr.clear();
  ProgressBarVal = 0.0f;
}

void UI_Script::Start() {
  UiTextLevelStr = UiTextTilesStr = UiTextTimeStr = "";
  eng::Engine& e = engine();
  UiTitleImageObject = e.find("/Canvas/TitleImage");
  UiProgressBarBackObject = e.find("/Canvas/ProgressBarBack");
  UiProgressBarObject = e.find("/Canvas/ProgressBar");
  UiTextLevelObject = e.find("/Canvas/TextLevel");
  UiTextTilesObject = e.find("/Canvas/TextTiles");
  UiTextTimeObject = e.find("/Canvas/TextTime");
  UiTextBestObject = e.find("/Canvas/TextBest");
  const eng::Vec2 screen = e.screenSize();
  ScaleRateX = screen.x / 1080.0f;
  PlaceTitle(screen.x, screen.y);
  PlaceProgressBar(screen.x, screen.y);
  PlaceTexts(screen.y);
}

void UI_Script::PlaceTitle(float w, float h) {
  if (!UiTitleImageObject) return;
  const float s = ScaleRateX;
  UiTitleImageObject->setLocalScale({s, s, 1.0f});
  UiTitleImageObject->setPosition({static_cast<float>(static_cast<int>(w) / 2), h - 145.0f * s * 0.5f, 0.0f});
}

void UI_Script::PlaceProgressBar(float w, float h) {
  const float s = ScaleRateX;
  const float offset = 145.0f * s - 10.0f * s;
  engine().log().line("Screen = " + std::to_string(static_cast<int>(w)) + " " + std::to_string(static_cast<int>(h)) +
                      " " + Number(s) + " " + Number(offset));
  if (UiProgressBarBackObject) {
    UiProgressBarBackObject->setLocalScale({1.0f, s, 2.0f});
    UiProgressBarBackObject->setPosition({35.0f * s, h - offset, 0.0f});
    SetSize(UiProgressBarBackObject, {900.0f * s, 22.0f * s});
  }
  if (UiProgressBarObject) {
    UiProgressBarObject->setLocalScale({1.0f, s, 2.0f});
    UiProgressBarObject->setPosition({35.0f * s, h - 145.0f * s + 10.0f * s, 0.0f});
    SetSize(UiProgressBarObject, {900.0f * s, 20.0f * s});
  }
}

void UI_Script::PlaceTexts(float h) {
  const float s = ScaleRateX;
  eng::GameObject* texts[4] = {UiTextLevelObject, UiTextTilesObject, UiTextTimeObject, UiTextBestObject};
  for (int i = 0; i < 4; ++i) {
    if (!texts[i]) continue;
    texts[i]->setPosition({TextLocXY[i * 2] * s, h - TextLocXY[i * 2 + 1] * s, 0.0f});
    texts_[i] = texts[i]->getComponent<eng::UiText>();
    if (texts_[i]) texts_[i]->fontSize = static_cast<float>(static_cast<int>(44.0f * s));
  }
}

void UI_Script::OnGUI() {
  if (!UiTextLevelObject) return;
  const std::string* shown[4] = {&UiTextLevelStr, &UiTextTilesStr, &UiTextTimeStr, &UiTextBestStr};
  for (int i = 0; i < 4; ++i)
    if (texts_[i]) texts_[i]->text = *shown[i];
  if (UiProgressBarObject) UiProgressBarObject->setLocalScale({ProgressBarVal, 1.0f, 1.0f});
}

void UI_Script::BottonProc1() { engine().log().line("B1 OK"); }
