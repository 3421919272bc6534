#pragma once
// Where the game's art, sounds and level texts are: looked up from where the
// program is, so that the build folder, an installed prefix and a copy of
// either moved anywhere all start without a path compiled in.
#include <string>
#include <vector>

namespace eng {

struct AssetFolder {
  std::string path;                // absolute; empty when no candidate holds every mark
  std::vector<std::string> tried;  // the folders looked at, in order
};

// With `given` (the command line's choice) that folder is the only candidate.
// Otherwise, relative to the program's folder (SDL_GetBasePath): "assets" (a
// build folder; a browser build's preloaded /assets), then where the install
// puts them ("../share/tripile" unless configured otherwise). A candidate
// counts when it holds every one of `marks` (relative paths of files or
// folders that a complete asset folder has).
AssetFolder FindAssetFolder(const std::string& given, const std::vector<std::string>& marks);

// In a browser the page fetches the levels and the tile pictures once the game
// runs (stand-ins hold their places until then): false while they are on their
// way, and the page, asked, shows how far they have come. Always true on the desktop.
bool AssetPacksArrived();

// The application icon `name` at `pixels` square, as the desktop's icon theme
// has it: the copy under the asset folder's "App/hicolor" in a build, else the
// installed theme's beside the program. Empty when neither is there.
std::string FindAppIcon(const std::string& assetDir, const std::string& name, int pixels);

}  // namespace eng
