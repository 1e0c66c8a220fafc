// Private helpers of the column lists: the items of multi-value cells and the cache of a
// lookup-value column's texts.
#pragma once
#include <functional>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "grid/model/ColumnTypes.h"
#include "grid/model/NumberSlots.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Types.h"

namespace vcl {
class TDataSet;
class TDataSource;
class TField;
}  // namespace vcl

namespace VnDBGrids {
using namespace vcl;

// ---- Items of multi-value cells ----
// An item that holds the delimiter (or starts with a quote) is written in double quotes with
// its quotes doubled, so that splitting gives the same items back.
inline constexpr char ListValueQuote = '"';
String QuoteListValue(const String& item, const String& delimiter);
// Cuts the first item off the text (a quoted one up to its closing quote and the delimiter
// after it) and returns it unquoted.
String ScanListValue(String& text, const String& delimiter);

// ---- Texts of a lookup-value column ----
// The result field's edit and display texts by key value, read with Lookup (which leaves the
// lookup dataset's cursor where it is) and kept until the lookup dataset changes its data, is
// opened, closed or gets other fields. Scrolling keeps them. Texts are kept only while nothing
// the cache cannot see could change them: a result field with a text handler or a class of its
// own is asked on its record every time, and texts made with the format settings are forgotten
// when those change.
class TVnLookupTexts {
 public:
  TVnLookupTexts();
  ~TVnLookupTexts();
  TVnLookupTexts(const TVnLookupTexts&) = delete;
  TVnLookupTexts& operator=(const TVnLookupTexts&) = delete;

  // The text of the record whose keyField holds key; false when there is none. Never posts:
  // while the lookup dataset edits a record, keys it has not answered yet are read from that
  // record alone.
  bool Find(TDataSet* dataSet, const String& keyField, const String& resultField, const String& key, TTextKind kind,
            String& text);
  // The same for the key's digits (IntToStr): once every record was read by an integer key
  // field, answered by the number alone, with no text made, parsed or copied per key (text
  // then points into the cache, else to buffer).
  bool FindNumber(TDataSet* dataSet, const String& keyField, const String& resultField, Int64 key, TTextKind kind,
                  const String*& text, String& buffer);
  // Forgets the texts; OnForget runs when shown texts may now read differently.
  void Clear();
  std::function<void()> OnForget;
  // Follows the lookup dataset before any text is read from it: OnOpened runs when it opens
  // (what was measured while it was closed measures anew).
  void Watch(TDataSet* dataSet);
  std::function<void()> OnOpened;
  Integer Count() const { return static_cast<Integer>(FEntries.size() + FNumberEntries.size()); }

 private:
  class TChangeLink;
  struct TEntry {
    bool Found = false;
    String EditText;
    String DisplayText;
    Int64 Number = 0;  // the key of a number key's entry
  };
  // A key as the cache keeps it: an integer key field's keys by their number.
  struct TKey {
    bool ByNumber = false;
    Int64 Number = 0;
    String Text;
  };
  static TKey CacheKey(TField* keyField, const String& key);
  TEntry* Cached(const TKey& key);
  TEntry& Keep(const TKey& key, TEntry entry);

  // Where the result field's texts come from, as far as the kept texts depend on it.
  enum TTextSource {
    tsStored,  // its stored texts
    tsOwn,     // its value, as the platform's class formats it with the format settings
    tsHooked   // a text handler or a class of its own: anything may change them
  };
  // Forgets the texts when their source changed since they were made; false where no text may
  // be kept at all.
  bool FollowTextSource(TField* result);
  TTextSource FTextSource = tsStored;
  TField* FResult = nullptr;  // the result field of the last Find (the dataset's fields are watched)
  TFormatSettings FSettings;  // those the kept texts were made with

  // Reads the key and result of every record into the cache in one pass.
  void ReadAll(TDataSet* dataSet, TField* keyField, TField* resultField);

  TDataSource* FSource = nullptr;
  TChangeLink* FLink = nullptr;
  String FKeyField;
  String FResultField;
  std::unordered_map<String, TEntry> FEntries;
  // The entries of number keys, found through an open table of their indexes: a search looks
  // up tens of thousands of keys, each once.
  std::deque<TEntry> FNumberEntries;
  TNumberGroups FNumberIndex;
  // After a read of every record, where the keys lie close together (numbered from 1): the
  // index + 1 of each key's entry over the keys' range, so that keys looked up in order read
  // their entries in order.
  TNumberRange FDense;
  void IndexDensely();
  // Forgets every entry and that every record was read.
  void ForgetEntries();
  bool FComplete = false;    // every record was read: a key not in the cache has no record
  bool FByNumber = false;    // the key field holds whole numbers (its keys are kept by number)
  bool FUnanswered = false;  // keys went unanswered while the lookup dataset was editing
};

}  // namespace VnDBGrids
