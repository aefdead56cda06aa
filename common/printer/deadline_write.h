#pragma once
// Writing to a printer that may block: a device off line, a spooler that stops reading.

#include <chrono>
#include <string_view>

namespace korvo {

// A line that the device or spooler has not taken within this time counts as rejected.
inline constexpr auto kPrinterPatience = std::chrono::seconds(3);

// The longest slice of a wait for a device or another process: the notes of the signal
// handlers are looked at between slices. Waits for a process start at 1 ms and double up to
// it, as one that acts does so at once.
inline constexpr int kWaitSliceMilliseconds = 50;

// The time left until the deadline, in whole milliseconds, the unit of poll.
long long MillisecondsUntil(std::chrono::steady_clock::time_point deadline);

// Whether a wait looks at the notes of the signal handlers, or does not wait at all (on the
// way out, where nothing could act on a note).
enum class Patience { Full, None };

// Writes every byte to the non-blocking descriptor before the deadline; false when the
// device rejects them or the deadline passes. The wait is cut into slices and the notes are
// looked at before every attempt, so that Ctrl+C and the terminating signals end it at once
// (signal_notes.h).
bool WriteBeforeDeadline(int descriptor, std::string_view bytes, std::chrono::steady_clock::time_point deadline,
                         Patience patience = Patience::Full);

// Whether the reader of a pipe or FIFO has read the bytes written to it. A pipe takes bytes
// even from a reader that ends without reading them, and what is left in it when the reader
// goes is lost: a spooler may end well having read only part of its input (`head -c 100`).
enum class Reading { Everything, ReaderGone, StillUnread };

// Waits until the reader has read every byte in the pipe, has gone, or the deadline passes.
// Ctrl+C and the terminating signals end the wait at once (signal_notes.h).
Reading AwaitReading(int pipe, std::chrono::steady_clock::time_point deadline);

}  // namespace korvo
