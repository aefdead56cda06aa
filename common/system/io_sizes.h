#pragma once
// The sizes in which the programs' bytes meet the system: large enough that a line or a
// value costs no system call of its own, small enough that long work never holds a whole
// file or printout.

#include <cstddef>

namespace korvo {

// Bytes written and gathered (printer lines, a transcript, a data file's values) are
// handed over when this many have gathered.
inline constexpr std::size_t kHandOverSize = 64 * 1024;
// A file is read this many bytes at a time.
inline constexpr std::size_t kReadChunkSize = 64 * 1024;

}  // namespace korvo
