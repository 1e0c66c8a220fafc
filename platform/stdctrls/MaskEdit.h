// TCustomMaskEdit and TMaskEdit: an edit whose text follows an edit mask (EditMask.h). The user
// types over the slots of the edit text; literals stay where they are. Leaving the edit checks
// the text (ValidateEdit) and keeps the focus while it is unfinished.
#pragma once
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/EditMask.h"

namespace vcl {

class TCustomMaskEdit : public TCustomEdit {
  VCL_CLASS(TCustomMaskEdit, TCustomEdit)
 public:
  explicit TCustomMaskEdit(TComponent* owner);

  const TEditMask& EditMask() const { return FEditMask; }
  // Keeps the text: it is fitted into the new mask.
  void SetEditMask(const TEditMask& value);
  bool IsMasked() const { return !FLayout.Empty(); }
  // The text as shown, literals and blanks included.
  String EditText() const { return FBuffer.Text(); }
  void SetEditText(const String& value);
  // Raises EDBEditError (the caret on the first wrong position) when the text breaks the mask.
  virtual void ValidateEdit();
  // Back to the text from before editing.
  virtual void Reset();
  // Puts the caret on a slot.
  void CheckCursor();

 protected:
  String GetText() override;
  void SetTextValue(const String& value) override;
  bool InsertChars(std::u32string chars, bool typing) override;
  void DeleteChars(bool backward, bool wholeWord) override;
  void KeyDown(Word& key, TShiftState shift) override;
  // Raises the mask error (the caret goes to pos first).
  virtual void ValidateError(Integer pos);

  VCL_MESSAGE(CM_ENTER, CMEnter, TCMEnter)
  VCL_MESSAGE(CM_EXIT, CMExit, TCMExit)

 private:
  std::u32string BlankSlots(std::u32string chars, Integer from, Integer to) const;

  TEditMask FEditMask;
  TEditMaskLayout FLayout;
  std::u32string FOldEditText;
};

class TMaskEdit : public TCustomMaskEdit {
  VCL_CLASS(TMaskEdit, TCustomMaskEdit)
 public:
  explicit TMaskEdit(TComponent* owner) : TCustomMaskEdit(owner) {}
};

}  // namespace vcl
