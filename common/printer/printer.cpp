#include "common/printer/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "common/system/io_sizes.h"
#include "common/printer/deadline_write.h"
#include "common/printer/spooler.h"

namespace korvo {
namespace {

bool IsFifo(int descriptor) {
  struct stat status {};
  return fstat(descriptor, &status) == 0 && S_ISFIFO(status.st_mode);
}

class DevicePrinter final : public PrinterDevice {
 public:
  DevicePrinter(std::string path, bool create) : path_(std::move(path)), create_(create) { Open(); }
  // A program ended by a failure or Ctrl+C still gets the lines it gathered onto the paper,
  // as far as the device takes them without a wait.
  ~DevicePrinter() override {
    if (fd_ >= 0 && !gathered_.empty()) WriteBeforeDeadline(fd_, gathered_, {}, Patience::None);
    if (fd_ >= 0) close(fd_);
  }
  DevicePrinter(const DevicePrinter&) = delete;
  DevicePrinter& operator=(const DevicePrinter&) = delete;

  bool WriteLine(std::string_view text) override {
    Gather(text);
    return HandOverLines();
  }

  // The lines of a run reach the device together, so that a line costs no system call of
  // its own: at the heading, when the program next waits for a key, at the hand-over size,
  // and at the end.
  bool GatherLine(std::string_view text) override {
    Gather(text);
    return gathered_.size() < kHandOverSize || HandOverLines();
  }

  // The gathered lines are gone after a rejection too: they are not sent twice.
  bool HandOverLines() override {
    if (gathered_.empty()) return true;
    if (fd_ < 0) Open();
    // A parallel printer off line blocks instead of failing: it gets the patience.
    const bool taken =
        fd_ >= 0 && WriteBeforeDeadline(fd_, gathered_, std::chrono::steady_clock::now() + kPrinterPatience);
    gathered_.clear();
    return taken;
  }

  // A FIFO takes the lines into its buffer whether or not its reader reads them, and what
  // is left there when the reader goes is lost: the printout is printed once it is read.
  bool FinishPrintout() override {
    if (fd_ < 0 || !IsFifo(fd_)) return true;
    return AwaitReading(fd_, std::chrono::steady_clock::now() + kPrinterPatience) == Reading::Everything;
  }

 private:
  void Open() {
    const int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (create_ ? O_CREAT : 0);
    fd_ = open(path_.c_str(), flags, 0644);
  }

  void Gather(std::string_view text) {
    gathered_ += text;
    gathered_ += "\r\n";
  }

  std::string path_;
  bool create_;
  int fd_ = -1;
  std::string gathered_;
};

}  // namespace

std::unique_ptr<PrinterDevice> OpenPrinterDevice(const std::string& path, bool createWhenMissing) {
  return std::make_unique<DevicePrinter>(path, createWhenMissing);
}

std::unique_ptr<PrinterDevice> OpenPrinterOfSetting(const std::string& setting) {
  if (setting.starts_with('|')) return OpenSpoolerPrinter(setting.substr(1));
  if (!setting.empty()) return OpenPrinterDevice(setting, true);
  return OpenPrinterDevice("/dev/lp0", false);
}

}  // namespace korvo
