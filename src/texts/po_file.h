#pragma once
// A gettext PO file as the game reads it: each entry's context, English text
// and translation. Fuzzy entries and untranslated ones are left out, as
// gettext leaves them out; plural forms are not used by the game.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace texts {

class PoFile {
 public:
  // Reads the text of a PO file; a line it cannot read is named in errors().
  static PoFile Parse(std::string_view text);

  // The translation of `english` in `context` (empty: none), or null.
  const std::string* find(std::string_view context, std::string_view english) const;
  std::size_t size() const { return entries_.size(); }
  // Every translation by its key (the context, an EOT character and the English; or the English alone).
  const std::map<std::string, std::string, std::less<>>& entries() const { return entries_; }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  class Reader;
  static std::string Key(std::string_view context, std::string_view english);

  std::map<std::string, std::string, std::less<>> entries_;
  std::vector<std::string> errors_;
};

}  // namespace texts
