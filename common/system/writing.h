#pragma once
// Handing bytes to the system: every byte of a write, whatever it takes.

#include <filesystem>
#include <string_view>

namespace korvo {

// Writes every byte to the descriptor. A write that a signal interrupts is taken up again
// once the notes of the handlers are looked at (signal_notes.h), so that Ctrl+C and the
// terminating signals end a write that a reader holds up. Returns 0, or the errno of the
// failure: ENOSPC for a write that took nothing, EFBIG past the file-size limit (SIGXFSZ is
// ignored, runner.h).
int WriteEverything(int descriptor, std::string_view bytes);

// Flushes what was written to the descriptor's file to the disk: 0, or the errno of the
// failure. A descriptor that cannot be flushed (EINVAL: a special file) counts as flushed.
int FlushToDisk(int descriptor);

// Flushes a directory to the disk by FlushToDisk, so that a name made or renamed in it is
// there after a power cut: 0, or the errno of the failure to open or to flush it.
int FlushDirectoryToDisk(const std::filesystem::path& directory);

// The flush FlushToDisk makes, replaced for as long as this lives: the seam through which a
// test shows a disk that fails only once the data reach it, which no real test disk does
// on demand.
class ReplacedFlush {
 public:
  using Flush = int (*)(int descriptor);  // the errno of the failure, or 0
  explicit ReplacedFlush(Flush flush);
  ~ReplacedFlush();
  ReplacedFlush(const ReplacedFlush&) = delete;
  ReplacedFlush& operator=(const ReplacedFlush&) = delete;

 private:
  Flush replaced_;
};

}  // namespace korvo
