#include "effects/text_spacing.h"

#include <algorithm>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/ui/utf8.h"

namespace {

// The text's lines, split at line feeds (empty ones included), in characters as the text's mesh counts them.
std::vector<int> LineLengths(std::string_view text) {
  std::vector<int> lengths;
  for (;;) {
    const size_t feed = text.find('\n');
    lengths.push_back(static_cast<int>(eng::LaidOutCharacters(text.substr(0, feed)).size()));
    if (feed == std::string_view::npos) return lengths;
    text.remove_prefix(feed + 1);
  }
}

// Every line but the last owns the line feed that ends it; a single line counts one too.
std::vector<TextSpacing::Line> Lines(const std::vector<int>& lengths) {
  std::vector<TextSpacing::Line> lines;
  const size_t n = lengths.size();
  for (size_t i = 0; i < n; ++i) {
    const int start = i == 0 ? 0 : lines.back().EndVertexIndex + 1;
    const bool ownsFeed = i == 0 || i < n - 1;
    lines.emplace_back(start, lengths[i] + (ownsFeed ? 1 : 0));
  }
  return lines;
}

}  // namespace

void TextSpacing::Awake() {
  text_ = gameObject()->getComponent<eng::UiText>();
  if (text_) text_->meshModifier = [this](std::vector<eng::UiVertex>& stream) { ModifyMesh(stream); };
}

void TextSpacing::ModifyMesh(std::vector<eng::UiVertex>& vh) {
  if (!enabled() || !gameObject()->activeInHierarchy() || vh.empty()) return;
  if (!text_) text_ = gameObject()->getComponent<eng::UiText>();
  if (!text_) {
    engine().log().line("Missing Text component");
    return;
  }
  const std::vector<int> lengths = LineLengths(text_->text);
  const std::vector<Line> lines = Lines(lengths);
  const int count = static_cast<int>(vh.size());
  const bool recentre = keepCentred && text_->align == eng::UiText::Align::Center;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    const float back = recentre ? _textSpacing * static_cast<float>(std::max(lengths[i] - 1, 0)) * 0.5f : 0.0f;
    for (int v = line.StartVertexIndex; v <= line.EndVertexIndex; ++v) {
      if (v < 0 || v >= count) continue;
      vh[v].position.x += _textSpacing * static_cast<float>((v - line.StartVertexIndex) / 6) - back;
    }
  }
}
