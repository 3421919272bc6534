#pragma once
// Runs every baking job on a few threads and writes the results under the
// asset folder; each job owns its files, so the output never depends on the
// order the threads take them in.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "face_tables.h"
#include "font_book.h"
#include "image.h"
#include "lettering.h"

namespace bake {

class Baker {
 public:
  Baker(std::string outDir, FontBook& fonts);

  // Tile faces, bodies and tray sprites of the three styles, in both face sets.
  void addFaceJobs();
  // Menu, HUD, effect pictures.
  void addUiJobs();
  // The game's sounds.
  void addSoundJobs();
  // Runs the queued jobs; false if any failed (each failure is printed).
  bool run(int threads);
  // Writes the contact sheets of the baked art into `sourceDir`/docs and a
  // copy of the app icon into `sourceDir`/data.
  bool publish(const std::string& sourceDir);

  // Saves a picture at resource path `path` (".png" added).
  bool save(const std::string& path, const Image& image);
  Lettering& lettering() { return lettering_; }
  const std::string& outDir() const { return outDir_; }
  void add(std::string name, std::function<bool()> job);

 private:
  bool bakeFace(const StyleTable& table, const std::string& name);

  std::string outDir_;
  FontBook& fonts_;
  Lettering lettering_;
  std::vector<std::pair<std::string, std::function<bool()>>> jobs_;
  std::mutex printMutex_;
};

}  // namespace bake
