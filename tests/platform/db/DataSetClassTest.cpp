// Reads of whole columns, of the view's bookmarks and writes in place are the platform's own
// classes' work: an application's descendant, whose own steps they would pass by, gets the
// record-by-record route unless it declares itself plain; a client dataset takes no change
// outside a post, which its change count would not see.
#include <gtest/gtest.h>

#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetClass.h"
#include "platform/db/FieldValues.h"
#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {

class TOwnStepsPeople : public TMemoryDataSet {
  VCL_CLASS(TOwnStepsPeople, TMemoryDataSet)
 public:
  using TMemoryDataSet::TMemoryDataSet;
};
class TDeclaredPlainPeople : public TMemoryDataSet {
  VCL_CLASS(TDeclaredPlainPeople, TMemoryDataSet)
 public:
  using TMemoryDataSet::TMemoryDataSet;
};
[[maybe_unused]] const bool kPlainPeopleDeclared = (DeclarePlainDataSetClass(typeid(TDeclaredPlainPeople)), true);

template <class TData>
TData* FillPeople(TData* ds) {
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("Name", ftString, 20);
  ds->CreateDataSet();
  for (int i = 1; i <= 3; ++i) ds->AppendRecord({Variant(i), Variant(String("P") + IntToStr(i))});
  ds->First();
  return ds;
}

TEST(DataSetClass, ColumnsBookmarksAndWritesInPlaceOnlyForThePlatformsOwnClassesOrThoseDeclaredPlain) {
  struct TCase {
    const char* Name;
    TMemoryDataSet* Ds;
    bool Reads, Writes;
  };
  Owned<TMemoryDataSet> memory(FillPeople(TMemoryDataSet::Create(nullptr)));
  Owned<TMemoryDataSet> own(FillPeople(TOwnStepsPeople::Create(nullptr)));
  Owned<TMemoryDataSet> plain(FillPeople(TDeclaredPlainPeople::Create(nullptr)));
  Owned<TClientDataSet> client(FillPeople(TClientDataSet::Create(nullptr)));
  const TCase cases[] = {{"the memory dataset", memory.get(), true, true},
                         {"a descendant", own.get(), false, false},
                         {"a descendant declared plain", plain.get(), true, true},
                         {"a client dataset", client.get(), true, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFieldValues values;
    EXPECT_EQ(c.Ds->ReadFieldValues(c.Ds->FieldByName("Name"), values), c.Reads);
    TBookmarkArray bookmarks;
    EXPECT_EQ(c.Ds->ReadViewBookmarks(bookmarks), c.Reads);
    TField* name = c.Ds->FieldByName("Name");
    EXPECT_EQ(c.Ds->ChangesInPlace(name), c.Writes);
    TFieldWrite write(name);
    write.AddText(0, "Q1");
    EXPECT_EQ(c.Ds->WriteFieldValues(TBookmarkArray(std::vector<TBookmark>{c.Ds->Bookmark()}), {write}), c.Writes);
    EXPECT_EQ(c.Ds->FieldByName("Name")->AsString(), c.Writes ? "Q1" : "P1");
  }
}

}  // namespace
