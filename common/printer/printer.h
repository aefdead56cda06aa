#pragma once
// The printer: the device a program's printed lines go to, as a file, a device or a spooler
// command.

#include <memory>
#include <string>
#include <string_view>

namespace korvo {

// The narrow interface of the printer.
class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  // Sends the text and CR LF, after any lines gathered; false when the device rejects them.
  virtual bool WriteLine(std::string_view text) = 0;
  // The text and CR LF for the device, which may gather lines and hand them over later;
  // false when a hand-over is rejected.
  virtual bool GatherLine(std::string_view text) { return WriteLine(text); }
  // Sends the lines gathered; false when the device rejects them. They are gone either way.
  virtual bool HandOverLines() { return true; }
  // At the program's normal end, after the last hand-over: false when the printout may be
  // incomplete (a spooler that failed the job).
  virtual bool FinishPrintout() { return true; }
};

// The device at `path`, opened for appending at once and created when missing only if
// asked. A failure to open is not reported here: the heading reports it through its retries.
std::unique_ptr<PrinterDevice> OpenPrinterDevice(const std::string& path, bool createWhenMissing);
// The device of a program's start, from the printer setting (KORVO_PRINTER): the file or
// device it names, created when missing, else /dev/lp0, never created; a value beginning
// with "|" names a spooler command (spooler.h).
std::unique_ptr<PrinterDevice> OpenPrinterOfSetting(const std::string& setting);

}  // namespace korvo
