#include "common/printer/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "common/ending/hand_over.h"
#include "common/ending/signal_notes.h"
#include "common/printer/spooler.h"

namespace korvo {
namespace {

// A parallel printer off line blocks instead of failing, so a line that the device has not
// taken within this time counts as rejected.
constexpr auto kPrinterPatience = std::chrono::seconds(3);
constexpr int kWaitSliceMilliseconds = 50;

class DevicePrinter final : public PrinterDevice {
 public:
  DevicePrinter(std::string path, bool create) : path_(std::move(path)), create_(create) { Open(); }
  // A program ended by a failure or Ctrl+C still gets the lines it gathered onto the paper,
  // as far as the device takes them without a wait.
  ~DevicePrinter() override {
    if (fd_ >= 0 && !gathered_.empty()) WriteAll(gathered_, Patience::kNone);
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
    const bool taken = fd_ >= 0 && WriteAll(gathered_, Patience::kFull);
    gathered_.clear();
    return taken;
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

  // kNone: on the way out, no wait and no look at the signal notes.
  enum class Patience { kFull, kNone };

  // Every write to the device is here.
  bool WriteAll(std::string_view bytes, Patience patience) {
    const auto deadline = std::chrono::steady_clock::now() + kPrinterPatience;
    while (!bytes.empty()) {
      // Before every attempt, and the wait is cut into slices: Ctrl+C and the terminating
      // signals end a wait for the device at once.
      if (patience == Patience::kFull) CheckSignalNotes();
      const ssize_t written = write(fd_, bytes.data(), bytes.size());
      if (written > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(written));
        continue;
      }
      if (written < 0 && errno == EINTR) continue;
      if ((written < 0 && errno != EAGAIN) || patience == Patience::kNone) return false;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd ready{fd_, POLLOUT, 0};
      const int slice = static_cast<int>(std::min<long long>(left.count(), kWaitSliceMilliseconds));
      if (poll(&ready, 1, slice) < 0 && errno != EINTR) return false;
    }
    return true;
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

std::unique_ptr<PrinterDevice> OpenPrinterDevice() {
  const char* named = std::getenv("KORVO_PRINTER");
  if (named != nullptr && *named == '|') return OpenSpoolerPrinter(named + 1);
  if (named != nullptr && *named != '\0') return OpenPrinterDevice(named, true);
  return OpenPrinterDevice("/dev/lp0", false);
}

}  // namespace korvo
