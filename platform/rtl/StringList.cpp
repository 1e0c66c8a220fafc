/*
 * Implements string lists whose lines may carry object pointers, plus the shared behaviour of any
 * such list: name=value pairs, delimited and comma text, splitting text into lines, and loading
 * and saving with byte order marks. TStringsBase builds all of that on a few virtual members (Get,
 * Put, Insert, Delete, GetObject, PutObject, GetCount), so a derived list only has to store lines.
 * TStringItems stores lines in blocks of shared vectors with a start index per block, and copies a
 * block only when one of its holders writes to it. TStringListOf is the concrete list over
 * TStringItems, adding sorting, duplicate rules, owned objects and change events, which
 * BeginUpdate/EndUpdate batch into one.
 */
#include "platform/rtl/StringList.h"

#include <algorithm>
#include <numeric>
#include <typeinfo>

#include "platform/rtl/FileChecks.h"
#include "platform/rtl/FileSaves.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

namespace vcl {

namespace {

// Thrown by CheckUnsorted, and by InsertSorted and the sorted AddLines under dupError.
const char* const SSortedListError = "Operation not allowed on sorted list";
const char* const SDuplicateString = "String list does not allow duplicates";

// SaveToStream and SaveToFile write this before the text, and DecodeText strips it on load.
const String Utf8Bom = "\xEF\xBB\xBF";

// Every separator, delimiter and quote character becomes a String through this before it is
// searched for or appended.
String Encode(Char c) { return CharToString(c); }

// True when `text` appears in `value` at byte offset `at`.
bool At(const String& value, size_t at, const String& text) {
  // An empty `text` never matches, so a list with no quote character never sees a quote.
  return !text.empty() && value.compare(at, text.size(), text) == 0;
}

// Stable merge sort of indexes. Unlike the library's sorts it stays within bounds even when a
// caller's comparison is inconsistent.
template <class Less>
void MergeSort(std::vector<Integer>& order, Less less) {
  // Bottom-up: each pass merges neighbouring runs of `width` into `merged` and swaps. With n = 5
  // the passes merge [0,1] [2,3] [4], then [0..3] [4], then [0..4]. Every position is written in
  // each pass, so the stale contents left in `merged` after a swap never survive.
  const size_t n = order.size();
  std::vector<Integer> merged(n);
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      // The right element is taken only when strictly less than the left one, so equal elements
      // keep their order.
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) merged[k++] = less(order[j], order[i]) ? order[j++] : order[i++];
      while (i < mid) merged[k++] = order[i++];
      while (j < hi) merged[k++] = order[j++];
    }
    order.swap(merged);
  }
}

// Text of a file or stream: UTF-8 or UTF-16 by byte order mark, UTF-8 without one.
String DecodeText(const String& bytes) {
  // A mark longer than `bytes` simply fails to match, because compare clamps the length it reads.
  auto starts = [&](const char* mark, size_t size) { return bytes.compare(0, size, mark, size) == 0; };
  if (starts("\xEF\xBB\xBF", 3)) return bytes.substr(3);
  const bool le = starts("\xFF\xFE", 2), be = starts("\xFE\xFF", 2);
  if (!le && !be) return bytes;
  // FF FE means little-endian, FE FF big-endian; the two mark bytes are skipped.
  String text = utf8::FromUtf16(bytes.data() + 2, bytes.size() - 2, be);
  // The unpaired trailing byte shows up as one replacement character.
  if (bytes.size() % 2 != 0) utf8::Append(text, utf8::kReplacement);  // an odd byte at the end
  return text;
}

}  // namespace

// ---- Enumeration ---------------------------------------------------------------------------

bool TStringsEnumerator::MoveNext() {
  // Count is read on every call, so lines added during the walk are visited too; once the last
  // line is reached, FIndex stays on it.
  if (FIndex + 1 >= FStrings->Count()) return false;
  ++FIndex;
  return true;
}

// Goes through Strings, so a derived list's Get and its index check apply.
String TStringsEnumerator::Current() const { return FStrings->Strings(FIndex); }

String TStringsIterator::operator*() const { return FStrings->Strings(FIndex); }

// Iteration ends as soon as FIndex reaches the current Count.
bool TStringsIterator::operator!=(End) const { return FIndex < FStrings->Count(); }

// ---- TStringsBase --------------------------------------------------------------------------

void TStringsBase::ListIndexError(Integer index) {
  // Always throws, so callers never continue past it.
  throw EStringListError("List index out of bounds (" + IntToStr(index) + ")");
}

// Lists that store no objects report none; PutObject below ignores them likewise.
TObject* TStringsBase::GetObject(Integer) const { return nullptr; }

void TStringsBase::PutObject(Integer, TObject*) {}

// Hook run only when the outermost update begins (true) or ends (false).
void TStringsBase::SetUpdateState(bool) {}

// Replaces the line by deleting and reinserting it, carrying its object over. The update bracket
// makes listeners see a single change.
void TStringsBase::Put(Integer index, const String& s) {
  BeginUpdate();
  auto end = Finally([&] { EndUpdate(); });
  TObject* object = GetObject(index);
  Delete(index);
  InsertObject(index, s, object);
}

// Case-insensitive by default; TStringListOf chooses by FCaseSensitive.
Integer TStringsBase::CompareStrings(const String& s1, const String& s2) const { return AnsiCompareText(s1, s2); }

// Each view refers to the temporary returned by Get, so it is valid only during the call to
// `visit`.
void TStringsBase::VisitLines(const std::function<void(std::string_view line)>& visit) const {
  for (Integer i = 0; i < Count(); ++i) visit(Get(i));
}

// Appends at GetCount through Insert and returns that position.
Integer TStringsBase::Add(const String& s) {
  const Integer index = GetCount();
  Insert(index, s);
  return index;
}

