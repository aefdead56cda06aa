#pragma once
// The line that echoes a numbered item: a label, the item's number, a separator and the
// item in a w:d format, as the reading programs echo every item of a file.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/numbers/decimal_shift.h"
#include "common/numbers/numbers.h"

namespace korvo {

// The texts are the program's constants: the screen keeps a form until it composes the
// lines given with it.
struct ItemForm {
  std::string_view label = "ITEM ";
  std::string_view is = " = ";
  int width = 10;
  int decimals = 5;
  // The texts are compared where they lie first: a form is compared on every item echoed.
  bool operator==(const ItemForm& other) const {
    return width == other.width && decimals == other.decimals && SameText(label, other.label) &&
           SameText(is, other.is);
  }
  static bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.data() == b.data() || a == b);
  }
};

// Composed in a buffer of its own and kept from item to item: the number of the item after
// the last is counted up in place.
struct ItemEcho {
  ItemEcho() = default;
  explicit ItemEcho(const ItemForm& itemForm) : form(itemForm) {}
  std::array<char, 64> buffer{};  // the label, any item number, the separator and the item
  std::size_t valueAt = 0;        // where the item goes; 0 before the first line
  int item = 0;
  std::string exact;  // the line of an item whose format needs the exact expansion
  ItemForm form;
};
// The item as its digits say where it has them, as it was typed or read.
std::string_view ComposeItemEcho(ItemEcho& line, int item, const DecimalReal& x);

// The largest number of characters the item's line can take, or 0 where it cannot be told
// without composing the line.
std::size_t MostItemEchoLength(const ItemForm& form, int item, real x);

}  // namespace korvo
