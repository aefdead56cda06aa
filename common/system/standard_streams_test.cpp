/*
 * Closes the test process's own standard input, then checks that it is reported, filled and read
 * as ended.
 */
#include "common/system/standard_streams.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

namespace korvo {
namespace {

TEST(StandardStreams, AClosedStandardStreamIsOpenedOnTheNullDeviceSoThatNoFileTakesItsNumber) {
  const int saved = dup(STDIN_FILENO);
  close(STDIN_FILENO);
  const ClosedStandardStreams closed = OpenClosedStandardStreams();
  EXPECT_TRUE(closed.input);
  EXPECT_FALSE(closed.output);
  EXPECT_FALSE(closed.error);
  // The second call finds the descriptor open, so it reports nothing closed.
  EXPECT_FALSE(OpenClosedStandardStreams().input);
  char byte = 0;
  EXPECT_EQ(read(STDIN_FILENO, &byte, 1), 0);
  const int file = open("/dev/null", O_RDONLY);
  EXPECT_GT(file, STDERR_FILENO);
  close(file);
  // Puts the real input back for later tests.
  dup2(saved, STDIN_FILENO);
  close(saved);
}

}  // namespace
}  // namespace korvo
