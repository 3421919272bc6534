// The desktop's half of the browser test's crossing of progress: a data
// folder's progress written out, or a progress file brought into a data
// folder, through the same file and merge code as the statistics page's
// Export and Import on the desktop.
//   progress_carry export DATA_DIR OUT_DIR   writes OUT_DIR/tripile-progress.txt
//   progress_carry import DATA_DIR IN_DIR    brings IN_DIR/tripile-progress.txt in;
//                                            prints "imported N values" or why not
#include <cstdio>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/user_files.h"
#include "engine/prefs/sqlite_prefs.h"
#include "menus/progress_file.h"
#include "menus/progress_import.h"

namespace {

int Export(eng::IPrefs& prefs, const std::string& out) {
  const auto where = eng::UserFiles::Offer(out, ProgressFile::kFileName, ProgressFile::Write(prefs));
  if (!where) return std::fprintf(stderr, "progress could not be written into %s\n", out.c_str()), 1;
  std::printf("exported to %s\n", where->c_str());
  return 0;
}

int Import(eng::IPrefs& prefs, const std::string& in) {
  eng::UserFiles::Ask(in, ProgressFile::kFileName, ProgressFile::kMaxBytes);
  const auto picked = eng::UserFiles::Take();
  if (!picked || !picked->text) return std::fprintf(stderr, "no progress file read in %s\n", in.c_str()), 1;
  ProgressFile::Refusal why = ProgressFile::Refusal::None;
  const auto file = ProgressFile::Read(*picked->text, why);
  if (!file) return std::fprintf(stderr, "progress file refused (%d)\n", static_cast<int>(why)), 1;
  const ProgressImport plan = ProgressImport::Plan(prefs, *file);
  plan.apply(prefs);
  std::printf("imported %zu values\n", plan.writes.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc == 4 ? argv[1] : "";
  if (what != "export" && what != "import") {
    std::fprintf(stderr, "usage: progress_carry export|import DATA_DIR FILE_DIR\n");
    return 2;
  }
  eng::Log log;
  log.setEchoToStderr(false);
  auto prefs = eng::SqlitePrefs::open(std::string(argv[2]) + "/prefs.sqlite", log);
  if (!prefs) return std::fprintf(stderr, "no store in %s\n", argv[2]), 1;
  return what == "export" ? Export(*prefs, argv[3]) : Import(*prefs, argv[3]);
}