// Uses the index Add returned, so a derived Add that puts the line elsewhere still gets its
// object.
Integer TStringsBase::AddObject(const String& s, TObject* object) {
  const Integer index = Add(s);
  PutObject(index, object);
  return index;
}

// Gives "name" + separator + "value", which Names and ValueFromIndex split at the first separator.
Integer TStringsBase::AddPair(const String& name, const String& value) {
  return Add(name + Encode(FNameValueSeparator) + value);
}

// A null source adds nothing.
void TStringsBase::AddStrings(const TStringsBase* strings) {
  if (!strings) return;
  // Between two plain unsorted string lists the items are copied block by block.
  auto* list = dynamic_cast<TStringList*>(this);
  // The fast path needs both sides to be exactly TStringList, not a subclass, distinct, and this
  // list unsorted. The source may be sorted: its blocks, objects included, are shared through
  // AddItemsOf without copying any line.
  auto* from = dynamic_cast<const TStringList*>(strings);
  if (list && from && list != from && typeid(*this) == typeid(TStringList) && typeid(*strings) == typeid(TStringList) &&
      !list->Sorted()) {
    BeginUpdate();
    auto end = Finally([&] { EndUpdate(); });
    list->AddItemsOf(*from);
    return;
  }
  // A copy first: the source may be this list.
  const Integer count = strings->Count();
  // Texts and objects are gathered before any change, so adding a list to itself copies only the
  // lines it had at the start.
  std::vector<String> texts;
  std::vector<TObject*> objects;
  texts.reserve(static_cast<size_t>(count));
  objects.reserve(static_cast<size_t>(count));
  for (Integer i = 0; i < count; ++i) {
    texts.push_back(strings->Strings(i));
    objects.push_back(strings->Objects(i));
  }
  BeginUpdate();
  auto end = Finally([&] { EndUpdate(); });
  // A plain unsorted string list takes the copies over in one step instead of copying each again.
  if (list && typeid(*this) == typeid(TStringList) && !list->Sorted()) {
    // New lines from AddLines carry no object, so only non-null objects need setting afterwards,
    // at offsets from the old Count.
    const Integer start = Count();
    list->AddLines(std::move(texts));
    for (size_t i = 0; i < objects.size(); ++i)
      if (objects[i]) PutObject(start + static_cast<Integer>(i), objects[i]);
    return;
  }
  // The general path adds each line through the virtual AddObject, so sorted lists place every
  // line by their own rules.
  for (size_t i = 0; i < texts.size(); ++i) AddObject(texts[i], objects[i]);
}

// One update bracket, so listeners see a single change for the whole list.
void TStringsBase::AddStrings(std::initializer_list<String> strings) {
  BeginUpdate();
  auto end = Finally([&] { EndUpdate(); });
  for (const String& s : strings) Add(s);
}

// On a list that ignores objects, only the text is inserted.
void TStringsBase::InsertObject(Integer index, const String& s, TObject* object) {
  Insert(index, s);
  PutObject(index, object);
}

void TStringsBase::Move(Integer curIndex, Integer newIndex) {
  if (curIndex == newIndex) return;
  BeginUpdate();
  auto end = Finally([&] { EndUpdate(); });
  // Text and object are saved before Delete, and newIndex counts positions after the line has been
  // removed.
  const String s = Get(curIndex);
  TObject* object = GetObject(curIndex);
  PutObject(curIndex, nullptr);  // so that a list owning its objects does not free it
  Delete(curIndex);
  InsertObject(newIndex, s, object);
}

// s1 and object1 are saved first because Put(index1) overwrites them. Objects are set explicitly
// after each Put, since a derived Put may not keep them.
void TStringsBase::Exchange(Integer index1, Integer index2) {
  BeginUpdate();
  auto end = Finally([&] { EndUpdate(); });
  const String s1 = Get(index1);
  TObject* object1 = GetObject(index1);
  Put(index1, Get(index2));
  PutObject(index1, GetObject(index2));
  Put(index2, s1);
  PutObject(index2, object1);
}

// Linear scan with CompareStrings; the first match wins.
Integer TStringsBase::IndexOf(const String& s) const {
  for (Integer i = 0, n = GetCount(); i < n; ++i)
    if (CompareStrings(Get(i), s) == 0) return i;
  return -1;
}

// The name is the text before the first separator. Lines without a separator never match, while a
// line starting with the separator matches an empty name.
Integer TStringsBase::IndexOfName(const String& name) const {
  const String separator = Encode(FNameValueSeparator);
  for (Integer i = 0, n = GetCount(); i < n; ++i) {
    const String line = Get(i);
    const size_t at = line.find(separator);
    if (at != String::npos && CompareStrings(line.substr(0, at), name) == 0) return i;
  }
  return -1;
}

// Compares pointers only; passing nullptr finds the first line without an object.
Integer TStringsBase::IndexOfObject(const TObject* object) const {
  for (Integer i = 0, n = GetCount(); i < n; ++i)
    if (GetObject(i) == object) return i;
  return -1;
}

void TStringsBase::Assign(TPersistent* source) {
  // Assigning a list to itself returns early, because Clear would otherwise empty the source
  // before anything was copied.
  if (auto* strings = dynamic_cast<TStringsBase*>(source)) {
    if (strings == this) return;
    BeginUpdate();
    auto end = Finally([&] { EndUpdate(); });
    Clear();
    AddStrings(strings);
    return;
  }
  // Sources that are not string lists go to the inherited Assign.
  inherited::Assign(source);
}

// Compares text exactly with !=, whatever CompareStrings does, and ignores objects. A null list is
// never equal.
bool TStringsBase::Equals(const TStringsBase* strings) const {
  if (!strings) return false;
  const Integer n = GetCount();
  if (n != strings->Count()) return false;
  for (Integer i = 0; i < n; ++i)
    if (Get(i) != strings->Strings(i)) return false;
  return true;
}

