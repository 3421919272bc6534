#include "texts/po_file.h"

namespace texts {

namespace {

std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

// One entry at a time: the keyword lines and their continuation strings.
class PoFile::Reader {
 public:
  explicit Reader(PoFile& file) : file_(file) {}

  void read(std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      ++line_;
      readLine(Trimmed(text.substr(start, end - start)));
      start = end + 1;
    }
    if (seen_) finishEntry();
  }

 private:
  enum class Field { None, Context, Id, Plural, Text, OtherForm };

  void readLine(std::string_view line) {
    // A blank line or a comment after an entry's strings ends the entry; a flag is the next one's.
    if (line.empty() || line.front() == '#') {
      if (seen_) finishEntry();
      if (StartsWith(line, "#,") && line.find("fuzzy") != std::string_view::npos) fuzzy_ = true;
      return;
    }
    if (line.front() == '"') {
      appendString(line);
      return;
    }
    const std::size_t space = line.find_first_of(" \t");
    const std::string_view keyword = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? "" : Trimmed(line.substr(space));
    if (seen_ && (keyword == "msgctxt" || (keyword == "msgid" && field_ != Field::Context))) finishEntry();
    if (keyword == "msgctxt") field_ = Field::Context;
    else if (keyword == "msgid") field_ = Field::Id;
    else if (keyword == "msgid_plural") field_ = Field::Plural;
    else if (keyword == "msgstr" || keyword == "msgstr[0]") field_ = Field::Text;
    else if (StartsWith(keyword, "msgstr[")) field_ = Field::OtherForm;
    else return fail("an unknown keyword \"" + std::string(keyword) + "\"");
    seen_ = true;
    appendString(rest);
  }

  // A quoted string with C escapes, added to the field being read.
  void appendString(std::string_view quoted) {
    if (field_ == Field::None) return fail("a string outside an entry");
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return fail("a string without its quotes");
    std::string* to = target();
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
      char c = quoted[i];
      if (c == '"') return fail("a quote inside a string (write \\\")");
      if (c == '\\') {
        if (i + 2 >= quoted.size()) return fail("a string that ends in a backslash");
        switch (quoted[++i]) {
          case 'n': c = '\n'; break;
          case 't': c = '\t'; break;
          case 'r': c = '\r'; break;
          case '"': c = '"'; break;
          case '\\': c = '\\'; break;
          default: return fail(std::string("an unknown escape \\") + quoted[i]);
        }
      }
      if (to) *to += c;
    }
  }

  std::string* target() {
    switch (field_) {
      case Field::Context: return &context_;
      case Field::Id: return &id_;
      case Field::Text: return &text_;
      default: return nullptr;
    }
  }

  // The header (an empty English text), fuzzy and untranslated entries give nothing.
  void finishEntry() {
    if (seen_ && !fuzzy_ && !id_.empty() && !text_.empty()) file_.entries_[Key(context_, id_)] = text_;
    context_.clear(), id_.clear(), text_.clear();
    field_ = Field::None;
    seen_ = fuzzy_ = false;
  }

  void fail(const std::string& what) { file_.errors_.push_back("line " + std::to_string(line_) + ": " + what); }

  PoFile& file_;
  int line_ = 0;
  Field field_ = Field::None;
  bool seen_ = false, fuzzy_ = false;
  std::string context_, id_, text_;
};

PoFile PoFile::Parse(std::string_view text) {
  PoFile file;
  Reader(file).read(text);
  return file;
}

// gettext's own key: the context and the text joined by an EOT character.
std::string PoFile::Key(std::string_view context, std::string_view english) {
  return context.empty() ? std::string(english) : std::string(context) + '\x04' + std::string(english);
}

const std::string* PoFile::find(std::string_view context, std::string_view english) const {
  const auto it = entries_.find(Key(context, english));
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace texts
