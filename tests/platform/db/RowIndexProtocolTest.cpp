// A dataset that stores no rows, written on the record-buffer protocol the way the pack's
// row-index datasets are: the buffer holds a row number, a bookmark flag and one cached value per
// field; the rows live in a plain vector the test owns.
#include <cstring>

#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {

// The buffer's Flag is stored and compared as a plain TBookmarkFlag, so the four flag values are
// pinned here.
static_assert(bfCurrent == 0 && bfBOF == 1 && bfEOF == 2 && bfInserted == 3);

class RowIndexData : public TDataSet {
  VCL_CLASS(RowIndexData, TDataSet)
 public:
  explicit RowIndexData(TComponent* owner) : TDataSet(owner) {}
  // The rows are not owned by the dataset and must be set before Open, because InternalOpen reads
  // their size.
  std::vector<std::string>* Rows = nullptr;  // one text field "Item" per row
  // A log of the row reads, inserts and deletes that reach Rows, plus "count" on open; the tests
  // compare it word for word.
  std::vector<std::string> Calls;
  Integer Count() const { return FCount; }

 protected:
  // What each record buffer holds: the row number it shows, its bookmark flag, and one cached
  // value per field in FieldList order.
  struct Buffer {
    Integer RecordNo;
    TBookmarkFlag Flag;
    std::vector<Variant> Values;
  };
  static Buffer* Of(TRecordBuffer b) { return reinterpret_cast<Buffer*>(b); }

