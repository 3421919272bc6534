#pragma once
// Files that leave the game for the player or come to it from the player, and
// the clipboard. On the desktop a file is a fixed name in a folder the game
// chooses (never a path from outside); in a browser it is a download, and a
// file the player picks in the browser's own dialog.
#include <cstddef>
#include <optional>
#include <string>

namespace eng {

// A file the player handed over, or why there is none.
struct PickedFile {
  std::optional<std::string> text;  // nullopt: nothing read
  std::string error;                // why, when nothing was read and the player did not just cancel
};

class UserFiles {
 public:
  // Hands `text` to the player as the file `name`: on the desktop written
  // whole into `folder` (the old file kept until the new one is complete), in
  // a browser offered as a download. Where it went ("" in a browser), or
  // nullopt when it could not be written.
  static std::optional<std::string> Offer(const std::string& folder, const std::string& name, const std::string& text);
  // Asks for a file of at most `limit` bytes: on the desktop `name` in
  // `folder`, answered at once; in a browser the player picks one, answered
  // in a later frame. A new ask drops an answer not yet taken.
  static void Ask(const std::string& folder, const std::string& name, std::size_t limit);
  // The answer to the last Ask once it is there (taken once).
  static std::optional<PickedFile> Take();
  // Whether the file chosen on the desktop is a fixed one (so the game may say where it is).
  static bool PicksInFolder();
};

// The clipboard: the system's on the desktop, answered at once; the page's in
// a browser, which answers in a later frame (and, refused, shows the text for
// the player to copy by hand).
class Clipboard {
 public:
  // Puts `text` on the clipboard. A new copy drops an answer not yet taken.
  static void Copy(const std::string& text);
  // Whether the last copy reached the clipboard, once that is known (taken once).
  static std::optional<bool> Take();
};

}  // namespace eng
