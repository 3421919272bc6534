// The browser's user files and clipboard: a download, the browser's file
// dialog, the page's clipboard. The desktop's are in ../user_files.cpp.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "engine/platform/user_files.h"

namespace {

// clang-format off
EM_JS(void, tripile_offer_download, (const char* name, const char* text), {
  const blob = new Blob([UTF8ToString(text)], {type: 'text/plain'});
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = UTF8ToString(name);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
});

EM_JS(void, tripile_ask_file, (int limit), {
  Module.pickedFile = null;
  const input = document.createElement('input');
  input.type = 'file';
  input.accept = '.txt,text/plain';
  input.onchange = function () {
    const file = input.files && input.files[0];
    if (!file) { Module.pickedFile = {error: ""}; return; }
    if (file.size > limit) { Module.pickedFile = {error: 'too large'}; return; }
    const reader = new FileReader();
    reader.onload = function () { Module.pickedFile = {text: String(reader.result)}; };
    reader.onerror = function () { Module.pickedFile = {error: 'unreadable'}; };
    reader.readAsText(file);
  };
  // A dialog closed without a choice fires no change: the game's import simply stays closed.
  input.click();
});

// The picked file's text waits on the page until the game takes it.
// 0 while no answer waits; else 1 with its text, 2 with an error.
EM_JS(int, tripile_picked_kind, (), {
  if (!Module.pickedFile) return 0;
  return Module.pickedFile.text !== undefined ? 1 : 2;
});

// The bytes of the waiting answer's words (its text, or its error), with the closing zero.
EM_JS(int, tripile_picked_size, (), {
  const picked = Module.pickedFile;
  return lengthBytesUTF8(picked.text !== undefined ? picked.text : picked.error) + 1;
});

// Copies the waiting answer's words into `buffer` and drops the answer.
EM_JS(void, tripile_take_picked, (char* buffer, int size), {
  const picked = Module.pickedFile;
  Module.pickedFile = null;
  stringToUTF8(picked.text !== undefined ? picked.text : picked.error, buffer, size);
});

EM_JS(int, tripile_copy_text, (const char* text), {
  if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
  navigator.clipboard.writeText(UTF8ToString(text)).catch(function (e) {
    console.error('Tripile: the clipboard refused the text (' + e + ')');
  });
  return 1;
});
// clang-format on

}  // namespace

namespace eng {

std::optional<std::string> UserFiles::Offer(const std::string&, const std::string& name, const std::string& text) {
  tripile_offer_download(name.c_str(), text.c_str());
  return std::string();
}

void UserFiles::Ask(const std::string&, const std::string&, std::size_t limit) {
  tripile_ask_file(static_cast<int>(limit));
}

std::optional<PickedFile> UserFiles::Take() {
  const int kind = tripile_picked_kind();
  if (kind == 0) return std::nullopt;
  std::string words(static_cast<std::size_t>(tripile_picked_size()), '\0');
  tripile_take_picked(words.data(), static_cast<int>(words.size()));
  words.resize(words.size() - 1);
  PickedFile picked;
  if (kind == 1) picked.text = std::move(words);
  else picked.error = std::move(words);
  return picked;
}

bool UserFiles::PicksInFolder() { return false; }

bool CopyToClipboard(const std::string& text) { return tripile_copy_text(text.c_str()) != 0; }

}  // namespace eng
#endif
