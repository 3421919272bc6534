#pragma once
// The value of a key in a map of variants when it holds the asked kind.
#include <string>
#include <variant>

namespace eng {

template <class T, class Map>
const T* ValueOf(const Map& map, const std::string& key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace eng
