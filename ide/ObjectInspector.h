// The object inspector: the published properties of the selection (several selected: the ones
// they share), names on the left and values on the right, shown and edited through the
// registered property editors.
//
// A value is typed into the row (Enter, or leaving the row, sets it; Escape takes it back), chosen from the editor's
// value list (the drop-down button, the rows drawn by the editor when it draws them), or edited
// by the editor's dialog (the ellipsis button, or a double click on the name or the value).
// Properties with sub-properties expand with the + in front of the name (or a double click on
// the name). Values that differ from the default are bold. A refused value is reported through
// OnError and the old value stays. The view by category groups the rows under the registered
// categories.
#pragma once
#include <functional>
#include <vector>

#include "platform/ide/PropertyEditors.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/ListBox.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/MessageRecords.h"

namespace vnide {

class TObjectInspector : public vcl::TCustomControl {
  VCL_CLASS(TObjectInspector, vcl::TCustomControl)
 public:
  explicit TObjectInspector(vcl::TComponent* owner);
  ~TObjectInspector() override;

  // Shows the properties of the selection (an empty one shows nothing).
  void SetSelection(vcl::IDesigner* designer, const vcl::TDesignerSelections& selection);
  const vcl::TDesignerSelections& Selection() const { return FSelection; }
  // Shows the current values again (the selection changed elsewhere).
  void RefreshValues();
  // Builds the rows again (the selection's properties may have changed).
  void Rebuild();

  bool ByCategory() const { return FByCategory; }
  void SetByCategory(bool value);

  // The rows as shown, for the tests and the keyboard: a dotted path of names below the
  // top-level property ("Font.Style.fsBold"); a category header row is "[Category]".
  vcl::Integer RowCount() const { return static_cast<vcl::Integer>(FRows.size()); }
  vcl::String RowPath(vcl::Integer row) const;
  vcl::Integer FindRow(const vcl::String& path) const;
  vcl::String RowValue(vcl::Integer row) const;
  bool RowIsBold(vcl::Integer row) const;
  vcl::Integer RowLevel(vcl::Integer row) const { return row >= 0 && row < RowCount() ? FRows[row].Level : 0; }
  bool RowExpanded(vcl::Integer row) const { return row >= 0 && row < RowCount() && FRows[row].Expanded; }
  // Where the + or - that expands a row stands (client coordinates).
  vcl::TPoint ExpanderPoint(vcl::Integer row) const;
  vcl::TRect RowRect(vcl::Integer row) const;
  vcl::TRect NameRect(vcl::Integer row) const;
  vcl::TRect ValueRect(vcl::Integer row) const;
  // The buttons at the right of the selected row's value.
  vcl::TRect DropDownButtonRect(vcl::Integer row) const;
  vcl::TRect EllipsisButtonRect(vcl::Integer row) const;
  vcl::Integer SelectedRow() const { return FSelected; }
  // The first row shown; the scroll bar moves it, the wheel by three rows.
  vcl::Integer TopRow() const { return FTopRow; }
  void SetTopRow(vcl::Integer row);
  vcl::Integer VisibleRowCount() const;
  bool IsRowVisible(vcl::Integer row) const { return row >= FTopRow && row < FTopRow + VisibleRowCount(); }

  vcl::TEdit* InplaceEdit() const { return FEdit; }
  vcl::TListBox* ValueList() const { return FList; }

  // A value the editor refused: the message (the old value is shown again).
  std::function<void(const vcl::String& message)> OnError;

  // Sets a value typed but not yet entered: before the row or the selection changes, when the
  // edit loses the focus, and before the host closes or saves the form. False when the value
  // was refused (the old value is shown again and OnError has told the user).
  bool CommitPending();
  // True while the in-place edit holds text that differs from the value it shows.
  bool IsTyping() const;

  static constexpr vcl::Integer RowHeight = 18;

 protected:
  void Paint() override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, vcl::Integer x, vcl::Integer y) override;
  void Resize() override;
  bool DoMouseWheel(vcl::TShiftState shift, vcl::Integer wheelDelta, vcl::TPoint mousePos) override;
  void CreateParams(vcl::TCreateParams& params) override;
  void CreateWnd() override;

 private:
  struct TRow {
    vcl::TPropertyEditor* Editor = nullptr;  // nil for a category header
    vcl::String Category;
    vcl::String Path;
    vcl::Integer Level = 0;
    bool Expanded = false;
  };
  // The client area's width (less the scroll bar).
  vcl::Integer RowWidth() const { return const_cast<TObjectInspector*>(this)->ClientWidth(); }
  vcl::Integer NameWidth() const { return RowWidth() * 2 / 5; }
  bool HasValueList(vcl::Integer row) const;
  bool HasDialog(vcl::Integer row) const;
  void FreeRows();
  void AddRow(vcl::TPropertyEditor* editor, vcl::Integer level, const vcl::String& parentPath);
  void Expand(vcl::Integer row);
  // Moves the in-place edit to the selected row (hides it while the row is out of sight).
  void KeepEditOnItsRow();
  // Where the in-place edit of a row stands: its value, less the row's buttons.
  vcl::TRect EditRect(vcl::Integer row);
  void Collapse(vcl::Integer row);
  void SelectRow(vcl::Integer row);
  void ShowEdit();
  void OpenValueList(vcl::Integer row);
  void CloseValueList();
  // False when the editor refused the text (reported through OnError).
  bool Commit(const vcl::String& text);
  // Before a change to the objects shown: true when the design hooks made them ready (a change
  // of the design of its own).
  bool PrepareChange();
  void EditExit(vcl::TObject* sender);
  void UpdateScrollBar();
  VCL_MESSAGE(vcl::WM_VSCROLL, WMVScroll, vcl::TWMScroll)
  void RunDialog(vcl::Integer row);
  // A double click on a row: unfolds or folds its sub-properties, else runs its editor.
  void RunRow(vcl::Integer row);
  void EditDblClick(vcl::TObject* sender);
  void EditKeyDown(vcl::TObject* sender, vcl::Word& key, vcl::TShiftState shift);
  // The keys of the edit while the value list is open: the arrows walk the list, Enter sets the
  // item chosen, Escape (or Alt+arrow) closes it. False for the keys the edit keeps.
  bool ListKeyDown(vcl::Word key, vcl::TShiftState shift);
  void EditChange(vcl::TObject* sender);
  void ListClick(vcl::TObject* sender);
  void ListDrawItem(vcl::TWinControl* control, vcl::Integer index, vcl::TRect rect, vcl::TOwnerDrawState state);

  vcl::IDesigner* FDesigner = nullptr;
  vcl::TDesignerSelections FSelection;
  std::vector<TRow> FRows;
  vcl::Integer FSelected = -1;
  vcl::Integer FTopRow = 0;
  bool FByCategory = false;
  vcl::TEdit* FEdit = nullptr;
  vcl::TListBox* FList = nullptr;
  vcl::Integer FListRow = -1;
  bool FListWalking = false;  // the arrows put the list's item into the edit
};

}  // namespace vnide
