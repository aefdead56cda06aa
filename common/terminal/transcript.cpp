#include "common/terminal/transcript.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "common/system/utf8.h"
#include "common/system/ending.h"
#include "common/system/io_sizes.h"
#include "common/system/signal_notes.h"
#include "common/system/writing.h"

namespace korvo {
namespace {

// How long one wait for input lasts before the notes of the signal handlers are looked
// at: a signal that came just before a read began would otherwise wait for the next byte.
constexpr int kInputPollMilliseconds = 50;

enum class ByteRead { Byte, Waiting, Ended };

ByteRead ReadByte(int fd, char& byte, int& error) {
  pollfd ready{fd, POLLIN, 0};
  const int polled = poll(&ready, 1, kInputPollMilliseconds);
  if (polled == 0 || (polled < 0 && errno == EINTR)) return ByteRead::Waiting;
  const ssize_t got = read(fd, &byte, 1);
  if (got == 1) return ByteRead::Byte;
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return ByteRead::Waiting;
  error = got < 0 ? errno : 0;
  return ByteRead::Ended;
}

}  // namespace

void TranscriptBackEnd::Show(const Screen&) {
  CheckFatalSignalNote();
  HandOverOrEnd();
}

Key TranscriptBackEnd::ReadKey() {
  if (typed_.empty()) ReadTypedLine();
  const Key key = typed_.front();
  typed_.pop_front();
  return key;
}

bool TranscriptBackEnd::TakeBreak() { return TakeBreakNote(); }

void TranscriptBackEnd::Put(char32_t character) {
  AppendUtf8(written_, character);
  lineStarted_ = true;
  if (written_.size() >= kHandOverSize) HandOverOrEnd();
}

void TranscriptBackEnd::LineFeed() {
  written_ += '\n';
  lineStarted_ = false;
  if (written_.size() >= kHandOverSize) HandOverOrEnd();
}

void TranscriptBackEnd::LeaveLine() {
  if (lineStarted_) LineFeed();
}

bool TranscriptBackEnd::Finish() {
  LeaveLine();
  return HandOverLines();
}

void TranscriptBackEnd::HandOverOrEnd() {
  if (!HandOverLines()) EndForLostOutput();
}

bool TranscriptBackEnd::HandOverLines() {
  const std::string bytes = std::move(written_);
  written_.clear();
  // Ctrl+C and the terminating signals end a write that the reader of the output holds up.
  outputError_ = WriteEverything(output_, bytes);
  return outputError_ == 0;
}

void TranscriptBackEnd::EndForLostOutput() const {
  CheckBrokenPipe(outputError_);
  EndProgram(Failure::TerminalUnusable, std::string(kTranscriptNotWritten));
}

// A terminating signal unwinds; a Ctrl+Break noted is the next key.
bool TranscriptBackEnd::TypeNotedBreak() {
  CheckFatalSignalNote();
  if (!TakeBreak()) return false;
  typed_.push_back(Key{Key::Break, 0});
  return true;
}

void TranscriptBackEnd::ReadTypedLine() {
  std::string line;
  bool begun = false;  // a byte of the line came, taken or not
  for (;;) {
    if (TypeNotedBreak()) return;
    char byte = 0;
    int error = 0;
    const ByteRead read = ReadByte(input_, byte, error);
    if (read == ByteRead::Waiting) continue;
    if (read == ByteRead::Byte && byte == '\n') break;
    if (read == ByteRead::Byte) {
      begun = true;
      // The console takes printable characters only, and no more than a line holds, so the
      // rest of a line is dropped as it is read: an endless line holds no memory.
      if (byte >= ' ' && byte <= '~' && line.size() < kLineLimit) line += byte;
      continue;
    }
    // Ctrl+C that came with the end of the input is Ctrl+C.
    if (TypeNotedBreak()) return;
    if (!begun || error != 0) EndOfInput(error);
    break;
  }
  for (const char byte : line) typed_.push_back(Key{Key::Character, static_cast<unsigned char>(byte)});
  typed_.push_back(Key{Key::Enter, 0});
}

void TranscriptBackEnd::EndOfInput(int error) {
  // The transcript then ends with the prompt that got no answer, on a line of its own.
  Finish();
  EndProgram(Failure::InputEnded, error == 0 ? "" : std::strerror(error));
}

}  // namespace korvo
