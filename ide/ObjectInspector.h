// The object inspector: the published properties of the selection (several selected: the ones
// they share), names on the left and values on the right, shown and edited through the
// registered property editors.
//
// A value is typed into the row (Enter, or leaving the row, sets it; Escape takes it back), chosen from the editor's
// value list (the drop-down button, the rows drawn by the editor when it draws them), or edited
// by the editor's dialog (the ellipsis button, or a double click on the value). Properties with
// sub-properties expand with the + in front of the name. Values that differ from the default
// are bold. A refused value is reported through OnError and the old value stays. The view by
// category groups the rows under the registered categories.
#pragma once
#include <functional>
#include <vector>

#include "platform/ide/PropertyEditors.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/ListBox.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/MessageRecords.h"

namespace vnide {
using namespace vcl;

class TObjectInspector : public TCustomControl {
  VCL_CLASS(TObjectInspector, TCustomControl)
 public:
  explicit TObjectInspector(TComponent* owner);
  ~TObjectInspector() override;

  // Shows the properties of the selection (an empty one shows nothing).
  void SetSelection(IDesigner* designer, const TDesignerSelections& selection);
  const TDesignerSelections& Selection() const { return FSelection; }
  // Shows the current values again (the selection changed elsewhere).
  void RefreshValues();
  // Builds the rows again (the selection's properties may have changed).
  void Rebuild();

  bool ByCategory() const { return FByCategory; }
  void SetByCategory(bool value);

  // The rows as shown, for the tests and the keyboard: a dotted path of names below the
  // top-level property ("Font.Style.fsBold"); a category header row is "[Category]".
  Integer RowCount() const { return static_cast<Integer>(FRows.size()); }
  String RowPath(Integer row) const;
  Integer FindRow(const String& path) const;
  String RowValue(Integer row) const;
  bool RowIsBold(Integer row) const;
  Integer RowLevel(Integer row) const { return row >= 0 && row < RowCount() ? FRows[row].Level : 0; }
  bool RowExpanded(Integer row) const { return row >= 0 && row < RowCount() && FRows[row].Expanded; }
  // Where the + or - that expands a row stands (client coordinates).
  TPoint ExpanderPoint(Integer row) const;
  TRect RowRect(Integer row) const;
  TRect NameRect(Integer row) const;
  TRect ValueRect(Integer row) const;
  // The buttons at the right of the selected row's value.
  TRect DropDownButtonRect(Integer row) const;
  TRect EllipsisButtonRect(Integer row) const;
  Integer SelectedRow() const { return FSelected; }
  // The first row shown; the scroll bar moves it, the wheel by three rows.
  Integer TopRow() const { return FTopRow; }
  void SetTopRow(Integer row);
  Integer VisibleRowCount() const;
  bool IsRowVisible(Integer row) const { return row >= FTopRow && row < FTopRow + VisibleRowCount(); }

  TEdit* InplaceEdit() const { return FEdit; }
  TListBox* ValueList() const { return FList; }

  // A value the editor refused: the message (the old value is shown again).
  std::function<void(const String& message)> OnError;

  // Sets a value typed but not yet entered: before the row or the selection changes, when the
  // edit loses the focus, and before the host closes or saves the form. False when the value
  // was refused (the old value is shown again and OnError has told the user).
  bool CommitPending();

  static constexpr Integer RowHeight = 18;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void DblClick() override;
  void Resize() override;
  bool DoMouseWheel(TShiftState shift, Integer wheelDelta, TPoint mousePos) override;
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;

 private:
  struct TRow {
    TPropertyEditor* Editor = nullptr;  // nil for a category header
    String Category;
    String Path;
    Integer Level = 0;
    bool Expanded = false;
  };
  // The client area's width (less the scroll bar).
  Integer RowWidth() const { return const_cast<TObjectInspector*>(this)->ClientWidth(); }
  Integer NameWidth() const { return RowWidth() * 2 / 5; }
  bool HasValueList(Integer row) const;
  bool HasDialog(Integer row) const;
  void FreeRows();
  void AddRow(TPropertyEditor* editor, Integer level, const String& parentPath);
  void Expand(Integer row);
  void Collapse(Integer row);
  void SelectRow(Integer row);
  void ShowEdit();
  void OpenValueList(Integer row);
  void CloseValueList();
  // False when the editor refused the text (reported through OnError).
  bool Commit(const String& text);
  void EditExit(TObject* sender);
  void UpdateScrollBar();
  VCL_MESSAGE(WM_VSCROLL, WMVScroll, TWMScroll)
  void RunDialog(Integer row);
  void EditKeyDown(TObject* sender, Word& key, TShiftState shift);
  void ListClick(TObject* sender);
  void ListDrawItem(TWinControl* control, Integer index, TRect rect, TOwnerDrawState state);

  IDesigner* FDesigner = nullptr;
  TDesignerSelections FSelection;
  std::vector<TRow> FRows;
  Integer FSelected = -1;
  Integer FTopRow = 0;
  bool FByCategory = false;
  TEdit* FEdit = nullptr;
  TListBox* FList = nullptr;
  Integer FListRow = -1;
};

}  // namespace vnide