// A line without a separator has an empty name.
String TStringsBase::Names(Integer index) const {
  const String line = Get(index);
  const size_t at = line.find(Encode(FNameValueSeparator));
  return at == String::npos ? String() : line.substr(0, at);
}

// Skips the whole encoded separator, so a multi-byte separator is not left in the value.
String TStringsBase::ValueFromIndex(Integer index) const {
  const String line = Get(index);
  const String separator = Encode(FNameValueSeparator);
  const size_t at = line.find(separator);
  return at == String::npos ? String() : line.substr(at + separator.size());
}

// An empty value deletes the line, as SetValues does. A line with no separator has an empty name,
// so it becomes separator + value.
void TStringsBase::SetValueFromIndex(Integer index, const String& value) {
  if (value.empty()) {
    Delete(index);
    return;
  }
  Put(index, Names(index) + Encode(FNameValueSeparator) + value);
}

// Empty both when no line has the name and when its value is empty.
String TStringsBase::Values(const String& name) const {
  const Integer index = IndexOfName(name);
  return index < 0 ? String() : ValueFromIndex(index);
}

// The replacement line uses `name` as passed. With case-insensitive comparison, setting "KEY" over
// "key=1" leaves "KEY=2".
void TStringsBase::SetValues(const String& name, const String& value) {
  const Integer index = IndexOfName(name);
  if (value.empty()) {
    if (index >= 0) Delete(index);
  } else if (index < 0) {
    Add(name + Encode(FNameValueSeparator) + value);
  } else {
    Put(index, name + Encode(FNameValueSeparator) + value);
  }
}

// Every line, the last included, is followed by FLineBreak: "a" and "b" with "\r\n" give
// "a\r\nb\r\n", six bytes. The first pass collects lines and totals their size, so the text is
// allocated only once.
String TStringsBase::GetTextStr() const {
  const Integer n = GetCount();
  std::vector<String> lines;
  lines.reserve(static_cast<size_t>(n));
  size_t size = 0;
  for (Integer i = 0; i < n; ++i) {
    lines.push_back(Get(i));
    size += lines.back().size() + FLineBreak.size();
  }
  String text;
  text.reserve(size);
  for (const String& line : lines) {
    text += line;
    text += FLineBreak;
  }
  return text;
}

namespace {
// Calls line(start, length) for each line of the text: split at CR LF, CR or LF for the standard
// breaks (found with memchr), else at the given break.
template <class Line>
void ForEachLine(const String& value, const String& lineBreak, Line&& line) {
  // With an empty or standard break, every one of CR LF, CR and LF ends a line, whichever
  // FLineBreak is set.
  const bool standard = lineBreak.empty() || lineBreak == "\r\n" || lineBreak == "\n" || lineBreak == "\r";
  size_t p = 0;
  // The next CR is remembered and searched for again only after p has passed it, so text with no
  // CR is scanned for CR once.
  size_t nextCr = standard ? value.find('\r') : String::npos;
  // The loop stops when p reaches the end, so a trailing break adds no empty line: "a\nb\n" gives
  // "a", "b", while "a\n\nb" gives "a", "", "b". Empty text gives no lines.
  while (p < value.size()) {
    size_t at;
    if (standard) {
      if (nextCr < p) nextCr = value.find('\r', p);
      // Whichever of LF or CR comes first ends the line; npos loses to any real position.
      at = std::min(value.find('\n', p), nextCr);
    } else {
      at = value.find(lineBreak, p);
    }
    if (at == String::npos) {
      line(p, value.size() - p);
      break;
    }
    line(p, at - p);
    // A CR directly followed by LF is one break; any other CR or LF counts alone.
    if (!standard)
      p = at + lineBreak.size();
    else if (value[at] == '\r' && at + 1 < value.size() && value[at + 1] == '\n')
      p = at + 2;
    else
      p = at + 1;
  }
}
}  // namespace

// Clear inside the update, so listeners see one change for the whole new text.
void TStringsBase::SetTextStr(const String& value) {
  BeginUpdate();
  auto end = Finally([&] { EndUpdate(); });
  Clear();
  // A plain string list takes all the lines in whole blocks, without a call for each line.
  if (auto* list = dynamic_cast<TStringList*>(this); list && !list->Sorted()) {
    // Offsets are gathered first because AddLines needs the count up front. The views point into
    // `value`, which outlives the call.
    std::vector<std::pair<size_t, size_t>> lines;
    ForEachLine(value, FLineBreak, [&](size_t start, size_t length) { lines.emplace_back(start, length); });
    const std::string_view text(value);
    list->AddLines(lines.size(), [&](size_t i) { return text.substr(lines[i].first, lines[i].second); });
    return;
  }
  ForEachLine(value, FLineBreak, [&](size_t start, size_t length) { Add(value.substr(start, length)); });
}

// Without a quote character nothing is quoted. An item is quoted when empty, when it holds the
// delimiter, the quote, CR or LF, or, unless strict, any byte up to space. Bytes of 0x80 and above
// are never blanks. Quotes inside are doubled: `say "hi"` becomes `"say ""hi"""`, and items `a b`,
// `x` become `"a b",x`.
String TStringsBase::JoinDelimited(Char delimiter, Char quote, bool strict) const {
  const String delim = Encode(delimiter);
  const String q = quote ? Encode(quote) : String();
  auto needsQuotes = [&](const String& s) {
    if (q.empty()) return false;
    if (s.empty() || s.find(delim) != String::npos || s.find(q) != String::npos) return true;
    return std::any_of(s.begin(), s.end(), [&](char c) {
      return c == '\r' || c == '\n' || (!strict && static_cast<unsigned char>(c) <= ' ');
    });
  };
  String text;
  for (Integer i = 0, n = GetCount(); i < n; ++i) {
    if (i > 0) text += delim;
    const String s = Get(i);
    if (!needsQuotes(s)) {
      text += s;
      continue;
    }
    text += q;
    for (size_t p = 0; p < s.size();) {
      if (At(s, p, q)) {
        text += q + q;
        p += q.size();
      } else {
        text += s[p++];
      }
    }
    text += q;
  }
  return text;
}

