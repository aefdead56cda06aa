#pragma once
// Writing to a printer that may block: a device off line, a spooler that stops reading.

#include <chrono>
#include <string_view>

namespace korvo {

// A line that the device or spooler has not taken within this time counts as rejected.
inline constexpr auto kPrinterPatience = std::chrono::seconds(3);

// Whether a wait looks at the notes of the signal handlers, or does not wait at all (on the
// way out, where nothing could act on a note).
enum class Patience { Full, None };

// Writes every byte to the non-blocking descriptor before the deadline; false when the
// device rejects them or the deadline passes. The wait is cut into slices and the notes are
// looked at before every attempt, so that Ctrl+C and the terminating signals end it at once
// (signal_notes.h).
bool WriteBeforeDeadline(int descriptor, std::string_view bytes, std::chrono::steady_clock::time_point deadline,
                         Patience patience = Patience::Full);

}  // namespace korvo
