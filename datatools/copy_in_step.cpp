#include "datatools/copy_in_step.h"

namespace korvo {

void CopyValues(DataSource& source, NewDataFile& target, int count) {
  for (int position = 1; position <= count; ++position) WriteDataValueAsRead(target, source, ReadDataValue(source));
}

void CopyValues(DataSource& source, NewDataFile& target, int count,
                const std::function<void(int position, real value)>& echo) {
  for (int position = 1; position <= count; ++position) {
    const real value = ReadDataValue(source);
    echo(position, value);
    WriteDataValueAsRead(target, source, value);
  }
}

}  // namespace korvo
