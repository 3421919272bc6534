// tripile-bake: draws and synthesises every picture and sound the game loads.
//   tripile-bake OUTDIR [--publish SOURCEDIR] [--threads N]
// --publish also writes the contact sheets into SOURCEDIR/docs and the app
// icon into SOURCEDIR/data, the copies kept in the repository.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "baker.h"
#include "font_book.h"
#include "ui_painter.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tripile-bake OUTDIR [--publish SOURCEDIR] [--threads N]\n");
    return 2;
  }
  std::string publish;
  int threads = static_cast<int>(std::thread::hardware_concurrency());
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--publish") publish = argv[i + 1];
    if (flag == "--threads") threads = std::atoi(argv[i + 1]);
  }
  bake::FontBook fonts;
  if (!fonts.ok()) {
    std::fprintf(stderr, "tripile-bake: fonts missing: %s\n", fonts.error().c_str());
    return 1;
  }
  bake::Baker baker(argv[1], fonts);
  baker.addFaceJobs();
  bake::UiPainter ui(baker);
  ui.addJobs();
  baker.addSoundJobs();
  bool ok = baker.run(threads);
  if (ok && !publish.empty()) ok = baker.publish(publish);
  return ok ? 0 : 1;
}
