// Whether a dataset is of the platform's own dataset classes. Work that reads or writes where the
// dataset keeps its records (whole columns instead of GetFieldData per record, values set in
// place instead of an edit and a post, a view's bookmarks instead of a walk) stands in for the
// dataset's virtual steps; an application's descendant may override them, and must hear every
// call their documented route makes. Such work is done only for the platform's own classes and
// for classes that declare themselves plain.
#pragma once
#include <typeinfo>

namespace vcl {

class TDataSet;

// The class itself, not "is a": a descendant of TMemoryDataSet is an application's class.
bool IsPlatformDataSetClass(const TDataSet& dataSet);

// Declares a descendant that overrides none of the steps such work stands in for (GetFieldData,
// SetFieldData, the edit and post steps, the scroll and calculation steps): its datasets are
// read and written as the platform's own classes are.
void DeclarePlainDataSetClass(const std::type_info& type);

}  // namespace vcl
