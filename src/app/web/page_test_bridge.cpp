#include "app/web/page_test_bridge.h"

#include <emscripten.h>

#include <cstdio>
#include <optional>

#include "engine/core/engine.h"
#include "engine/platform/user_files.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"

namespace {

const char* PointerKind(eng::InputEvent::Type type) {
  switch (type) {
    case eng::InputEvent::Type::MouseDown: return "down";
    case eng::InputEvent::Type::MouseUp: return "up";
    case eng::InputEvent::Type::MouseMove: return "move";
    default: return nullptr;
  }
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// A JSON string: quotes, backslashes and control characters escaped.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

// Called from the page's script (src/app/web/tripile-pre.js).
extern "C" EMSCRIPTEN_KEEPALIVE const char* tripile_test_answer(PageTestBridge* bridge, const char* question) {
  return bridge->answer(question);
}

std::vector<eng::InputEvent> PageTestBridge::poll() {
  std::vector<eng::InputEvent> events = window_.poll();
  for (const eng::InputEvent& e : events)
    if (!relayed_.empty() && e.type == relayed_.front()) relayed_.pop_front();
  for (const eng::InputEvent& e : ScriptedInput::poll()) {
    if (PointerKind(e.type)) relay(e);
    else events.push_back(e);
  }
  return events;
}

void PageTestBridge::relay(const eng::InputEvent& event) {
  relayed_.push_back(event.type);
  EM_ASM({ Module.tripileTest.relay(UTF8ToString($0), $1, $2); }, PointerKind(event.type), event.position.x,
         event.position.y);
}

void PageTestBridge::expose(eng::Engine& engine) {
  engine_ = &engine;
  EM_ASM({ Module.tripileTest.bridge = $0; }, this);
}

std::string PageTestBridge::locate(const std::string& path) {
  eng::GameObject* object = engine_->find(path);
  const auto* rect = object && object->activeInHierarchy() ? object->getComponent<eng::UiRect>() : nullptr;
  if (!rect) return "null";
  const eng::Vec4 r = rect->screenRect();
  return "{\"x\":" + std::to_string(r.x + r.z * 0.5f) + ",\"y\":" + std::to_string(r.y + r.w * 0.5f) + "}";
}

std::string PageTestBridge::frame() {
  const auto* gl = dynamic_cast<const eng::GlRenderer*>(&engine_->renderer());
  const eng::Vec2 screen = engine_->screenSize();
  return "{\"count\":" + std::to_string(engine_->time().frameCount) +
         ",\"screen\":[" + std::to_string(static_cast<int>(screen.x)) + "," +
         std::to_string(static_cast<int>(screen.y)) + "]" +
         ",\"drawCalls\":" + std::to_string(engine_->renderer().stats().drawCalls) +
         ",\"renderScale\":" + std::to_string(gl ? gl->renderScale() : 1.0f) + "}";
}

std::string PageTestBridge::textOf(const std::string& path) {
  eng::GameObject* object = engine_->find(path);
  const auto* text = object && object->activeInHierarchy() ? object->getComponent<eng::UiText>() : nullptr;
  return text ? Quoted(text->text) : "null";
}

const char* PageTestBridge::answer(const std::string& question) {
  if (!engine_) answer_ = "null";
  else if (question == "scene") answer_ = Quoted(engine_->sceneName());
  else if (question == "frame") answer_ = frame();
  else if (StartsWith(question, "locate ")) answer_ = locate(question.substr(7));
  else if (StartsWith(question, "text ")) answer_ = textOf(question.substr(5));
  else if (StartsWith(question, "copy ")) {
    eng::Clipboard::Copy(question.substr(5));
    answer_ = "true";
  } else if (question == "copied") {
    const std::optional<bool> copied = eng::Clipboard::Take();
    answer_ = copied ? (*copied ? "true" : "false") : "null";
  } else if (StartsWith(question, "pref ")) {
    const std::string key = question.substr(5);
    answer_ = engine_->prefs().hasKey(key) ? std::to_string(engine_->prefs().getInt(key)) : "null";
  } else answer_ = "null";
  return answer_.c_str();
}
