/*
 * Copies values one by one, each written before the next is read; the second form splits the copy
 * to let `echo` in between.
 */
#include "datatools/copy_in_step.h"

namespace korvo {

void CopyValues(DataSource& source, NewDataFile& target, int count) {
  for (int position = 1; position <= count; ++position) CopyDataValue(source, target);
}

void CopyValues(DataSource& source, NewDataFile& target, int count,
                const std::function<void(int position, real value)>& echo) {
  for (int position = 1; position <= count; ++position) {
    // Carries the bytes as read over to the writing.
    DataFormBytes form;
    const real value = ReadDataValueForCopy(source, form);
    echo(position, value);
    WriteDataValueAsRead(target, source, form, value);
  }
}

}  // namespace korvo
