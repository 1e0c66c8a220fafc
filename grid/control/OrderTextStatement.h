// Checking order texts against the statement of a query: SQLite prepares the statement without
// running it, naming the fields the records would have and refusing names it does not find.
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

// Raises EDatabaseError when the ORDER BY of an ADO dataset's statement text names what SQLite
// finds no column for (a quoted name that it would read as a text constant, sorting nothing).
// Does nothing for other datasets, or when the statement relies on double-quoted texts itself.
void CheckOrderedStatement(TDataSet* dataSet, const String& statementText);

}  // namespace VnDBGrids