// Example, not strict: `a, "b ""c""",  d` gives a, b "c", d. Unstrict, "a b" gives two items. A
// leading or doubled delimiter gives an empty item (",a" gives "", a), text after a closing quote
// joins the item (`"ab"cd` gives abcd), an unclosed quote runs to the end, and empty input gives
// no items.
void TStringsBase::SplitDelimited(const String& value, Char delimiter, Char quote, bool strict) {
  BeginUpdate();
  auto end = Finally([&] { EndUpdate(); });
  Clear();
  const String delim = Encode(delimiter);
  const String q = quote ? Encode(quote) : String();
  const size_t n = value.size();
  // Without StrictDelimiter, blanks (other than the delimiter itself) separate items too.
  auto blank = [&](size_t p) {
    // A delimiter that is itself a space or control character still counts as the delimiter, not
    // as a blank.
    return !strict && static_cast<unsigned char>(value[p]) <= ' ' && !At(value, p, delim);
  };
  auto skipBlanks = [&](size_t& p) {
    while (p < n && blank(p)) ++p;
  };
  auto readPlain = [&](size_t& p, String& item) {
    while (p < n && !At(value, p, delim) && !blank(p)) item += value[p++];
  };
  size_t p = 0;
  skipBlanks(p);
  while (p < n) {
    String item;
    if (At(value, p, q)) {
      p += q.size();
      while (p < n) {
        if (!At(value, p, q)) {
          item += value[p++];
        } else if (At(value, p + q.size(), q)) {
          item += q;
          p += 2 * q.size();
        } else {
          p += q.size();
          break;
        }
      }
    }
    readPlain(p, item);  // the whole item, or what follows a closing quote
    Add(item);
    skipBlanks(p);
    if (At(value, p, delim)) {
      p += delim.size();
      // Needed because the loop ends once p reaches the end: "a," gives "a" and "".
      if (p == n) Add(String());  // a delimiter at the very end leaves an empty last item
      skipBlanks(p);
    }
  }
}

// Uses the list's own delimiter, quote and strictness settings.
String TStringsBase::DelimitedText() const { return JoinDelimited(FDelimiter, FQuoteChar, FStrictDelimiter); }

void TStringsBase::SetDelimitedText(const String& value) {
  SplitDelimited(value, FDelimiter, FQuoteChar, FStrictDelimiter);
}

// Comma, double quote and unstrict splitting, whatever the list's properties are.
String TStringsBase::CommaText() const { return JoinDelimited(U',', U'"', false); }

void TStringsBase::SetCommaText(const String& value) { SplitDelimited(value, U',', U'"', false); }

// Only the first call of a nested set runs SetUpdateState(true).
void TStringsBase::BeginUpdate() {
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

void TStringsBase::EndUpdate() {
  // A surplus EndUpdate is ignored; the hook runs only when the count returns to zero.
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0) SetUpdateState(false);
}

void TStringsBase::LoadFromStream(TStream* stream) {
  if (!stream) throw EStreamError("No stream to load from");
  // Reads from the current position to the end; a negative remainder counts as zero.
  const Int64 size = stream->Size() - stream->Position();
  String bytes(static_cast<size_t>(std::max<Int64>(size, 0)), '\0');
  // Shrinks to what Read returned, so a short read drops the unfilled tail.
  bytes.resize(static_cast<size_t>(stream->Read(bytes.data(), static_cast<Int64>(bytes.size()))));
  SetTextStr(DecodeText(bytes));
}

void TStringsBase::SaveToStream(TStream* stream) const {
  if (!stream) throw EStreamError("No stream to save to");
  // Output always starts with the UTF-8 byte order mark, whatever the input encoding was.
  const String bytes = Utf8Bom + GetTextStr();
  stream->WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
}

void TStringsBase::LoadFromFile(const String& fileName) {
  // Decoded by the same rules as LoadFromStream; ReadFileBytes is given MaxTextFileSize as its
  // limit.
  ReadingFile(fileName, [&] { SetTextStr(DecodeText(ReadFileBytes(fileName, MaxTextFileSize))); });
}

void TStringsBase::SaveToFile(const String& fileName) const {
  // The whole text, mark included, is built first and handed to SaveFileWhole in one call.
  SaveFileWhole(fileName, Utf8Bom + GetTextStr());
}

// ---- TStringItems --------------------------------------------------------------------------

