#include "common/terminal/transcript.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/dialogue/dialogue.h"
#include "common/system/ending.h"
#include "common/system/signal_notes.h"
#include "common/dialogue/title_screen.h"
#include "common/testing/scripted_terminal.h"

namespace korvo {
namespace {

using testbench::WindowRows;

struct Pipe {
  Pipe() { EXPECT_EQ(pipe(ends), 0); }
  ~Pipe() {
    CloseWriteEnd();
    CloseReadEnd();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  void Write(std::string_view bytes) const {
    EXPECT_EQ(write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  std::string ReadWaiting() const {
    std::string bytes(256, '\0');
    const ssize_t got = read(ends[0], bytes.data(), bytes.size());
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
  }
  void CloseWriteEnd() { Close(ends[1]); }
  void CloseReadEnd() { Close(ends[0]); }

  int ends[2] = {-1, -1};

 private:
  static void Close(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
};

// The standard output as a file, read back whole.
struct OutputFile {
  OutputFile() : file(std::tmpfile()) {}
  ~OutputFile() { std::fclose(file); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  int fd() const { return fileno(file); }
  std::string Text() const {
    std::string text;
    char chunk[4096];
    for (off_t at = 0;;) {
      const ssize_t got = pread(fd(), chunk, sizeof chunk, at);
      if (got <= 0) return text;
      text.append(chunk, static_cast<std::size_t>(got));
      at += got;
    }
  }

  std::FILE* file;
};

// An input in a file, for lines longer than a pipe holds.
struct InputFile {
  explicit InputFile(std::string_view bytes) : file(std::tmpfile()) {
    EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    EXPECT_EQ(std::fflush(file), 0);
    EXPECT_EQ(lseek(fd(), 0, SEEK_SET), 0);
  }
  ~InputFile() { std::fclose(file); }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  int fd() const { return fileno(file); }

  std::FILE* file;
};

// A console on a transcript, its input typed through a pipe.
struct Transcript {
  Transcript() {
    TakeBreakNote();
    TakeFatalSignalNote();
  }

  // The answers, then the end of the input.
  explicit Transcript(std::string_view answers) : Transcript() {
    input.Write(answers);
    input.CloseWriteEnd();
  }

  // The transcript once the console has shown the screen, as before every key it reads.
  std::string Shown() {
    ShowScreen(console);
    return output.Text();
  }

  Pipe input;
  OutputFile output;
  TranscriptBackEnd backEnd{input.ends[0], output.fd()};
  Console console{backEnd, &backEnd};
};

int ExitCodeOfEnding(const std::function<void()>& step, std::string* report = nullptr) {
  try {
    step();
  } catch (const ProgramEnded& ended) {
    if (report != nullptr) *report = ended.what();
    return ended.exitCode;
  }
  return 0;
}

TEST(TranscriptTest, TheDialogueIsWrittenInTheLinesTheProgramEndsNotAsTheWindowWrapsThem) {
  Transcript transcript;
  Console& console = transcript.console;
  SetWindow(console, 5, 5, 14, 20);
  WriteText(console, "That was not a valid real number, re-enter\r\n");
  EXPECT_EQ(transcript.Shown(), "That was not a valid real number, re-enter\n");
  // The screen model is the one of the terminal.
  EXPECT_EQ(WindowRows(console)[0], "That was n");
  EXPECT_EQ(WindowRows(console)[4], "er");
}

TEST(TranscriptTest, TheTitleScreenColorsBellAndClearingAreLeftOut) {
  Transcript transcript("n\n");
  Console& console = transcript.console;
  TitleScreen title = CommonFrame(2, 24);
  title.push_back({23, 3, "Veltra Normal Probability Generator"});
  StartProgramScreen(console, title, {5, 5, 38, 20});
  ClearWindow(console);
  SetTextColor(console, 14);
  WriteText(console, kBell);
  EXPECT_EQ(AskYesNo(console, "Do you want a printed\r\nreport? (Y/N)"), 'n');
  EXPECT_EQ(transcript.Shown(), "Do you want a printed\nreport? (Y/N)n\n");
}

TEST(TranscriptTest, ALineNotEndedEndsWhereTheWindowIsClearedAndAClearedEmptyLineIsNoLine) {
  Transcript transcript;
  Console& console = transcript.console;
  WriteText(console, "Press enter");
  ClearWindow(console);
  WriteText(console, "Next\r\n");
  ClearWindow(console);
  ClearWindow(console);
  WriteText(console, "\r\nLast");
  EXPECT_TRUE(transcript.backEnd.Finish());
  EXPECT_EQ(transcript.output.Text(), "Press enter\nNext\n\nLast\n");
}

TEST(TranscriptTest, EachLineOfTheInputIsTypedAsOneAnswerAndEchoedAfterItsPrompt) {
  struct Case {
    std::string input;
    std::string answer;
  };
  const std::vector<Case> cases = {
      {"12.1\n", "12.1"},
      {"12.1\r\n", "12.1"},
      {"\n", ""},
      {"last line without its end", "last line without its end"},
      // Bytes the screen does not take are dropped, and none of them edits the entry.
      {"a\x1b" "b\bc\td\xc3\xa9" "e\x7f\x03\r\n", "abcde"},
      {"a\rb\n", "ab"},
      {std::string(130, '7') + "\n", std::string(126, '7')},
  };
  for (const Case& c : cases) {
    Transcript transcript(c.input);
    WriteText(transcript.console, "Enter X ");
    EXPECT_EQ(ReadLine(transcript.console), c.answer) << c.input;
    EXPECT_EQ(transcript.Shown(), "Enter X " + c.answer + "\n") << c.input;
  }
}

TEST(TranscriptTest, OnlyTheLinesTheDialogueAsksForAreTakenFromTheInput) {
  Transcript transcript;
  transcript.input.Write("n\nfor the next program\n");
  EXPECT_EQ(ReadLine(transcript.console), "n");
  EXPECT_EQ(transcript.input.ReadWaiting(), "for the next program\n");
}

TEST(TranscriptTest, AnInputThatEndsBeforeTheDialogueEndsTheProgramWithCode8) {
  for (std::string_view answers : {"", "n\n"}) {
    Transcript transcript(answers);
    Console& console = transcript.console;
    std::string report;
    EXPECT_EQ(ExitCodeOfEnding([&] {
                for (;;) {
                  WriteText(console, "Enter X ");
                  ReadLine(console);
                }
              }, &report),
              8);
    EXPECT_EQ(report, "Standard input ended before the dialogue did");
    // The prompt that got no answer ends the transcript on a line of its own.
    EXPECT_EQ(transcript.output.Text(), std::string(answers.empty() ? "" : "Enter X n\n") + "Enter X \n");
  }
}

TEST(TranscriptTest, AnOutputThatTakesNothingEndsTheProgramAsATerminalThatCannotBeUsed) {
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  Pipe input;
  TranscriptBackEnd backEnd(input.ends[0], full);
  Console console(backEnd, &backEnd);
  WriteText(console, "Enter X ");
  std::string report;
  EXPECT_EQ(ExitCodeOfEnding([&] { ShowScreen(console); }, &report), ExitCodeOf(Failure::TerminalUnusable));
  EXPECT_EQ(report, ReportOf(Failure::TerminalUnusable, "standard output cannot be written"));
  WriteText(console, "more");
  EXPECT_FALSE(backEnd.Finish());
  EXPECT_EQ(ExitCodeOfEnding([&] { backEnd.EndForLostOutput(); }), ExitCodeOf(Failure::TerminalUnusable));
  close(full);
}

int SignalOfEnding(const std::function<void()>& step) {
  try {
    step();
  } catch (const FatalSignal& signal) {
    return signal.number;
  }
  return 0;
}

// As `| head` leaves it: the end is the broken pipe's signal, with no report.
TEST(TranscriptTest, AnOutputPipeThatIsClosedEndsTheProgramByTheBrokenPipesSignal) {
  const auto brokenPipe = std::signal(SIGPIPE, SIG_IGN);
  Pipe output;
  output.CloseReadEnd();
  Pipe input;
  TranscriptBackEnd backEnd(input.ends[0], output.ends[1]);
  Console console(backEnd, &backEnd);
  WriteText(console, "Enter X ");
  EXPECT_EQ(SignalOfEnding([&] { ShowScreen(console); }), SIGPIPE);
  WriteText(console, "more");
  EXPECT_FALSE(backEnd.Finish());
  EXPECT_EQ(SignalOfEnding([&] { backEnd.EndForLostOutput(); }), SIGPIPE);
  std::signal(SIGPIPE, brokenPipe);
}

TEST(TranscriptTest, LongWorkIsHandedOverOnTheWayNotHeldUntilTheNextShow) {
  Transcript transcript;
  const std::string line = "ITEM1 =    2.00000";
  for (int i = 0; i < 4000; ++i) WriteText(transcript.console, line + "\r\n");
  const std::size_t all = 4000 * (line.size() + 1);
  const std::size_t out = transcript.output.Text().size();
  EXPECT_GT(out, 0u);
  EXPECT_LT(out, all);
  EXPECT_EQ(transcript.Shown().size(), all);
}

// A signal noted while the transcript waits for a line, as the handlers note it.
std::jthread NoteSoon(void (*note)(int), int number) {
  return std::jthread([note, number] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    note(number);
  });
}

TEST(TranscriptTest, CtrlCWhileALineIsAwaitedEchoesCaretCAndEndsWith255) {
  Transcript transcript;
  WriteText(transcript.console, "Enter X ");
  const std::jthread noting = NoteSoon(NoteBreakSignal, SIGINT);
  EXPECT_EQ(ExitCodeOfEnding([&] { ReadLine(transcript.console); }), 255);
  EXPECT_EQ(transcript.output.Text(), "Enter X ^C\n");
}

TEST(TranscriptTest, ATerminatingSignalWhileALineIsAwaitedUnwindsToTheRunner) {
  Transcript transcript;
  const std::jthread noting = NoteSoon(NoteFatalSignal, SIGTERM);
  try {
    ReadLine(transcript.console);
    FAIL() << "a line was read";
  } catch (const FatalSignal& signal) {
    EXPECT_EQ(signal.number, SIGTERM);
  }
}

// A standard input that is no terminal with a line far longer than any entry (a binary
// file put on it, an endless stream): only what the console takes of the line is held,
// however long it is.
TEST(TranscriptTest, ALongLineOnAStandardInputThatIsNoTerminalIsHeldOnlyAsFarAsTheConsoleTakesIt) {
  const InputFile input(std::string(1 << 18, 'x') + std::string(1 << 18, '\0') + "\n");
  const OutputFile output;
  TranscriptBackEnd backEnd(input.fd(), output.fd());
  std::size_t keys = 0;
  while (backEnd.ReadKey().kind != Key::Enter) ++keys;
  EXPECT_EQ(keys, kLineLimit);
}

// What none of a line's bytes gives the console (a last line without its LF of control
// characters alone) is still a line, answered empty: the input has not ended before it.
TEST(TranscriptTest, ALastLineOfBytesTheConsoleDoesNotTakeIsStillAnAnswer) {
  const InputFile input("\x01\x1b\x7f\r");
  const OutputFile output;
  TranscriptBackEnd backEnd(input.fd(), output.fd());
  Console console(backEnd, &backEnd);
  EXPECT_EQ(ReadLine(console), "");
  EXPECT_EQ(ExitCodeOfEnding([&] { ReadLine(console); }), ExitCodeOf(Failure::InputEnded));
}

}  // namespace
}  // namespace korvo
