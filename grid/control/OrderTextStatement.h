// Checking order texts against the statement of a closed query: SQLite prepares the statement
// (its ORDER BY left out) without running it and names the fields the records would have.
#pragma once
#include <vector>

#include "platform/rtl/Types.h"

namespace vcl {
class TDataSet;
}

namespace VnDBGrids {
using namespace vcl;

// The names of the fields a closed ADO dataset's statement gives, when the grid writes its order
// into that statement's ORDER BY and SQLite can prepare the statement; false otherwise (an open
// dataset, another kind of dataset or order, no connection, a statement SQLite refuses).
bool ClosedStatementFieldNames(TDataSet* dataSet, std::vector<String>& names);

}  // namespace VnDBGrids
