// Unit VnDBSearch: the grid's search bar and the mapping of the shift keys to a search direction.
//
// TVnDBGridSearchPanel is a strip one text line high that the grid shows along its top or bottom
// edge: a search box with a history list, four find buttons (down, up, first, last), five option
// check boxes, a button with the options that do not fit, and a close button. It reads and
// writes the grid's search options (Search) and runs the grid's SearchGrid. The grid creates it
// on demand through GetSearchPanelClass and CreatePanel, and releases it when it closes.
#pragma once
#include <functional>

#include "base/VktCtrlsChecks.h"
#include "base/VktCtrlsPanels.h"
#include "editors/VnDBDropDown.h"
#include "editors/VnDBEditor.h"
#include "grid/model/GridSearchMatch.h"
#include "platform/ui/Timers.h"

namespace vcl {
class TMenuItem;
class TPopupMenu;
}  // namespace vcl

namespace VnDBSearch {
using namespace vcl;
using namespace VnDBGrids;
using VnDBDropDown::TListButton;
using VnDBEditor::TVnDBEditor;
using VktCtrls::TVkCheckBox;
using VktCtrls::TVkPanel;
// The direction of a find key by its shift keys, and the grid search's two messages (the grid
// unit keeps them, the search bar shares them).
using VnDBGrids::ShiftStateToSearchMode;
using VnDBGrids::SSearchMatchNotFound;
using VnDBGrids::SSearchStringNotFound;

using TCloseDownEvent = TEvent<void()>;

// Captions and hints of the panel (translatable, read when used).
extern String SCloseSearch;
extern String SFindFirst;
extern String SFindLast;
extern String SFindNext;
extern String SFindPrev;
extern String SMoreOptions;
extern String SCaseSensitive;
extern String SWholeWords;
extern String SWrapAround;
extern String SCurrentCol;
extern String SFilterRows;

class TVnDBGridSearchPanel : public TVkPanel {
  VCL_CLASS(TVnDBGridSearchPanel, TVkPanel)
 public:
  explicit TVnDBGridSearchPanel(TComponent* owner);
  ~TVnDBGridSearchPanel() override;

  // The virtual constructor: a hidden panel of cls (a TVnDBGridSearchPanel class) owned by the
  // grid, its controls built on the grid's parent; onClose runs when the user closes it.
  static TVnDBGridSearchPanel* CreatePanel(TClass cls, TVnCustomDBGrid* grid, TCloseDownEvent onClose);

  TVnDBGrid* DBGrid() const { return FDBGrid; }
  TVnSearchOptions Options() { return GetSearchOptions(); }
  void SetOptions(TVnSearchOptions value) { SetSearchOptions(value); }
  TVnSearchOptions GetSearchOptions();
  void SetSearchOptions(TVnSearchOptions value);
  bool FlatButtons() const { return FFlatButtons; }
  void SetFlatButtons(bool value);
  bool FineButtons() const { return FFineButtons; }
  void SetFineButtons(bool value);

  // Runs one search with the box's text; a search that is not incremental puts the text at the
  // top of the history.
  void Search(TVnSearchMode searchMode, bool incremental);
  // Hides the panel, gives the focus back to the grid and calls OnClose as its very last step.
  virtual void Close();
  // Frees the panel once the messages now waiting are handled.
  void Release();

  void ScaleForPPI(Integer newPPI) override;
  void Update() override;
  void SetFocus() override;

  // The controls (for descendants and tests).
  TVnDBEditor* SearchList() const { return FSearchList; }
  TPopupMenu* SearchMenu() const { return FSearchMenu; }
  TListButton* FindNextButton() const { return FFindNext; }
  TListButton* FindPrevButton() const { return FFindPrev; }
  TListButton* FindFirstButton() const { return FFindFirst; }
  TListButton* FindLastButton() const { return FFindLast; }
  TListButton* MoreOptionsButton() const { return FMoreOptions; }
  TListButton* CloseButton() const { return FCloseSearch; }
  // The option's check box (nil for soSkipMessage, which has none).
  TVkCheckBox* OptionBox(TVnSearchOption option) const;

  TCloseDownEvent OnClose;

 protected:
  // ---- Virtual operations ----
  virtual void ButtonClick(TObject* sender);
  virtual void CheckBoxClick(TObject* sender);
  virtual void ComboBoxChange(TObject* sender);
  virtual void MenuItemClick(TObject* sender);
  virtual void PopupMenuPopup(TObject* sender);
  virtual void SearchKeyDown(TObject* sender, Word& key, TShiftState shift);
  // Hides what does not fit and offers it in the options menu instead.
  virtual void ResizeControls();
  // Sizes the check boxes to their captions and lines the controls up.
  virtual void UpdateControls();
  virtual void CreateControls(TWinControl* parent);

  void ChangeScale(Integer m, Integer d, bool isDpiChange) override;
  void Resize() override;

  VCL_MESSAGE(CM_PARENTFONTCHANGED, CMParentFontChanged, TMessage)
  VCL_MESSAGE(CM_STYLECHANGED, CMStyleChanged, TMessage)
  VCL_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged, TMessage)
  VCL_MESSAGE(CM_RELEASE, CMRelease, TMessage)
  VCL_MESSAGE(WM_CLOSE, WMClose, TMessage)

 private:
  TListButton* MakeButton(const String& hint, Integer left);
  TVkCheckBox* MakeCheckBox(const String& caption, TVnSearchOption option, Integer left);
  void UpdateButtons();
  void UpdateBiDiMode();
  void UpdateGlyphs();
  void UpdateGradient();
  // Tells the grid that the strip of its window the panel covers changed.
  void UpdateFrame();
  void PostClose();
  void ChangeListQuietly(const std::function<void()>& change);
  void FocusSearchList();
  void ResizeLeftToRight();
  void ResizeRightToLeft();

  TVnDBGrid* FDBGrid = nullptr;
  TPopupMenu* FSearchMenu = nullptr;
  TVnDBEditor* FSearchList = nullptr;
  TListButton* FFindNext = nullptr;
  TListButton* FFindPrev = nullptr;
  TListButton* FFindFirst = nullptr;
  TListButton* FFindLast = nullptr;
  TVkCheckBox* FCaseSensitive = nullptr;
  TVkCheckBox* FWholeWords = nullptr;
  TVkCheckBox* FWrapAround = nullptr;
  TVkCheckBox* FCurrentCol = nullptr;
  TVkCheckBox* FFilterRows = nullptr;
  TListButton* FMoreOptions = nullptr;
  TListButton* FCloseSearch = nullptr;
  bool FSkipMessage = false;
  bool FFlatButtons = false;
  bool FFineButtons = false;
  bool FLockUpdate = false;
  // The typed text's row filter, run once the keys typed meanwhile are handled (see
  // ComboBoxChange); made on first use.
  TTimer* FTypedFilter = nullptr;
  // The filter of the grid's text gave way to keys pressed before it ended (see FilterGaveWay).
  bool FTypedFilterDropped = false;
  void TypedFilterDue(TObject* sender);
  void ArmTypedFilter();
  void FilterGaveWay();
  void RefilterDropped(const String& text);
};

using TVnDBGridSearchPanelClass = TClass;

}  // namespace VnDBSearch
