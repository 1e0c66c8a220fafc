// TPackedStrings: a string list whose lines lie one after another in a single text it owns,
// each line a place and a length in it. A list of a million lines costs one block of text and
// a small handle per line instead of a string each, and a whole text made elsewhere can be
// taken over with its lines in any order without copying a byte of it.
#pragma once
#include <string_view>
#include <vector>

#include "platform/rtl/StringList.h"

namespace vcl {

class TPackedStrings : public TStrings {
  VCL_CLASS(TPackedStrings, TStrings)
 public:
  // Where a line lies in the text.
  struct TLine {
    size_t At;
    size_t Length;
  };

  TPackedStrings() = default;

  // Replaces the lines with the given places in text, in their order, taking the text over.
  // Places may share text, skip some or come in any order.
  void TakeText(String text, std::vector<TLine> lines);
  // The line's text, valid until the list next changes. Unchecked beyond an assertion: for
  // readers that checked the index.
  std::string_view Line(Integer index) const;

  void VisitLines(const std::function<void(std::string_view line)>& visit) const override;
  // Lines inserted or replaced are appended to the text; the text of a line deleted or
  // replaced stays there until Clear.
  void Insert(Integer index, const String& s) override;
  void Delete(Integer index) override;
  void Clear() override;

 protected:
  String Get(Integer index) const override;
  Integer GetCount() const override { return static_cast<Integer>(FLines.size()); }
  void Put(Integer index, const String& s) override;

 private:
  void CheckIndex(Integer index, Integer count) const;
  // Appends s to the text and returns its place.
  TLine Append(const String& s);

  String FText;
  std::vector<TLine> FLines;
};

}  // namespace vcl
