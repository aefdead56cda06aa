#pragma once
// A file is one file whatever names lead to it: its device and its inode tell it.

#include <sys/stat.h>

namespace korvo {

inline bool IsSameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

}  // namespace korvo
