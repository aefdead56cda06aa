#pragma once
// The bench of the edit utilities (datafix, datadel and the pass they share): a source
// SRC.DAT copied into NEW.DAT, the answers naming both after the printout's answer, and
// every run checking that the source stands as it was.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/testing/program_bench.h"

namespace korvo::testbench {

struct EditBench : ProgramBench {
  using Program = std::function<void(Session&)>;

  // SRC.DAT holds `source`; then the run.
  int Edit(const Program& program, const std::string& source, const std::string& answers,
           const std::string& print = "n") {
    drive.Write("SRC.DAT", source);
    return EditWritten(program, source, answers, print);
  }
  // The same on SRC.DAT as it stands.
  int EditWritten(const Program& program, const std::string& source, const std::string& answers,
                  const std::string& print = "n") {
    const int exitCode = Run(program, Answers({print, "SRC.DAT", "NEW.DAT"}) + answers);
    EXPECT_EQ(drive.Read("SRC.DAT"), source);
    return exitCode;
  }
  std::vector<std::string> Window() { return WrittenRows(); }

  // Records the screen, the window and whether NEW.DAT exists before each key is read: the
  // last record is what the program showed at its last wait.
  void WatchEachWait() {
    keys.beforeKey = [this](std::size_t) {
      screenAtLastWait = ScreenOf(console);
      atLastWait = Window();
      newFileAtLastWait = drive.Exists("NEW.DAT");
    };
  }
  // Records the window when `typed` has been read and the next key is wanted.
  void WatchAfter(const std::string& typed) {
    keys.beforeKey = [this, read = typed.size()](std::size_t count) {
      if (count == read) atWatch = Window();
    };
  }

  Screen screenAtLastWait;
  std::vector<std::string> atLastWait;
  bool newFileAtLastWait = false;
  std::vector<std::string> atWatch;
};

}  // namespace korvo::testbench
