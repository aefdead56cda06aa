#pragma once
// The three standard streams a program is started with.

namespace korvo {

// Opens the null device on any of the standard input, output and error that is closed, so
// that no file the program opens takes its number: answers would be read from, or the
// transcript written into, a data file or the printer. A closed input then reads as ended.
// Returns which of them were closed, for a program that must not take the null device for
// the stream it was asked to write.
struct ClosedStandardStreams {
  bool input = false;
  bool output = false;
  bool error = false;
};
ClosedStandardStreams OpenClosedStandardStreams();

}  // namespace korvo
