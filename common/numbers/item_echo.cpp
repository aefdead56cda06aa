#include "common/numbers/item_echo.h"

#include <algorithm>
#include <cmath>

#include "common/numbers/digit_kernels.h"

namespace korvo {
namespace {

// The digits of the last item's number counted up by one; false where a carry would need a
// digit more.
bool CountUpItemNumber(ItemEcho& line) {
  char* const first = line.buffer.data() + line.form.label.size();
  char* digit = line.buffer.data() + line.valueAt - line.form.is.size() - 1;
  for (; digit >= first && *digit == '9'; --digit) *digit = '0';
  if (digit < first || *digit == '-') return false;
  ++*digit;
  return true;
}

void ComposeItemNumber(ItemEcho& line, int item) {
  const bool next = line.valueAt != 0 && item == line.item + 1 && line.item > 0;
  line.item = item;
  if (next && CountUpItemNumber(line)) return;
  const ItemForm& form = line.form;
  char* const limit = line.buffer.data() + line.buffer.size();
  char* p = std::copy(form.label.begin(), form.label.end(), line.buffer.data());
  p = std::copy(form.is.begin(), form.is.end(), PutInteger(p, limit, item));
  line.valueAt = static_cast<std::size_t>(p - line.buffer.data());
}

}  // namespace

std::string_view ComposeItemEcho(ItemEcho& line, int item, const DecimalReal& x) {
  ComposeItemNumber(line, item);
  char* const p = line.buffer.data() + line.valueAt;
  const int width = line.form.width;
  const int decimals = line.form.decimals;
  if (const char* end = PutFixed(p, line.buffer.data() + line.buffer.size(), x, width, decimals)) {
    return {line.buffer.data(), end};
  }
  line.exact.assign(line.buffer.data(), p);
  AppendFixed(line.exact, x, width, decimals);
  return line.exact;
}

// A value below 10^n - 1 rounds below 10^n: at most n digits before the point, and with at
// most 18 digits in all it is below 2^64 units of its last decimal, so that it never needs
// the exact expansion.
std::size_t MostItemEchoLength(const ItemForm& form, int item, real x) {
  constexpr int kMostDigits = 18;
  constexpr int kMostWhole = 8;  // digits before the point: 8 leave room beside any label
  if (item < 0 || form.decimals < 0 || form.decimals > kMostDigits - kMostWhole) return 0;
  if (!(std::fabs(x) < kernel::kExactPowers[kMostWhole] - 1)) return 0;
  const int value = std::max(form.width, 1 + kMostWhole + 1 + form.decimals);
  return form.label.size() + static_cast<std::size_t>(DigitCount(static_cast<std::uint64_t>(item))) + form.is.size() +
         static_cast<std::size_t>(value);
}

}  // namespace korvo
