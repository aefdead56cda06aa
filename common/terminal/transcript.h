#pragma once
// The dialogue as a plain transcript, for a standard input that is not a terminal: the text
// the program writes in its dialogue window goes to the output as lines, each answer is a
// line of the input, and the console echoes it after its prompt as on the screen. The
// screen model still runs and is never shown; the title screens, colours, cursor moves,
// window clearing and the bell are left out.

#include <deque>
#include <string>
#include <string_view>

#include "common/console/console.h"

namespace korvo {

inline constexpr std::string_view kTranscriptNotWritten = "standard output cannot be written";

// A back end and the console's text sink in one: the console is made with it as both.
class TranscriptBackEnd final : public ConsoleBackEnd, public ConsoleTextSink {
 public:
  // Answers are read from `input` one byte at a time, so that nothing after the last line
  // the dialogue asked for is taken from it; the transcript is written to `output`. Both
  // stay open.
  TranscriptBackEnd(int input, int output) : input_(input), output_(output) {}

  // Hands the text written so far to the output: the console shows the screen before
  // every key it reads, so a prompt is out before its answer is read. A failed write ends
  // the program as a terminal that cannot be used. Show and ReadKey unwind with
  // FatalSignal when a terminating signal is noted.
  void Show(const Screen& screen) override;
  // A line of the input is typed as its printable bytes, at most a line's worth (those the
  // console takes), then Enter; a last line without a line end is a line. Nothing in a line
  // edits the entry. An input that has
  // ended ends the program (Failure::InputEnded) once the unfinished line of the transcript
  // is ended and handed over.
  Key ReadKey() override;
  void Beep() override {}
  bool TakeBreak() override;
  void DiscardKeys() override { typed_.clear(); }

  // Logical lines: a line of the transcript ends where the program ends it, never where
  // the screen would wrap it at the window's edge.
  void Put(char32_t character) override;
  void LineFeed() override;
  void LeaveLine() override;

  // The end of the program: an unfinished line is ended and everything handed over. False
  // when the output did not take it.
  bool Finish();
  // Ends the program for output that was not taken: a closed pipe by FatalSignal with
  // SIGPIPE, any other failed write as a terminal that cannot be used.
  [[noreturn]] void EndForLostOutput() const;

 private:
  void HandOverOrEnd();
  bool HandOverLines();
  bool TypeNotedBreak();
  void ReadTypedLine();
  [[noreturn]] void EndOfInput(int error);

  int input_;
  int output_;
  int outputError_ = 0;  // of the last write that failed
  std::string written_;  // not yet handed to the output
  bool lineStarted_ = false;
  std::deque<Key> typed_;  // the keys of the line read, not yet taken
};

}  // namespace korvo