namespace detail {

namespace {
// Blocks split beyond this many items. Small enough that inserting moves little, large enough
// that the block index stays short.
constexpr size_t MaxBlock = 128;

// Takes every line out of items, blocks and all, and frees their objects when the list owns them
// (with the list empty already, so that an object's destructor finds no line of it).
void TakeOutLines(TStringItems& items, bool ownsObjects) {
  // Swapping with a fresh TStringItems empties `items` before any Free is called.
  TStringItems taken;
  std::swap(taken, items);
  if (!ownsObjects) return;
  for (size_t b = 0; b < taken.BlockCount(); ++b)
    for (const TStringItem& item : taken.Block(b)) vcl::Free(item.FObject);
}
}  // namespace

// FLastBlock is only a hint: `holds` checks the range again, so a stale value just falls through.
// The next block is tried second so sequential walks avoid searching. Otherwise upper_bound finds
// the first start above index and steps back one: starts {0,64,128} with index 70 give block 1.
size_t TStringItems::BlockOf(Integer index) const {
  auto holds = [&](size_t b) {
    return b < FBlocks.size() && index >= FStarts[b] && index - FStarts[b] < static_cast<Integer>(FBlocks[b]->size());
  };
  if (holds(FLastBlock)) return FLastBlock;
  // The increment moves the hint along for the next sequential access.
  if (holds(FLastBlock + 1)) return ++FLastBlock;
  FLastBlock = static_cast<size_t>(std::upper_bound(FStarts.begin(), FStarts.end(), index) - FStarts.begin()) - 1;
  return FLastBlock;
}

TStringItems::TBlock& TStringItems::Writable(size_t b) {
  // A block still shared with another list is copied before writing, so the other list keeps its
  // lines. Every change to a block has to come through here.
  if (FBlocks[b].use_count() > 1) FBlocks[b] = std::make_shared<TBlock>(*FBlocks[b]);
  return *FBlocks[b];
}

const TStringItem& TStringItems::operator[](Integer index) const {
  // A single block holds every index, so the search is skipped.
  const size_t b = FBlocks.size() == 1 ? 0 : BlockOf(index);
  return (*FBlocks[b])[static_cast<size_t>(index - FStarts[b])];
}

TStringItem& TStringItems::operator[](Integer index) {
  const size_t b = FBlocks.size() == 1 ? 0 : BlockOf(index);
  // Even a read through the non-const operator goes through Writable and can copy a shared block.
  return Writable(b)[static_cast<size_t>(index - FStarts[b])];
}

// Block 0 always starts at 0; each later block starts where the one before it ends.
void TStringItems::Renumber(size_t fromBlock) {
  if (!FStarts.empty()) FStarts[0] = 0;
  for (size_t b = std::max<size_t>(fromBlock, 1); b < FBlocks.size(); ++b)
    FStarts[b] = FStarts[b - 1] + static_cast<Integer>(FBlocks[b - 1]->size());
}

void TStringItems::Insert(Integer index, TStringItem item) {
  if (FBlocks.empty()) {
    FBlocks.push_back(std::make_shared<TBlock>());
    FStarts.push_back(0);
  }
  // index == FCount means append, and no block holds that index yet, so the last block takes it.
  // Valid indexes run from 0 to FCount.
  const size_t b = index == FCount ? FBlocks.size() - 1 : BlockOf(index);
  TBlock& block = Writable(b);
  block.insert(block.begin() + (index - FStarts[b]), std::move(item));
  ++FCount;
  if (block.size() <= MaxBlock) {
    // Without a split, only the later starts shift, each by one.
    for (size_t k = b + 1; k < FStarts.size(); ++k) ++FStarts[k];
    return;
  }
  // The upper half moves to a new block after b: 129 items become 64 and 65. Its start is a
  // placeholder until Renumber fills it in.
  const auto half = block.begin() + static_cast<std::ptrdiff_t>(block.size() / 2);
  auto tail = std::make_shared<TBlock>(std::make_move_iterator(half), std::make_move_iterator(block.end()));
  block.erase(half, block.end());
  FBlocks.insert(FBlocks.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(tail));
  FStarts.insert(FStarts.begin() + static_cast<std::ptrdiff_t>(b) + 1, 0);
  Renumber(b + 1);
}

void TStringItems::Erase(Integer index) {
  const size_t b = BlockOf(index);
  TBlock& block = Writable(b);
  block.erase(block.begin() + (index - FStarts[b]));
  --FCount;
  // An empty block is removed because Bound reads each block's last item. Block indexes after b
  // shift down, so the hint is reset.
  if (block.empty()) {
    FBlocks.erase(FBlocks.begin() + static_cast<std::ptrdiff_t>(b));
    FStarts.erase(FStarts.begin() + static_cast<std::ptrdiff_t>(b));
    Renumber(b);
    FLastBlock = 0;
    return;
  }
  // Merging keeps the block index short: after an erase, blocks of 30 and 34 become one of 64.
  if (b + 1 < FBlocks.size() && block.size() + FBlocks[b + 1]->size() <= MaxBlock / 2) {
    TBlock& next = Writable(b + 1);
    block.insert(block.end(), std::make_move_iterator(next.begin()), std::make_move_iterator(next.end()));
    FBlocks.erase(FBlocks.begin() + static_cast<std::ptrdiff_t>(b) + 1);
    FStarts.erase(FStarts.begin() + static_cast<std::ptrdiff_t>(b) + 1);
    FLastBlock = 0;
  }
  // Every block from b + 1 onward starts one lower, or moved when blocks merged.
  Renumber(b + 1);
}

void TStringItems::Clear() {
  // Objects are left alone; callers that own them free them first. A block shared with another
  // list stays alive there.
  FBlocks.clear();
  FStarts.clear();
  FCount = 0;
  FLastBlock = 0;
}

std::vector<TStringItem> TStringItems::TakeAll() {
  std::vector<TStringItem> all;
  if (FBlocks.size() == 1) {
    // A single block is swapped out whole; Writable copies it first if another list still holds
    // it.
    all.swap(Writable(0));
  } else {
    all.reserve(static_cast<size_t>(FCount));
    for (size_t b = 0; b < FBlocks.size(); ++b) {
      TBlock& block = Writable(b);
      std::move(block.begin(), block.end(), std::back_inserter(all));
    }
  }
  Clear();
  return all;
}

// Up to 128 items make one block; more make blocks of 64 with a shorter last one. For 200 items:
// sizes 64, 64, 64, 8 starting at 0, 64, 128, 192.
void TStringItems::Assign(std::vector<TStringItem> items) {
  Clear();
  if (items.empty()) return;
  FCount = static_cast<Integer>(items.size());
  if (items.size() <= MaxBlock) {
    FBlocks.push_back(std::make_shared<TBlock>(std::move(items)));
    FStarts.push_back(0);
    return;
  }
  // Half-full blocks leave room to insert without splitting at once.
  for (size_t at = 0; at < items.size(); at += MaxBlock / 2) {
    const size_t last = std::min(at + MaxBlock / 2, items.size());
    FStarts.push_back(static_cast<Integer>(at));
    FBlocks.push_back(std::make_shared<TBlock>(std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(at)),
                                               std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(last))));
  }
}

