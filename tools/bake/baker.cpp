#include "baker.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "contact_sheet.h"
#include "emoji_painter.h"
#include "face_tables.h"
#include "mahjong_painter.h"
#include "sound_synth.h"
#include "wav_file.h"
#include "tile_art.h"

namespace bake {

namespace {

const char* KindFolder(Kind kind) {
  switch (kind) {
    case Kind::Mask: return "Mask";
    case Kind::Hint: return "Hint";
    case Kind::Normal: break;
  }
  return "Normal";
}

}  // namespace

Baker::Baker(std::string outDir, FontBook& fonts) : outDir_(std::move(outDir)), fonts_(fonts), lettering_(fonts) {}

void Baker::add(std::string name, std::function<bool()> job) { jobs_.emplace_back(std::move(name), std::move(job)); }

bool Baker::save(const std::string& path, const Image& image) {
  const std::filesystem::path file = std::filesystem::path(outDir_) / (path + ".png");
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (image.width() == 0 || !image.savePng(file.string())) {
    std::lock_guard lock(printMutex_);
    std::fprintf(stderr, "tripile-bake: could not write %s\n", file.string().c_str());
    return false;
  }
  return true;
}

bool Baker::bakeFace(const StyleTable& table, const std::string& name) {
  MahjongPainter mahjong(lettering_, table.set);
  EmojiPainter emoji(fonts_, table.set);
  const Image picture = table.style == "Mahjong" ? mahjong.picture(name) : emoji.picture(name);
  const Image face = TileArt::face(picture);
  bool ok = true;
  for (Kind kind : {Kind::Normal, Kind::Mask, Kind::Hint})
    ok = save(std::string("Cells/Material/") + KindFolder(kind) + "/" + table.folder + "/" + name, TileArt::kindOf(face, kind)) &&
         ok;
  return save("Sprite/" + table.folder + "/" + name, TileArt::traySprite(face)) && ok;
}

void Baker::addFaceJobs() {
  for (FaceSet set : {FaceSet::Standard, FaceSet::ColourBlind})
    for (const StyleTable& table : StyleTables(set))
      for (const std::string& name : table.names)
        add(table.folder + "/" + name, [this, &table, name] { return bakeFace(table, name); });
  for (Kind kind : {Kind::Normal, Kind::Mask, Kind::Hint})
    add(std::string("body ") + KindFolder(kind), [this, kind] {
      return save(std::string("Cells/Material/") + KindFolder(kind) + "/Mahjong/" + BodyName(), TileArt::body(kind));
    });
}

void Baker::addSoundJobs() {
  for (const std::string& name : SoundSynth::names())
    add("Audio/" + name, [this, name] {
      const std::filesystem::path file = std::filesystem::path(outDir_) / "Audio" / (name + ".wav");
      std::error_code ec;
      std::filesystem::create_directories(file.parent_path(), ec);
      const std::vector<float> samples = SoundSynth::render(name);
      return !samples.empty() && WavFile::write(file.string(), samples);
    });
}

bool Baker::run(int threads) {
  std::atomic<size_t> next{0};
  std::atomic<bool> ok{true};
  auto worker = [&] {
    for (size_t i = next++; i < jobs_.size(); i = next++)
      if (!jobs_[i].second()) {
        ok = false;
        std::lock_guard lock(printMutex_);
        std::fprintf(stderr, "tripile-bake: job failed: %s\n", jobs_[i].first.c_str());
      }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < std::max(1, threads); ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
  jobs_.clear();
  return ok;
}

bool Baker::publish(const std::string& sourceDir) {
  const std::filesystem::path docsDir = std::filesystem::path(sourceDir) / "docs";
  const std::filesystem::path dataDir = std::filesystem::path(sourceDir) / "data";
  std::error_code ec;
  std::filesystem::create_directories(docsDir, ec);
  std::filesystem::create_directories(dataDir, ec);
  std::filesystem::copy_file(std::filesystem::path(outDir_) / "App" / "tripile.png", dataDir / "tripile.png",
                             std::filesystem::copy_options::overwrite_existing, ec);
  bool ok = !ec;
  // docs/faces-mahjong.png, and for the colour-blind friendly set docs/faces-mahjong-cb.png and,
  // as each kind of colour blindness sees it, docs/faces-mahjong-cb-seen.png.
  for (FaceSet set : {FaceSet::Standard, FaceSet::ColourBlind})
    for (const StyleTable& table : StyleTables(set)) {
      std::string base = "faces-" + table.style + (set == FaceSet::ColourBlind ? "-cb" : "");
      for (char& ch : base) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      const Image sheet = ContactSheet::build(table, outDir_, lettering_);
      ok = sheet.width() > 0 && sheet.savePng((docsDir / (base + ".png")).string()) && ok;
      if (set != FaceSet::ColourBlind) continue;
      const Image seen = ContactSheet::seen(table, outDir_, lettering_);
      ok = seen.width() > 0 && seen.savePng((docsDir / (base + "-seen.png")).string()) && ok;
    }
  std::vector<std::string> ui;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(outDir_)) {
    const std::string rel = std::filesystem::relative(entry.path(), outDir_).replace_extension().string();
    const bool shown = rel.rfind("Cells", 0) != 0 && rel.rfind("Sprite", 0) != 0 && rel.rfind("App/hicolor", 0) != 0;
    if (entry.path().extension() == ".png" && shown) ui.push_back(rel);
  }
  std::sort(ui.begin(), ui.end());
  const Image gallery = ContactSheet::gallery("Menu and HUD pictures", ui, outDir_, lettering_, 180, 8);
  ok = gallery.width() > 0 && gallery.savePng((docsDir / "ui-pictures.png").string()) && ok;
  return ok;
}

}  // namespace bake
