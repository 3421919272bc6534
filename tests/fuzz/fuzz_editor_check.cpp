// The level editor's whole path on its two working files (the parts of one
// input split at the first zero byte): written where the editor reads them,
// the play scene built on them in editor mode, headless, and the check the
// editor runs on them (the checker and the solver), here on this thread.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "board/make_cube.h"
#include "engine/platform/system.h"
#include "fuzz_game.h"
#include "menus/menu_script.h"
#include "play/level_appraisal.h"
#include "play/play_script.h"

namespace {

// The editor reads its files from the working folder: for each input, a folder
// of this fuzzer's own, and back afterwards (libFuzzer's paths may be relative).
class InItsOwnFolder {
 public:
  InItsOwnFolder() : back_(std::filesystem::current_path()) { std::filesystem::current_path(Folder()); }
  ~InItsOwnFolder() { std::filesystem::current_path(back_); }

 private:
  static const std::string& Folder() {
    static const std::string folder = [] {
      std::string name = (std::filesystem::temp_directory_path() / "tripile-fuzz-editor-XXXXXX").string();
      if (!mkdtemp(name.data())) std::abort();
      return name;
    }();
    return folder;
  }
  std::filesystem::path back_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string level(input.substr(0, split));
  const std::string shapes(split == std::string_view::npos ? std::string_view() : input.substr(split + 1));
  const InItsOwnFolder folder;
  eng::Engine& engine = FuzzGame();
  ResetGameStatics();
  engine.log().clearHistory();
  if (!eng::WriteTextFile(MakeCube::EditorLevelFile, level) || !eng::WriteTextFile(MakeCube::EditorShapeFile, shapes))
    std::abort();
  PlayScript::EDITOR_MODE = true;
  MenuScript::SelLevelB = MakeCube::EditorLevel;
  engine.loadScene("MainGame");
  for (int frame = 0; frame < 4; ++frame) engine.step();
  LevelAppraisal::Appraise(level, shapes);
  engine.loadScene("Menu");  // the editor goes, and with it any check still running
  return 0;
}