  // Adds the single text field only when no definitions exist yet, so definitions added before
  // opening are kept.
  void InternalInitFieldDefs() override {
    if (FieldDefs()->Count() == 0) FieldDefs()->Add("Item", ftString, 10);
  }
  // Forcing the field definitions to be updated makes InternalInitFieldDefs run on every open. The
  // row count is taken once here; after that only InternalPost and InternalDelete change it.
  void InternalOpen() override {
    FCursorOpen = true;
    FCursor = -1;
    // Four bytes, the size of the Integer row number that GetBookmarkData copies.
    SetBookmarkSize(4);
    FieldDefs()->SetUpdated(false);
    FieldDefs()->Update();
    CreateFields();
    BindFields(true);
    FCount = static_cast<Integer>(Rows->size());
    Calls.push_back("count");
  }
  void InternalClose() override {
    FCount = 0;
    BindFields(false);
    DestroyFields();
    FCursorOpen = false;
  }
  bool IsCursorOpen() const override { return FCursorOpen; }
  // The values start empty rather than Null, so the first read of a data field fetches the row.
  TRecordBuffer AllocRecordBuffer() override {
    return reinterpret_cast<TRecordBuffer>(new Buffer{0, bfCurrent, std::vector<Variant>(static_cast<size_t>(FieldList()->Count()))});
  }
  void FreeRecordBuffer(TRecordBuffer& b) override {
    delete Of(b);
    b = nullptr;
  }
  // The cursor runs from -1 (before the first row) to FCount (after the last). For example, with
  // FCursor at -1, gmNext gives 0. On BOF or EOF the cursor is left where it was. Clearing the
  // values to empty drops the previous row's cache, so each field is fetched again at most once
  // per record.
  TGetResult InternalGetRecord(TRecordBuffer b, TGetMode mode) {
    Integer cursor = FCursor + (mode == gmNext ? 1 : mode == gmPrior ? -1 : 0);
    if (cursor < 0) return grBOF;
    if (cursor >= FCount) return grEOF;
    FCursor = cursor;
    Of(b)->RecordNo = cursor;
    Of(b)->Flag = bfCurrent;
    for (Variant& v : Of(b)->Values) v = Variant();
    GetCalcFields(b);
    return grOK;
  }
  TGetResult GetRecord(TRecordBuffer b, TGetMode mode, bool) override {
    // The filter event reads fields through the filter buffer. Pointing it at b and switching to
    // dsFilter makes the event see the row just read; the Finally restores both even if the event
    // throws.
    if (!(Filtered() && OnFilterRecord())) return InternalGetRecord(b, mode);
    TRecordBuffer savedFilter = FilterBuffer();
    SetFilterBuffer(b);
    const TDataSetState saved = SetTempState(dsFilter);
    auto restore = Finally([&] {
      RestoreState(saved);
      SetFilterBuffer(savedFilter);
    });
    TGetResult result;
    bool accept = true;
    do {
      result = InternalGetRecord(b, mode);
      if (result != grOK) break;
      accept = true;
      OnFilterRecord()(this, accept);
      // A rejected current record is an error and not a move, while gmNext and gmPrior keep
      // stepping past rejected rows until BOF, EOF or an accepted row.
      if (!accept && mode == gmCurrent) result = grError;
    } while (!accept && result == grOK);
    return result;
  }
  // Null, not empty, so a new record never fetches a row from Rows.
  void InternalInitRecord(TRecordBuffer b) override {
    for (Variant& v : Of(b)->Values) v = Null();
  }
  // Gives the row a buffer stands for, which is where a posted insert lands: 0 before the first
  // row, FCount after the last. On an empty dataset both give 0.
  Integer IndexOf(TRecordBuffer b) const {
    if (Of(b)->Flag == bfBOF) return 0;
    if (Of(b)->Flag == bfEOF) return FCount;
    return Of(b)->RecordNo;
  }
  bool GetFieldData(TField* field, void* buffer) override {
    TRecordBuffer b = StateRecordBuffer();
    if (!b) return false;
    Variant& slot = Of(b)->Values[static_cast<size_t>(FieldList()->IndexOfObject(field))];
    // Only a field with FieldNo above 0 reads from Rows; calculated fields stay Null until they
    // are set. The second read of the same field finds the cached value, which is why the
    // navigation test logs "get 5" only once.
    if (slot.IsEmpty()) {
      slot = Null();
      if (field->FieldNo() > 0) {
        Calls.push_back("get " + std::to_string(IndexOf(b)));
        slot = Variant((*Rows)[static_cast<size_t>(IndexOf(b))]);
      }
    }
    if (slot.IsNull()) return false;
    if (buffer) {
      // The value is fitted to the field size and copied with its terminating zero.
      const String text = AnsiFieldText(slot.AsString(), field->Size());
      std::memcpy(buffer, text.c_str(), text.size() + 1);
    }
    return true;
  }
  void SetFieldData(TField* field, const void* buffer) override {
    if (!dsWriteModes.Contains(State())) DatabaseError(SNotEditing, this);
    TRecordBuffer b = StateRecordBuffer();
    Of(b)->Values[static_cast<size_t>(FieldList()->IndexOfObject(field))] =
        buffer ? Variant(String(static_cast<const char*>(buffer))) : Null();
    // Writes made while calculating fields or while filtering raise no field-change event.
    if (State() != dsCalcFields && State() != dsFilter) DataEvent(deFieldChange, reinterpret_cast<NativeInt>(field));
  }
  // The bookmark is exactly the buffer's row number, 4 bytes.
  void GetBookmarkData(TRecordBuffer b, Byte* data) const override { std::memcpy(data, &Of(b)->RecordNo, 4); }
  void SetBookmarkData(TRecordBuffer b, const Byte* data) override { std::memcpy(&Of(b)->RecordNo, data, 4); }
  TBookmarkFlag GetBookmarkFlag(TRecordBuffer b) const override { return Of(b)->Flag; }
  void SetBookmarkFlag(TRecordBuffer b, TBookmarkFlag flag) override { Of(b)->Flag = flag; }
  void InternalGotoBookmark(const Byte* bookmark) override { std::memcpy(&FCursor, bookmark, 4); }
  void InternalSetToRecord(TRecordBuffer b) override { FCursor = Of(b)->RecordNo; }
  void InternalFirst() override { FCursor = -1; }
  void InternalLast() override { FCursor = FCount; }
  Integer GetRecordCount() const override { return FCount; }
  // RecNo is one-based. It is -1 when there is no buffer or the buffer is not on a current record.
  Integer GetRecNo() const override {
    TRecordBuffer b = ActiveBuffer();
    if (!b || Of(b)->Flag != bfCurrent) return -1;
    return Of(b)->RecordNo + 1;
  }
  // A bookmark of any other size, or a row number outside 0..FCount-1, is rejected; a three-byte
  // bookmark therefore never reaches the memcpy.
  bool BookmarkValid(const TBookmark& bookmark) override {
    if (bookmark.size() != 4) return false;
    Integer no;
    std::memcpy(&no, bookmark.data(), 4);
    return no >= 0 && no < FCount;
  }
  void InternalPost() override {
    TDataSet::InternalPost();
    // Puts the cursor on the active record before the target row is read from its buffer.
    UpdateCursorPos();
    TRecordBuffer b = ActiveBuffer();
    const Integer index = IndexOf(b);
    // A Null Item is stored as an empty string.
    const std::string item = Of(b)->Values[0].IsNull() ? std::string() : Of(b)->Values[0].AsString();
    if (State() == dsInsert) {
      Calls.push_back("insert " + std::to_string(index));
      Rows->insert(Rows->begin() + index, item);
      ++FCount;
    } else {
      (*Rows)[static_cast<size_t>(index)] = item;
    }
    // Leaves the cursor on the row just posted.
    FCursor = index;
  }
  void InternalDelete() override {
    // The active buffer's row is erased and the count drops, so the next row slides into its place
    // (deleting "zero" shows "one").
    Calls.push_back("delete " + std::to_string(Of(ActiveBuffer())->RecordNo));
    Rows->erase(Rows->begin() + Of(ActiveBuffer())->RecordNo);
    --FCount;
  }

 private:
  bool FCursorOpen = false;
  Integer FCursor = -1;
  Integer FCount = 0;
};

struct RowIndexFixture {
  // Six rows: RecNo runs 1..6 and row numbers 0..5.
  std::vector<std::string> rows{"zero", "one", "two", "three", "four", "five"};
  Owned<RowIndexData> ds{RowIndexData::Create(nullptr)};
  RowIndexFixture() {
    ds->Rows = &rows;
    ds->Open();
  }
  std::vector<std::string> Items() {
    std::vector<std::string> items;
    ds->First();
    while (!ds->Eof()) {
      items.push_back(ds->FieldByName("Item")->AsString());
      ds->Next();
    }
    return items;
  }
};

