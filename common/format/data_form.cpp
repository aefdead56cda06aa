/*
 * Rounds a value to 11 significant digits and writes it as fixed-width text, with no terminating
 * NUL.
 */
#include "common/format/data_form.h"

#include <cmath>
#include <cstring>

#include "common/numbers/decimal.h"

namespace korvo {

// Every value written passes here.
void PutDataValue(char* text, real value) {
  // Catches -0.0 and tiny negatives too, so a written zero has no minus sign.
  if (std::fabs(value) < kSmallestReal) {
    std::memcpy(text, kZeroInDataForm.data(), kDataFormSize);
    return;
  }
  // Rounding can carry: 9.99999999999 gives digits 10000000000 and exponent 1.
  const SignificantDigits rounded = SignificantOf(value, 11);
  PutDataForm(text, std::signbit(value), rounded.digits, rounded.exponent);
}

std::string DataForm(real value) {
  std::string text(kDataFormSize, ' ');
  PutDataValue(text.data(), value);
  return text;
}

}  // namespace korvo
