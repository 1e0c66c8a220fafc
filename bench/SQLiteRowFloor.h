// The floor of reading rows from SQLite: each column's value taken in its stored type, told
// apart from Null, one look-up of the column each, as the SQL datasets' open reads a row.
#pragma once

#include <sqlite3.h>

#include <cstddef>

namespace bench {

struct TSQLiteRowFloor {
  double Sum = 0;
  size_t Characters = 0;

  void Read(sqlite3_stmt* row, int columns) {
    for (int column = 0; column < columns; ++column) {
      sqlite3_value* value = sqlite3_column_value(row, column);
      switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER: Sum += static_cast<double>(sqlite3_value_int64(value)); break;
        case SQLITE_FLOAT: Sum += sqlite3_value_double(value); break;
        case SQLITE_TEXT:
          Characters += static_cast<size_t>(*sqlite3_value_text(value)) + static_cast<size_t>(sqlite3_value_bytes(value));
          break;
        default: break;
      }
    }
  }
};

}  // namespace bench
