#pragma once
// The words of a replay file's lines: input events, exact numbers and
// escaped text, written and read back the same on every machine.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace eng {

class ReplayText {
 public:
  // Shortest decimal that reads back as the same float ("0.0166666675").
  static std::string Number(float value);
  // A finite float from the whole of `text`.
  static std::optional<float> ParseNumber(std::string_view text);
  // A whole number >= 0 from the whole of `text`.
  static std::optional<long long> ParseCount(std::string_view text);

  // "down 0 270 480", "key-down Q", "resize 900 600", ...
  static std::string Event(const InputEvent& event);
  // The event of a line's words after its frame number; nullopt when they are no event.
  static std::optional<InputEvent> ParseEvent(const std::vector<std::string_view>& words);

  // Text with every space, control byte, non-ASCII byte and '%' written as %XX, so it stays one word.
  static std::string Escape(std::string_view text);
  static std::optional<std::string> Unescape(std::string_view text);

  // The words of a line, split at spaces and tabs.
  static std::vector<std::string_view> Words(std::string_view line);
};

}  // namespace eng
