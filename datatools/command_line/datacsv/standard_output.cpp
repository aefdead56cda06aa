/*
 * Gathers output and writes it to descriptor 1 when the buffer fills or the stream is flushed. The
 * first errno is kept and decides how datacsv ends. Destruction writes nothing, so without a last
 * FinishStandardOutput the gathered bytes are lost.
 */
#include "datatools/command_line/datacsv/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "common/system/ending.h"
#include "common/system/io_sizes.h"
#include "common/system/signal_notes.h"
#include "common/system/writing.h"

namespace korvo::datacsv {

StandardOutput::StandardOutput(bool closedAtStart) : gathered_(kHandOverSize), failure_(closedAtStart ? EBADF : 0) {
  setp(gathered_.data(), gathered_.data() + gathered_.size());
}

bool StandardOutput::HandOver() {
  if (failure_ == 0) {
    failure_ = WriteEverything(STDOUT_FILENO, std::string_view(pbase(), static_cast<std::size_t>(pptr() - pbase())));
  }
  setp(gathered_.data(), gathered_.data() + gathered_.size());
  return failure_ == 0;
}

StandardOutput::int_type StandardOutput::overflow(int_type byte) {
  if (!HandOver()) return traits_type::eof();
  if (traits_type::eq_int_type(byte, traits_type::eof())) return traits_type::not_eof(byte);
  // HandOver has just emptied the buffer, so sputc stores the byte without coming back here.
  return sputc(traits_type::to_char_type(byte));
}

int StandardOutput::sync() { return HandOver() ? 0 : -1; }

int WriteFailureOf(const std::ostream& out) {
  const auto* standardOutput = dynamic_cast<const StandardOutput*>(out.rdbuf());
  return standardOutput != nullptr ? standardOutput->failure() : 0;
}

void EndForStandardOutput(const std::ostream& out) {
  const int reason = WriteFailureOf(out);
  CheckBrokenPipe(reason);
  // The stream has another buffer, or went bad without a failed write.
  if (reason == 0) EndProgram(Failure::FileOperation, "writing standard output");
  EndByFileFailure("writing", "standard output", reason);
}

void FinishStandardOutput(std::ostream& out) {
  // A stream gone bad in an earlier write stays bad through flush, so that failure ends datacsv
  // here too.
  if (!out.flush()) EndForStandardOutput(out);
}

}  // namespace korvo::datacsv
