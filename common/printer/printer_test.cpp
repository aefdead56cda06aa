#include "common/printer/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "common/testing/temporary_drive.h"

namespace korvo {
namespace {

// A printer that is a FIFO, its reader held by the test; SIGPIPE ignored as the runner has it.
struct FifoPrinterTest : ::testing::Test {
  void SetUp() override {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &savedPipe);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    reader = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
  }
  void TearDown() override {
    if (reader >= 0) close(reader);
    sigaction(SIGPIPE, &savedPipe, nullptr);
  }
  std::string ReadSome(std::size_t size) {
    std::string bytes(size, '\0');
    const ssize_t got = read(reader, bytes.data(), size);
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
  }

  testbench::TemporaryDrive folder;
  std::string path = (folder.root() / "LPT1").string();
  int reader = -1;
  struct sigaction savedPipe {};
};

TEST_F(FifoPrinterTest, APrintoutReadWholeIsPrinted) {
  auto printer = OpenPrinterDevice(path, false);
  ASSERT_TRUE(printer->WriteLine("HEADING"));
  ASSERT_TRUE(printer->GatherLine("Mean =   12.100"));
  ASSERT_TRUE(printer->HandOverLines());
  EXPECT_EQ(ReadSome(100), "HEADING\r\nMean =   12.100\r\n");
  EXPECT_TRUE(printer->FinishPrintout());
}

// What is left in the FIFO when its reader goes is lost, though every write was taken.
TEST_F(FifoPrinterTest, AReaderThatGoesWithLinesUnreadFailsThePrintout) {
  auto printer = OpenPrinterDevice(path, false);
  ASSERT_TRUE(printer->WriteLine("HEADING"));
  ASSERT_TRUE(printer->WriteLine("Mean =   12.100"));
  EXPECT_EQ(ReadSome(9), "HEADING\r\n");
  close(reader);
  reader = -1;
  EXPECT_FALSE(printer->FinishPrintout());
}

}  // namespace
}  // namespace korvo
