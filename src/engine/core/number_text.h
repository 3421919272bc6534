#pragma once
// Numbers as short decimal text, the same on every platform's C++ library.
#include <string>

namespace eng {

// The shortest text that reads back as the same number: 1 as "1", 2.5 as "2.5".
std::string ShortestText(float value);
std::string ShortestText(double value);

}  // namespace eng
