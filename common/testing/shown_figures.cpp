/*
 * Turns numbers into the keystrokes and file bytes that feed a program, and turns its recorded
 * dialogue back into labelled figures. The figures stay text, because the number of digits shown
 * decides how a reference is rounded: RoundedAsShown reads the format off the shown figure and
 * writes the reference in it.
 */
#include "common/testing/shown_figures.h"

#include <cstdio>
#include <sstream>

#include "common/system/utf8.h"

namespace korvo::testbench {

void RecordedTranscript::Put(char32_t character) { AppendUtf8(text, character); }

FurtherResultsBench::FurtherResultsBench() {
  // The console gets the address of a member of this bench, so the bench has to stay in place for
  // as long as the sink is in use.
  console.textSink = &transcript;
  session.settings.furtherResults = true;
  session.settings.confidencePercent = 95;
}

std::string TypedSample(const std::vector<real>& items) {
  std::string keys = Answers({FormatInteger(static_cast<long>(items.size()))});
  for (real item : items) keys += TypedValue(item) + "\r";
  return keys;
}

std::string TypedValue(real value) {
  char text[32];
  // Fifteen significant digits give 0.1 back as "0.1", without the binary remainder that more
  // digits would bring out.
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

std::string DataFileOfColumns(const std::vector<std::vector<real>>& columns) {
  // One column gives "1", two give "3", and any other number gives "4".
  const char* kind = columns.size() == 1 ? "1" : columns.size() == 2 ? "3" : "4";
  std::string bytes = std::string(kind) + "\r\n" + std::to_string(columns.size()) + "\r\n";
  for (const auto& column : columns) bytes += std::to_string(column.size()) + "\r\n";
  for (const auto& column : columns) {
    for (real item : column) bytes += TypedValue(item) + "\r\n";
  }
  return bytes;
}

std::map<std::string, std::string> ShownFigures(const std::string& text) {
  std::map<std::string, std::string> shown;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t equals = line.find(" = ");
    if (equals == std::string::npos) continue;
    const std::string label = line.substr(0, equals);
    std::string value = line.substr(equals + 3);
    // In a value of blanks only nothing is found, and the erase then empties it.
    value.erase(0, value.find_first_not_of(' '));
    if (const std::size_t to = value.find(" TO "); to != std::string::npos) {
      shown.emplace(label + " FROM", value.substr(0, to));
      shown.emplace(label + " TO", value.substr(to + 4));
    } else {
      shown.emplace(label, value);
    }
  }
  return shown;
}

std::string RoundedAsShown(real reference, const std::string& shown) {
  char text[64];
  if (const std::size_t e = shown.find('E'); e != std::string::npos) {
    const std::size_t point = shown.find('.');
    // In "1.23E-05" the E is at 4 and the point at 1, which leaves 2 decimals. A mantissa without
    // a point has none.
    const int decimals = point == std::string::npos || point > e ? 0 : static_cast<int>(e - point - 1);
    std::snprintf(text, sizeof text, "%.*E", decimals, reference);
    return text;
  }
  const std::size_t point = shown.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(shown.size() - point - 1);
  return FormatFixed(reference, 0, decimals);
}

}  // namespace korvo::testbench
