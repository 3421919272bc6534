#pragma once
// A fresh folder under the system's temp folder, removed with everything in it.
#include <filesystem>
#include <string>

#include <unistd.h>

namespace test {

class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/tripile-core-XXXXXX";
    path_ = ::mkdtemp(pattern);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace test
