#pragma once
// Standard output as datacsv writes it: gathered and handed to the system in the suite's
// hand-over size, and the reason of a failed write kept for the report, as a named file's
// is. A standard output that was closed when datacsv started fails as it would have, and
// not into the null device opened on its number.

#include <ostream>
#include <streambuf>
#include <vector>

namespace korvo::datacsv {

class StandardOutput : public std::streambuf {
 public:
  explicit StandardOutput(bool closedAtStart);
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

  // 0, or the errno of the write that failed.
  int failure() const { return failure_; }

 protected:
  int_type overflow(int_type byte) override;
  int sync() override;

 private:
  bool HandOver();

  std::vector<char> gathered_;
  int failure_;
};

// The errno of the failed write behind a stream that has gone bad, when the stream is
// standard output; 0 when that is not known.
int WriteFailureOf(const std::ostream& out);

// Ends datacsv for a failed write to standard output: quietly by SIGPIPE when its reader
// has gone, as cat ends, else as a failed file operation with the reason.
[[noreturn]] void EndForStandardOutput(const std::ostream& out);

// Hands over what is gathered for standard output; a failure ends datacsv as above.
void FinishStandardOutput(std::ostream& out);

}  // namespace korvo::datacsv