TEST(RowIndexProtocol, NavigatesAndFetchesLazily) {
  RowIndexFixture t;
  EXPECT_EQ(t.ds->Calls, (std::vector<std::string>{"count"}));
  EXPECT_EQ(t.Items(), t.rows);
  // After Last the buffer shows row 5, so RecNo is 6.
  t.ds->Last();
  EXPECT_EQ(t.ds->RecNo(), 6);
  t.ds->SetRecNo(3);  // the base keeps no RecNo of its own: nothing happens
  EXPECT_EQ(t.ds->RecNo(), 6);
  t.ds->Calls.clear();
  (void)t.ds->FieldByName("Item")->AsString();
  (void)t.ds->FieldByName("Item")->AsString();
  EXPECT_EQ(t.ds->Calls, (std::vector<std::string>{"get 5"}));
}

TEST(RowIndexProtocol, InsertsWhereTheRecordStandsAndAppendsAtTheEnd) {
  RowIndexFixture t;
  // Moving by 3 from row 0 stands on row 3, so Insert puts "new" at index 3. Append then posts at
  // FCount, which is 7 by then.
  t.ds->MoveBy(3);
  t.ds->Insert();
  t.ds->FieldByName("Item")->SetAsString("new");
  t.ds->Post();
  t.ds->Append();
  t.ds->FieldByName("Item")->SetAsString("last");
  t.ds->Post();
  EXPECT_EQ(t.ds->Calls, (std::vector<std::string>{"count", "insert 3", "insert 7"}));
  EXPECT_EQ(t.rows[3], "new");
  EXPECT_EQ(t.rows[7], "last");
  EXPECT_EQ(t.ds->RecNo(), 8);
  t.ds->First();
  t.ds->Delete();
  EXPECT_EQ(t.ds->FieldByName("Item")->AsString(), "one");
  EXPECT_EQ(t.ds->RecordCount(), 7);
}

TEST(RowIndexProtocol, InsertIntoAnEmptyDatasetUsesIndexZero) {
  std::vector<std::string> rows;
  Owned<RowIndexData> ds(RowIndexData::Create(nullptr));
  ds->Rows = &rows;
  ds->Open();
  ds->Insert();
  ds->FieldByName("Item")->SetAsString("only");
  ds->Post();
  EXPECT_EQ(rows, (std::vector<std::string>{"only"}));
  EXPECT_EQ(ds->FieldByName("Item")->AsString(), "only");
}

TEST(RowIndexProtocol, BaseLocateLookupAndFilterWork) {
  RowIndexFixture t;
  // "TH" matches "three" at row 3 as a case-insensitive prefix, giving RecNo 4. Lookup returns the
  // value without moving, so RecNo stays 4.
  EXPECT_TRUE(t.ds->Locate("Item", "TH", {loCaseInsensitive, loPartialKey}));
  EXPECT_EQ(t.ds->RecNo(), 4);
  EXPECT_EQ(t.ds->Lookup("Item", "five", "Item").AsString(), "five");
  EXPECT_EQ(t.ds->RecNo(), 4);
  t.ds->SetOnFilterRecord([](TDataSet* d, bool& accept) { accept = Length(d->FieldByName("Item")->AsString()) == 4; });
  t.ds->SetFiltered(true);
  // Only the four-letter items pass, and Locate cannot reach a row the filter hides.
  EXPECT_EQ(t.Items(), (std::vector<std::string>{"zero", "four", "five"}));
  EXPECT_FALSE(t.ds->Locate("Item", "three", {}));
  EXPECT_TRUE(t.ds->Locate("Item", "five", {}));
}

TEST(RowIndexProtocol, BookmarksPositionAndTheLinkWindow) {
  RowIndexFixture t;
  Owned<TDataSource> source(TDataSource::Create(nullptr));
  source->SetDataSet(t.ds.get());
  SpyLink* link = SpyLink::Create();
  auto release = Finally([&] { link->Free(); });
  // A window of three buffers; PositionAt puts "four" in slot 1, so slot 2 shows "five".
  link->SetBufferCount(3);
  link->SetDataSource(source.get());
  t.ds->MoveBy(4);
  const TBookmark four = t.ds->Bookmark();
  t.ds->First();
  ASSERT_TRUE(link->PositionAt(four, 1));
  EXPECT_EQ(t.ds->FieldByName("Item")->AsString(), "four");
  EXPECT_EQ(link->ActiveRecord(), 1);
  link->SetActiveRecord(2);
  EXPECT_EQ(t.ds->FieldByName("Item")->AsString(), "five");
  link->SetActiveRecord(3);
  // Past the end of the data, the field reads as Null.
  EXPECT_TRUE(t.ds->FieldByName("Item")->IsNull());
  link->SetActiveRecord(1);
  t.ds->GotoBookmark(four);
  EXPECT_EQ(t.ds->RecNo(), 5);
}

}  // namespace
