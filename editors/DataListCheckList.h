// Unit VnDBDataList, the check list: the values chosen in a multi-select list, and their
// stored form, one text that joins them.
//
// The values are joined by the delimiter character (or by line breaks); a non-empty
// DelimiterText stands for the delimiter character in the stored text, and both separate values
// when the text is read. A value that holds a separator, a line break or starts with the quote
// character is written in double quotes with inner quotes doubled, so that reading the text back
// gives every value as it was; other values are written as they are.
#pragma once
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"

namespace VnDBDataList {
using namespace vcl;

// Chosen values that the edited field cannot hold.
VCL_EXCEPTION(EVnCheckListError, Exception)

class TVnDBCheckList : public TStringList {
  VCL_CLASS(TVnDBCheckList, TStringList)
 public:
  static constexpr Char QuoteMark = U'"';

  // Strict delimiter, no quoting by the base list, duplicates ignored.
  TVnDBCheckList();

  const String& DelimiterText() const { return FDelimiterText; }
  void SetDelimiterText(const String& value) { FDelimiterText = value; }

  // The stored text. With maxLength above 0 it holds whole values only, as many as fit in that
  // many characters (none when the first does not fit).
  String GetDelimitedText(bool lineBreak, Integer maxLength) const;
  // Reads a stored text into the list (added to what it holds; a sorted list drops duplicates).
  void SetDelimitedText(bool lineBreak, const String& text);
  // The stored text of every value is longer than maxLength (above 0) characters.
  bool ExceedsLength(bool lineBreak, Integer maxLength) const;

 private:
  // The separator written between values.
  String Separator(bool lineBreak) const;
  // The value as it stands in the stored text.
  String StoredItem(const String& item, bool lineBreak) const;

  String FDelimiterText;
};

}  // namespace VnDBDataList
