#include "engine/input/replay_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {

using Type = InputEvent::Type;

// Each event kind's word and the numbers that follow it.
enum class Args { None, ButtonAt, At, Steps, KeyName, FingerAt, Size, PadButtonName, PadAxisValue };

struct Kind {
  Type type;
  const char* word;
  Args args;
};

constexpr Kind kKinds[] = {
    {Type::MouseDown, "down", Args::ButtonAt},       {Type::MouseUp, "up", Args::ButtonAt},
    {Type::MouseMove, "move", Args::At},             {Type::Wheel, "wheel", Args::Steps},
    {Type::KeyDown, "key-down", Args::KeyName},      {Type::KeyUp, "key-up", Args::KeyName},
    {Type::FingerDown, "finger-down", Args::FingerAt}, {Type::FingerMove, "finger-move", Args::FingerAt},
    {Type::FingerUp, "finger-up", Args::FingerAt},   {Type::Pause, "pause", Args::None},
    {Type::Resume, "resume", Args::None},            {Type::Quit, "quit", Args::None},
    {Type::Resize, "resize", Args::Size},            {Type::PadDown, "pad-down", Args::PadButtonName},
    {Type::PadUp, "pad-up", Args::PadButtonName},    {Type::PadAxis, "pad-axis", Args::PadAxisValue},
    {Type::PadAdded, "pad-added", Args::None},       {Type::PadRemoved, "pad-removed", Args::None}};

std::size_t ArgCount(Args args) {
  switch (args) {
    case Args::None: return 0;
    case Args::Steps:
    case Args::KeyName:
    case Args::PadButtonName: return 1;
    case Args::At:
    case Args::Size:
    case Args::PadAxisValue: return 2;
    case Args::ButtonAt:
    case Args::FingerAt: return 3;
  }
  return 0;
}

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (err != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool ReadPoint(std::string_view x, std::string_view y, Vec2& out) {
  const auto px = ReplayText::ParseNumber(x), py = ReplayText::ParseNumber(y);
  if (!px || !py) return false;
  out = Vec2(*px, *py);
  return true;
}

// Fills the event's fields from its words; false when one is missing or malformed.
bool ReadArgs(Args args, const std::vector<std::string_view>& w, InputEvent& e) {
  switch (args) {
    case Args::None: return true;
    case Args::ButtonAt: {
      const auto button = ParseInt(w[1]);
      if (!button || *button < 0 || *button > 2) return false;
      e.button = *button;
      return ReadPoint(w[2], w[3], e.position);
    }
    case Args::At: return ReadPoint(w[1], w[2], e.position);
    case Args::Steps: {
      const auto steps = ReplayText::ParseNumber(w[1]);
      if (steps) e.wheel = *steps;
      return steps.has_value();
    }
    case Args::KeyName:
      e.key = KeyNamed(w[1]);
      return e.key != Key::None;
    case Args::FingerAt: {
      const auto id = ParseInt(w[1]);
      if (!id) return false;
      e.fingerId = *id;
      return ReadPoint(w[2], w[3], e.position);
    }
    case Args::Size: {
      const auto width = ParseInt(w[1]), height = ParseInt(w[2]);
      if (!width || !height || *width <= 0 || *height <= 0) return false;
      e.width = *width;
      e.height = *height;
      return true;
    }
    case Args::PadButtonName: return PadButtonNamed(w[1], e.pad);
    case Args::PadAxisValue: {
      const auto value = ReplayText::ParseNumber(w[2]);
      if (!value || *value < -1.0f || *value > 1.0f || !PadAxisNamed(w[1], e.axis)) return false;
      e.value = *value;
      return true;
    }
  }
  return false;
}

}  // namespace

std::string ReplayText::Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

std::optional<float> ReplayText::ParseNumber(std::string_view text) {
  if (text.empty() || text.size() > 40) return std::nullopt;
  const std::string copy(text);  // strtof needs the terminator
  char* end = nullptr;
  const float value = std::strtof(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long long> ReplayText::ParseCount(std::string_view text) {
  long long value = 0;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || err != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

std::string ReplayText::Event(const InputEvent& e) {
  for (const Kind& kind : kKinds) {
    if (kind.type != e.type) continue;
    std::string text = kind.word;
    auto add = [&](const std::string& word) { text += " " + word; };
    switch (kind.args) {
      case Args::None: break;
      case Args::ButtonAt: add(std::to_string(e.button)); [[fallthrough]];
      case Args::At:
        add(Number(e.position.x));
        add(Number(e.position.y));
        break;
      case Args::Steps: add(Number(e.wheel)); break;
      case Args::KeyName: add(KeyName(e.key)); break;
      case Args::FingerAt:
        add(std::to_string(e.fingerId));
        add(Number(e.position.x));
        add(Number(e.position.y));
        break;
      case Args::Size:
        add(std::to_string(e.width));
        add(std::to_string(e.height));
        break;
      case Args::PadButtonName: add(PadButtonName(e.pad)); break;
      case Args::PadAxisValue:
        add(PadAxisName(e.axis));
        add(Number(e.value));
        break;
    }
    return text;
  }
  return "";
}

std::optional<InputEvent> ReplayText::ParseEvent(const std::vector<std::string_view>& words) {
  if (words.empty()) return std::nullopt;
  for (const Kind& kind : kKinds) {
    if (words[0] != kind.word) continue;
    if (words.size() != 1 + ArgCount(kind.args)) return std::nullopt;
    InputEvent e{kind.type};
    if (!ReadArgs(kind.args, words, e)) return std::nullopt;
    return e;
  }
  return std::nullopt;
}

std::string ReplayText::Escape(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (c > ' ' && c < 0x7f && c != '%') {
      out += static_cast<char>(c);
      continue;
    }
    char hex[4];
    std::snprintf(hex, sizeof hex, "%%%02X", c);
    out += hex;
  }
  return out;
}

std::optional<std::string> ReplayText::Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    unsigned value = 0;
    if (i + 2 >= text.size()) return std::nullopt;
    const auto [end, err] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
    if (err != std::errc() || end != text.data() + i + 3) return std::nullopt;
    out += static_cast<char>(value);
    i += 2;
  }
  return out;
}

std::vector<std::string_view> ReplayText::Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

}  // namespace eng
