#pragma once
// A small filesystem of its own under a folder, seen only by this test
// process (a private mount namespace) and gone when the process ends: a disk
// that really fills up, or a folder that really cannot be written, even for
// root. Needs the right to mount; each call returns why not, or "".
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace scratch {

// Detaches this process's mounts from the machine's, once.
inline std::string PrivateMounts() {
  static std::string why = [] {
    if (unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace: ") + std::strerror(errno);
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return std::string("mounts stay shared: ") + std::strerror(errno);
    return std::string();
  }();
  return why;
}

inline std::string MountTmpfs(const std::string& dir, std::size_t bytes) {
  if (std::string why = PrivateMounts(); !why.empty()) return why;
  const std::string options = "size=" + std::to_string(bytes);
  if (mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0)
    return std::string("cannot mount a small disk: ") + std::strerror(errno);
  return "";
}

inline std::string RemountReadOnly(const std::string& dir) {
  if (mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
    return std::string("cannot make the disk read-only: ") + std::strerror(errno);
  return "";
}

inline void Unmount(const std::string& dir) { umount2(dir.c_str(), MNT_DETACH); }

}  // namespace scratch
