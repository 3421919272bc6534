// The browser's user files and clipboard: a download, the browser's file
// dialog, the page's clipboard. The desktop's are in ../user_files.cpp.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "engine/platform/user_files.h"

namespace {

// clang-format off
EM_JS(void, tripile_offer_download, (const char* name, const char* text), {
  const blob = new Blob([UTF8ToString(text)], {type: 'text/plain;charset=utf-8'});
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = UTF8ToString(name);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
});

// The answer waits in Module.pickedFile: {text} or {error} ("" for a dialog
// closed without a choice). The input is in the page while the dialog is open,
// as some browsers open a file dialog only for an input in the document.
EM_JS(void, tripile_ask_file, (int limit), {
  Module.pickedFile = null;
  if (Module.filePicker) Module.filePicker.remove();
  const input = document.createElement('input');
  Module.filePicker = input;
  input.type = 'file';
  input.accept = '.txt,text/plain';
  input.hidden = true;
  document.body.appendChild(input);
  const answer = function (picked) {
    if (Module.filePicker !== input) return;  // a newer ask took over
    Module.filePicker = null;
    input.remove();
    Module.pickedFile = picked;
  };
  input.addEventListener('cancel', function () { answer({error: ''}); });
  input.addEventListener('change', function () {
    const file = input.files && input.files[0];
    if (!file) return answer({error: ''});
    if (file.size > limit) return answer({error: 'too large'});
    const reader = new FileReader();
    reader.onload = function () { answer({text: String(reader.result)}); };
    reader.onerror = function () { answer({error: 'unreadable'}); };
    reader.readAsText(file);
  });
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

// The answer waits in Module.clipboardCopy.copied: 1 copied, 2 not. Refused
// (no clipboard API, no permission, the page not focused), the page shows the
// text for the player to copy by hand (index.html).
EM_JS(void, tripile_copy_text, (const char* chars), {
  const text = UTF8ToString(chars);
  const copy = {copied: 0};
  Module.clipboardCopy = copy;
  const refused = function (why) {
    console.warn('Tripile: the clipboard refused the text (' + why + ')');
    const byHand = Module.copyByHand ? Module.copyByHand(text) : false;
    copy.copied = byHand ? 1 : 2;
  };
  if (!navigator.clipboard || !navigator.clipboard.writeText) return refused('no clipboard here');
  navigator.clipboard.writeText(text).then(function () { copy.copied = 1; }, refused);
});

// 0 while the last copy has no answer (or none is asked); else its answer, taken once.
EM_JS(int, tripile_take_copied, (), {
  const copy = Module.clipboardCopy;
  if (!copy || !copy.copied) return 0;
  Module.clipboardCopy = null;
  return copy.copied;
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

void Clipboard::Copy(const std::string& text) { tripile_copy_text(text.c_str()); }

std::optional<bool> Clipboard::Take() {
  const int copied = tripile_take_copied();
  if (copied == 0) return std::nullopt;
  return copied == 1;
}

}  // namespace eng
#endif
