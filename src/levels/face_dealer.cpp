#include "levels/face_dealer.h"

#include <algorithm>

namespace levels {

std::vector<int> FaceDealer::DealShape(int amount, eng::Random& random) {
  auto draw = [&random](int n) { return random.range(0, n); };
  int pool[kFaces];
  std::copy(kFaceCodes, kFaceCodes + kFaces, pool);
  for (int r = 0; r < 200; ++r) {
    const int i = draw(kFaces), j = draw(kFaces);
    std::swap(pool[i], pool[j]);
  }
  // Faces in threes for small shapes, in sixes from 13 tiles on; the pool
  // order repeats after 34 faces.
  const int group = amount < 13 ? 3 : 6;
  std::vector<int> buffer;
  for (bool done = false; !done;)
    for (int k = 0; k < kFaces && !done; ++k)
      for (int g = 0; g < group && !done; ++g) {
        buffer.push_back(pool[k]);
        done = g % 3 == 2 && static_cast<int>(buffer.size()) >= amount;
      }
  for (int r = 0; r < 500; ++r) {
    const int i = draw(amount), j = draw(amount);
    std::swap(buffer[i], buffer[j]);
  }
  return buffer;
}

std::vector<int> FaceDealer::Deal(const std::vector<int>& tileShapes, eng::Random& random) {
  std::vector<int> faces(tileShapes.size(), kPlaceholder);
  for (int s = 0; s < kDealtShapes; ++s) {
    const int amount = static_cast<int>(std::count(tileShapes.begin(), tileShapes.end(), s));
    const std::vector<int> dealt = DealShape(amount, random);
    for (std::size_t j = 0, k = 0; j < tileShapes.size(); ++j)
      if (tileShapes[j] == s) faces[j] = dealt[k++];
  }
  return faces;
}

}  // namespace levels
