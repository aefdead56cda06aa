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

// Flushes a directory to the disk, so that a name made or renamed in it is there after a
// power cut. Returns 0, or the errno of the failure; a file system that cannot flush a
// directory (EINVAL) is no failure.
int FlushDirectoryToDisk(const std::filesystem::path& directory);

}  // namespace korvo