// New blocks follow the existing ones; the current last block is not filled up. Each new block
// starts at the running FCount.
template <class MakeItem>
void TStringItems::AppendBlocks(size_t count, MakeItem item) {
  // Half-full blocks, as Assign makes them.
  for (size_t at = 0; at < count; at += MaxBlock / 2) {
    const size_t last = std::min(at + MaxBlock / 2, count);
    auto block = std::make_shared<TBlock>();
    block->reserve(MaxBlock / 2);
    for (size_t i = at; i < last; ++i) block->push_back(item(i));
    FStarts.push_back(FCount);
    FCount += static_cast<Integer>(block->size());
    FBlocks.push_back(std::move(block));
  }
}

void TStringItems::Append(size_t count, const std::function<std::string_view(size_t index)>& text) {
  // Each view is copied into its own String; the new lines have no object.
  AppendBlocks(count, [&](size_t i) { return TStringItem{String(text(i)), nullptr}; });
}

// Shares the other list's blocks without copying any item, objects included. Both lists see the
// same lines until one writes, and Writable then copies.
void TStringItems::AppendCopies(const TStringItems& other) {
  for (const auto& block : other.FBlocks) {
    FStarts.push_back(FCount);
    FCount += static_cast<Integer>(block->size());
    FBlocks.push_back(block);
  }
}

void TStringItems::Append(std::vector<String> lines) {
  // The strings are moved out of `lines`, not copied.
  AppendBlocks(lines.size(), [&](size_t i) { return TStringItem{std::move(lines[i]), nullptr}; });
}

// ---- TStringListOf -------------------------------------------------------------------------

template <class Base, class Final>
TStringListOf<Base, Final>::~TStringListOf() {
  // Frees objects only when the list owns them, after the items have been taken out.
  TakeOutLines(FItems, FOwnsObjects);
}

template <class Base, class Final>
void TStringListOf<Base, Final>::CheckIndex(Integer index) const {
  // Valid indexes run from 0 to Count - 1.
  if (index < 0 || index >= FItems.Count()) TStringsBase::ListIndexError(index);
}

template <class Base, class Final>
void TStringListOf<Base, Final>::CheckUnsorted() const {
  if (FSorted) throw EStringListError(SSortedListError);
}

template <class Base, class Final>
void TStringListOf<Base, Final>::Changing() {
  // Inside an update, OnChanging fires only for the first change, which also marks the update as
  // changed.
  if (this->UpdateCount() > 0) {
    if (FChangedInUpdate) return;
    FChangedInUpdate = true;
  }
  if (OnChanging) OnChanging(this);
}

template <class Base, class Final>
void TStringListOf<Base, Final>::Changed() {
  // Inside an update the change is only recorded; SetUpdateState sends one OnChange when the
  // outermost update ends.
  if (this->UpdateCount() > 0) {
    FChangedInUpdate = true;
    return;
  }
  if (OnChange) OnChange(this);
}

template <class Base, class Final>
void TStringListOf<Base, Final>::SetUpdateState(bool updating) {
  // EndUpdate has set the count to zero before this runs, so Changed fires OnChange right away.
  // The flag is cleared first, so a new update started by a handler starts fresh.
  if (updating || !FChangedInUpdate) return;
  FChangedInUpdate = false;
  Changed();
}

template <class Base, class Final>
Integer TStringListOf<Base, Final>::CompareStrings(const String& s1, const String& s2) const {
  return FCaseSensitive ? AnsiCompareStr(s1, s2) : AnsiCompareText(s1, s2);
}

// Walks the blocks directly and hands each handler a view into the stored line, without copying it
// and without index checks.
template <class Base, class Final>
void TStringListOf<Base, Final>::VisitLines(const std::function<void(std::string_view line)>& visit) const {
  for (size_t b = 0; b < FItems.BlockCount(); ++b)
    for (const TStringItem& item : FItems.Block(b)) visit(item.FString);
}

template <class Base, class Final>
String TStringListOf<Base, Final>::Get(Integer index) const {
  CheckIndex(index);
  // Returns a copy, so the caller's string is unaffected by later changes to the list.
  return FItems[index].FString;
}

template <class Base, class Final>
TObject* TStringListOf<Base, Final>::GetObject(Integer index) const {
  CheckIndex(index);
  return FItems[index].FObject;
}

template <class Base, class Final>
void TStringListOf<Base, Final>::Put(Integer index, const String& s) {
  // Sorted lists refuse, since new text in place could break the order.
  CheckUnsorted();
  CheckIndex(index);
  Changing();
  FItems[index].FString = s;
  Changed();
}

template <class Base, class Final>
void TStringListOf<Base, Final>::PutObject(Integer index, TObject* object) {
  CheckIndex(index);
  Changing();
  // The previous object is replaced without being freed, even when the list owns its objects.
  FItems[index].FObject = object;
  Changed();
}

template <class Base, class Final>
void TStringListOf<Base, Final>::InsertItem(Integer index, const String& s, TObject* object) {
  // No checks here: callers have validated the index and sorted placement.
  Changing();
  FItems.Insert(index, TStringItem{s, object});
  Changed();
}

