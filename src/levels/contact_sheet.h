#pragma once
// A PNG sheet of some of the library's piles and figures and one whole
// packaged level of each kind, each drawn from above and from the side by a
// small painter's-algorithm renderer of flat-shaded cubes.
#include <ostream>
#include <string>

namespace levels {

class ContactSheet {
 public:
  // Draws the sheet and saves it to `path`; false when the picture cannot be written.
  static bool Write(const std::string& levelDir, const std::string& path, std::ostream& log);
};

}  // namespace levels