// Two binary searches: over blocks by their last line, then partition_point inside the block
// found. With lines a, b, b, c and s = b, the lower bound is 1 and the upper 3. This needs the
// lines ordered by CompareStrings and no empty block.
template <class Base, class Final>
Integer TStringListOf<Base, Final>::Bound(const String& s, bool upper) const {
  // A line goes before the bound when it is less than s (upper: not greater).
  auto before = [&](const TStringItem& item) {
    const Integer c = CompareStrings(item.FString, s);
    return upper ? c <= 0 : c < 0;
  };
  size_t lo = 0, hi = FItems.BlockCount();
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (before(FItems.Block(mid).back()))
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo == FItems.BlockCount()) return FItems.Count();
  const auto& block = FItems.Block(lo);
  const auto at = std::partition_point(block.begin(), block.end(), before);
  return FItems.BlockStart(lo) + static_cast<Integer>(at - block.begin());
}

template <class Base, class Final>
bool TStringListOf<Base, Final>::Find(const String& s, Integer& index) const {
  // An unsorted list scans linearly and, on a miss, reports Count as the index.
  if (!FSorted) {
    index = IndexOf(s);
    if (index >= 0) return true;
    index = FItems.Count();
    return false;
  }
  // On a miss, index is where s would be inserted.
  index = Bound(s, false);
  return index < FItems.Count() && CompareStrings(FItems[index].FString, s) == 0;
}

template <class Base, class Final>
Integer TStringListOf<Base, Final>::IndexOf(const String& s) const {
  // Sorted lists use Find, which returns the first of several equal lines.
  if (FSorted) {
    Integer index;
    return Find(s, index) ? index : -1;
  }
  for (Integer i = 0, n = FItems.Count(); i < n; ++i)
    if (CompareStrings(FItems[i].FString, s) == 0) return i;
  return -1;
}

template <class Base, class Final>
Integer TStringListOf<Base, Final>::InsertSorted(const String& s, TObject* object) {
  // dupIgnore returns the existing index and drops the new object; dupAccept inserts after the
  // last equal line.
  Integer index = Bound(s, false);
  if (index < FItems.Count() && CompareStrings(FItems[index].FString, s) == 0) {
    switch (FDuplicates) {
      case dupIgnore: return index;
      case dupError: throw EStringListError(SDuplicateString);
      case dupAccept: index = Bound(s, true); break;
    }
  }
  InsertItem(index, s, object);
  return index;
}

template <class Base, class Final>
Integer TStringListOf<Base, Final>::Add(const String& s) {
  return AddObject(s, nullptr);
}

template <class Base, class Final>
Integer TStringListOf<Base, Final>::AddObject(const String& s, TObject* object) {
  // On a sorted list the result is the position the line was inserted at, not Count.
  if (FSorted) return InsertSorted(s, object);
  const Integer index = FItems.Count();
  InsertItem(index, s, object);
  return index;
}

template <class Base, class Final>
void TStringListOf<Base, Final>::AddLines(std::vector<String> lines) {
  // An empty batch changes nothing and fires no events.
  if (lines.empty()) return;
  if (!FSorted) {
    // Moved in block by block, each block made at its size once.
    Changing();
    FItems.Append(std::move(lines));
    Changed();
    return;
  }
  auto less = [&](const String& a, const String& b) { return CompareStrings(a, b) < 0; };
  // The new lines in order (stable); lines that come in order are left as they are.
  const size_t n = lines.size();
  bool inOrder = true;
  // Input that is already in order skips the sort.
  for (size_t i = 1; i < n && inOrder; ++i) inOrder = !less(lines[i], lines[i - 1]);
  if (!inOrder) {
    std::vector<Integer> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Stable, so equal new lines keep their order.
    MergeSort(order, [&](Integer a, Integer b) { return less(lines[static_cast<size_t>(a)], lines[static_cast<size_t>(b)]); });
    std::vector<String> sorted;
    sorted.reserve(n);
    for (Integer i : order) sorted.push_back(std::move(lines[static_cast<size_t>(i)]));
    lines.swap(sorted);
  }
  // Duplicates among the new lines and against existing lines are all checked before any change,
  // so a throw leaves the list unchanged.
  if (FDuplicates == dupError) {
    Integer at = 0;
    for (size_t i = 0; i < n; ++i)
      if ((i > 0 && CompareStrings(lines[i - 1], lines[i]) == 0) || Find(lines[i], at))
        throw EStringListError(SDuplicateString);
  }
  Changing();
  // A merge in which a line already there goes before an equal new one; under dupIgnore a new
  // line equal to the one before it (there already or new) is dropped.
  std::vector<TStringItem> existing = FItems.TakeAll();
  std::vector<TStringItem> merged;
  merged.reserve(existing.size() + n);
  size_t e = 0;
  for (String& line : lines) {
    while (e < existing.size() && !less(line, existing[e].FString)) merged.push_back(std::move(existing[e++]));
    if (FDuplicates == dupIgnore && !merged.empty() && CompareStrings(merged.back().FString, line) == 0) continue;
    merged.push_back(TStringItem{std::move(line), nullptr});
  }
  while (e < existing.size()) merged.push_back(std::move(existing[e++]));
  FItems.Assign(std::move(merged));
  Changed();
}

template <class Base, class Final>
void TStringListOf<Base, Final>::AddLines(size_t count, const std::function<std::string_view(size_t index)>& line) {
  // The sorted path builds strings and uses the vector overload; the unsorted path appends blocks
  // straight from the views.
  if (count == 0) return;
  if (FSorted) {
    std::vector<String> lines;
    lines.reserve(count);
    for (size_t i = 0; i < count; ++i) lines.emplace_back(line(i));
    AddLines(std::move(lines));
    return;
  }
  Changing();
  FItems.Append(count, line);
  Changed();
}

template <class Base, class Final>
void TStringListOf<Base, Final>::AddItemsOf(const Final& source) {
  // The source's blocks are shared, not copied, and stay usable for both lists.
  const TStringListOf& from = source;
  VCL_ASSERT(!FSorted);
  if (from.FItems.Count() == 0) return;
  Changing();
  FItems.AppendCopies(from.FItems);
  Changed();
}

template <class Base, class Final>
void TStringListOf<Base, Final>::Insert(Integer index, const String& s) {
  InsertObject(index, s, nullptr);
}

template <class Base, class Final>
void TStringListOf<Base, Final>::InsertObject(Integer index, const String& s, TObject* object) {
  CheckUnsorted();
  // Unlike CheckIndex, index == Count is allowed, meaning append.
  if (index < 0 || index > FItems.Count()) TStringsBase::ListIndexError(index);
  InsertItem(index, s, object);
}

template <class Base, class Final>
void TStringListOf<Base, Final>::Delete(Integer index) {
  CheckIndex(index);
  Changing();
  // The object is read before Erase and freed after it, so its destructor sees a list without its
  // line.
  TObject* object = FItems[index].FObject;
  FItems.Erase(index);
  if (FOwnsObjects) vcl::Free(object);
  Changed();
}

template <class Base, class Final>
void TStringListOf<Base, Final>::TakeLines(Final* source) {
  // When neither list is sorted nor owns objects, the item storage is swapped: this list, cleared
  // first, takes the source's lines and the source ends empty. Otherwise Assign copies them,
  // leaving the source as it was.
  TStringListOf* from = source;
  if (!from || from == this) return;
  if (FSorted || FOwnsObjects || from->FOwnsObjects) {
    this->Assign(source);
    return;
  }
  this->BeginUpdate();
  auto end = Finally([this] { this->EndUpdate(); });
  Clear();
  if (from->FItems.Count() == 0) return;
  Changing();
  // Both lists are notified, each with its own events.
  from->Changing();
  std::swap(FItems, from->FItems);
  from->Changed();
  Changed();
}

template <class Base, class Final>
void TStringListOf<Base, Final>::Clear() {
  // No events when the list is already empty.
  if (FItems.Count() == 0) return;
  Changing();
  TakeOutLines(FItems, FOwnsObjects);
  Changed();
}

template <class Base, class Final>
void TStringListOf<Base, Final>::Move(Integer curIndex, Integer newIndex) {
  // newIndex counts positions after removal; the count is the same before and after, so both
  // indexes are checked against it.
  CheckIndex(curIndex);
  CheckIndex(newIndex);
  if (curIndex == newIndex) return;
  // Checked after the equality test, so moving a line to its own place on a sorted list is
  // allowed.
  CheckUnsorted();
  Changing();
  TStringItem item = std::move(FItems[curIndex]);
  FItems.Erase(curIndex);
  FItems.Insert(newIndex, std::move(item));
  Changed();
}

template <class Base, class Final>
void TStringListOf<Base, Final>::Exchange(Integer index1, Integer index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  if (index1 == index2) return;
  CheckUnsorted();
  Changing();
  // Swaps whole items, text and object together.
  std::swap(FItems[index1], FItems[index2]);
  Changed();
}

template <class Base, class Final>
void TStringListOf<Base, Final>::SortItems() {
  const Integer n = FItems.Count();
  if (n <= 1) return;
  Changing();
  std::vector<TStringItem> items = FItems.TakeAll();
  std::vector<Integer> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  // If CompareStrings throws, the items go back in their original order, no OnChange is sent, and
  // the exception is rethrown.
  try {
    MergeSort(order, [&](Integer a, Integer b) { return CompareStrings(items[a].FString, items[b].FString) < 0; });
  } catch (...) {
    FItems.Assign(std::move(items));
    throw;
  }
  std::vector<TStringItem> sorted;
  sorted.reserve(items.size());
  for (Integer i : order) sorted.push_back(std::move(items[i]));
  FItems.Assign(std::move(sorted));
  Changed();
}

template <class Base, class Final>
void TStringListOf<Base, Final>::Sort() {
  // Already-sorted lists stay in order by construction.
  if (!FSorted) SortItems();
}

template <class Base, class Final>
void TStringListOf<Base, Final>::CustomSort(const TSortCompare& compare) {
  // A missing comparison throws even when there is nothing to sort.
  if (!compare) throw EStringListError("No sort comparison given");
  const Integer n = FItems.Count();
  if (FSorted || n <= 1) return;
  Changing();
  std::vector<Integer> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  Final* self = static_cast<Final*>(this);
  // The items stay in the list during the sort so `compare` can read them by index through `self`.
  MergeSort(order, [&](Integer a, Integer b) { return compare(self, a, b) < 0; });
  // A comparison that added or removed lines makes `order` meaningless, so this throws instead of
  // reordering.
  if (FItems.Count() != n) throw EStringListError("The list changed while it was being sorted");
  std::vector<TStringItem> items = FItems.TakeAll();
  std::vector<TStringItem> sorted;
  sorted.reserve(items.size());
  for (Integer i : order) sorted.push_back(std::move(items[i]));
  FItems.Assign(std::move(sorted));
  Changed();
}

template <class Base, class Final>
void TStringListOf<Base, Final>::SetSorted(bool value) {
  if (FSorted == value) return;
  // Sorts before the flag is set, so if sorting throws the list stays unsorted. Turning sorting
  // off keeps the current order.
  if (value) SortItems();
  FSorted = value;
}

template <class Base, class Final>
void TStringListOf<Base, Final>::SetCaseSensitive(bool value) {
  if (FCaseSensitive == value) return;
  // Set first so SortItems uses the new comparison; an order valid under one rule may not be under
  // the other.
  FCaseSensitive = value;
  if (FSorted) SortItems();
}

}  // namespace detail

// Explicit instantiations make the template members defined here available for both list flavours.
template class detail::TStringListOf<TStrings, TStringList>;
template class detail::TStringListOf<TWideStrings, TWideStringList>;

}  // namespace vcl
