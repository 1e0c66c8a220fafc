// The column title: values with a default, header levels, header neighbours and sort markers;
// and the column's print settings.
#include "grid/model/ColumnTitle.h"

#include <algorithm>

#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "grid/model/FollowedFont.h"
#include "platform/db/DataSet.h"
#include "platform/stdctrls/Menus.h"

namespace VnDBGrids {

// The font is a copy owned by the title, filled from DefaultFont, and freed in the destructor.
TVnColumnTitle::TVnColumnTitle(TVnColumn* column) : FColumn(column) {
  FFont = TFont::Create();
  FFont->Assign(DefaultFont());
  // The handler is hooked only after the first copy, so that copy does not run FontChanged and
  // mark the font as assigned.
  FFont->OnChange = TNotifyEvent(this, &TVnColumnTitle::FontChanged);
}

TVnColumnTitle::~TVnColumnTitle() { vcl::Free(FFont); }

TPersistent* TVnColumnTitle::GetOwner() { return FColumn; }

// Passing Expanded() makes the change reach all columns while the column is expanded, and only
// this column otherwise.
void TVnColumnTitle::Changed() { FColumn->ColumnChanged(FColumn->Expanded()); }

// ---- Values with a default ----

TColor TVnColumnTitle::DefaultColor() {
  // Without a grid the title falls back to clBtnFace.
  TVnCustomDBGrid* grid = FColumn->Grid();
  return grid ? grid->FixedColor() : clBtnFace;
}

TFont* TVnColumnTitle::DefaultFont() {
  // The grid's title font wins when there is one; otherwise the column's own font is followed.
  TVnCustomDBGrid* grid = FColumn->Grid();
  if (grid && grid->TitleFont()) return grid->TitleFont();
  return FColumn->Font();
}

String TVnColumnTitle::DefaultCaption() {
  // The caption follows the field's DisplayName when a field is found, else the plain field name,
  // which may be empty.
  if (TField* field = FColumn->MeasuredField()) return field->DisplayName();
  return FColumn->FieldName();
}

TAlignment TVnColumnTitle::Alignment() {
  // Each getter returns its own field only while the column's AssignedValues holds the matching
  // flag, so an unset title keeps following its default.
  return FColumn->AssignedValues().Contains(cvTitleAlignment) ? FAlignment : DefaultAlignment();
}

TColor TVnColumnTitle::Color() {
  return FColumn->AssignedValues().Contains(cvTitleColor) ? FColor : DefaultColor();
}

String TVnColumnTitle::Caption() {
  return FColumn->AssignedValues().Contains(cvTitleCaption) ? FCaption : DefaultCaption();
}

void TVnColumnTitle::CopyDefaultFont() { CopyFollowedFont(FFont, DefaultFont()); }

TFont* TVnColumnTitle::Font() {
  // An unassigned font is refreshed lazily. When FollowedFontBehind reports that it lags the
  // default, the default is copied in before the font is returned.
  if (!FColumn->AssignedValues().Contains(cvTitleFont) && FollowedFontBehind(FFont, DefaultFont())) CopyDefaultFont();
  return FFont;
}

void TVnColumnTitle::RefreshDefaultFont() {
  // Unlike Font(), this copies the default whenever the font is unassigned, without first asking
  // whether it lags.
  if (!FColumn->AssignedValues().Contains(cvTitleFont)) CopyDefaultFont();
}

void TVnColumnTitle::FontChanged(TObject*) {
  // Any change to the owned font, including an edit through Font()->..., pins it as assigned, so
  // it stops following the default.
  FColumn->FAssignedValues.Include(cvTitleFont);
  FColumn->ColumnChanged(true);
  if (TVnCustomDBGrid* grid = FColumn->Grid()) grid->InvalidateEditor();
}

// The value is copied into the owned font; the caller keeps its own object.
void TVnColumnTitle::SetFont(TFont* value) { FFont->Assign(value); }

void TVnColumnTitle::SetAlignment(TAlignment value) {
  // Both tests must hold to skip. Setting taLeftJustify on an unassigned title still records the
  // flag and calls Changed, though IsAlignmentStored stays false because it equals the default.
  if (FColumn->AssignedValues().Contains(cvTitleAlignment) && value == FAlignment) return;
  FAlignment = value;
  FColumn->FAssignedValues.Include(cvTitleAlignment);
  Changed();
}

void TVnColumnTitle::SetColor(TColor value) {
  if (FColumn->AssignedValues().Contains(cvTitleColor) && value == FColor) return;
  FColor = value;
  FColumn->FAssignedValues.Include(cvTitleColor);
  TVnCustomDBGrid* grid = FColumn->Grid();
  // The change goes to all columns when the column is expanded or the grid is themed and
  // transparent; otherwise only this column is reported.
  const bool all = FColumn->Expanded() || (grid && grid->IsGridThemed(false) && grid->IsThemeTransparent());
  FColumn->ColumnChanged(all);
}

void TVnColumnTitle::SetCaption(const String& value) {
  // A column that is not Stored keeps no caption of its own. The text goes to the field's display
  // label while the data link is active, and is dropped otherwise.
  if (!FColumn->Stored()) {
    TVnCustomDBGrid* grid = FColumn->Grid();
    if (grid && grid->DataLink()->Active())
      if (TField* field = FColumn->Field()) field->SetDisplayLabel(value);
    return;
  }
  if (FColumn->AssignedValues().Contains(cvTitleCaption) && value == FCaption) return;
  FCaption = value;
  FColumn->FAssignedValues.Include(cvTitleCaption);
  Changed();
}

bool TVnColumnTitle::IsAlignmentStored() {
  // A value is streamed only when it is assigned and also differs from its default; the font is
  // streamed whenever it is assigned.
  return FColumn->AssignedValues().Contains(cvTitleAlignment) && FAlignment != DefaultAlignment();
}
bool TVnColumnTitle::IsColorStored() {
  return FColumn->AssignedValues().Contains(cvTitleColor) && FColor != DefaultColor();
}
bool TVnColumnTitle::IsCaptionStored() {
  return FColumn->AssignedValues().Contains(cvTitleCaption) && FCaption != DefaultCaption();
}
bool TVnColumnTitle::IsFontStored() const { return FColumn->AssignedValues().Contains(cvTitleFont); }

// ---- Plain settings ----

void TVnColumnTitle::SetAutoFilter(bool value) {
  if (value == FAutoFilter) return;
  FAutoFilter = value;
  // Passing false reports the change for this column alone.
  FColumn->ColumnChanged(false);
}

void TVnColumnTitle::SetAutoFilters(TFilterStyles value) {
  if (value == FAutoFilters) return;
  FAutoFilters = value;
  FColumn->ColumnChanged(false);
}

void TVnColumnTitle::SwitchAutoFilters(TFilterStyles part, bool state) {
  // The part is added to the set or taken out of it. For example, {fsFilterList} with part
  // {fsFilterForm} and state true gives both styles.
  SetAutoFilters(state ? FAutoFilters + part : FAutoFilters - part);
}

void TVnColumnTitle::SetButton(bool value) {
  if (value == FButton) return;
  FButton = value;
  FColumn->ColumnChanged(false);
}

void TVnColumnTitle::SetEllipsis(bool value) {
  if (value == FEllipsis) return;
  FEllipsis = value;
  Changed();
}

void TVnColumnTitle::SetImageIndex(Integer value) {
  if (value == FImageIndex) return;
  FImageIndex = value;
  Changed();
}

void TVnColumnTitle::SetVAlignment(TVAlignment value) {
  if (value == FVAlignment) return;
  FVAlignment = value;
  Changed();
}

void TVnColumnTitle::SetWordWrap(bool value) {
  if (value == FWordWrap) return;
  FWordWrap = value;
  Changed();
}

void TVnColumnTitle::SetPopupMenu(TPopupMenu* value) {
  FPopupMenu = value;
  // The grid, not the title, registers for the menu's free notification, and only when the column
  // sits on a grid.
  if (value)
    if (TVnCustomDBGrid* grid = FColumn->Grid()) value->FreeNotification(grid);
}

void TVnColumnTitle::SetDropDownMenu(TPopupMenu* value) {
  FDropDownMenu = value;
  if (value) {
    if (TVnCustomDBGrid* grid = FColumn->Grid()) value->FreeNotification(grid);
    // A drop-down menu turns an automatic expand style into cesDropDownMenu. Clearing the menu
    // returns only that style to cesAuto and leaves other styles alone.
    if (FColumn->ExpandStyle() == cesAuto) FColumn->SetExpandStyle(cesDropDownMenu);
  } else if (FColumn->ExpandStyle() == cesDropDownMenu) {
    FColumn->SetExpandStyle(cesAuto);
  }
}

// ---- Header levels ----

String TVnColumnTitle::Header() {
  TVnCustomDBGrid* grid = FColumn->Grid();
  TVnColumn* parent = FColumn->ParentColumn();
  // The parent's levels are added only for a child column on a grid with ExpandHeader; otherwise
  // the title's own header is used.
  if (!parent || !grid || !grid->ExpandHeader()) return FHeader;
  String result = parent->Title()->Header();
  // The header is built recursively from the top ancestor down. Take a grandparent "A" with an
  // empty header and a parent "B" with an empty header: the parent gives "A", so a child with
  // header "X" gives "A|B|X".
  result = result.empty() ? parent->Title()->Caption() : result + "|" + parent->Title()->Caption();
  // A parent with no header and no caption still yields one level. Without the space, a child
  // header "X" would become "|X", and a child with no header would count 0 rows.
  if (result.empty()) result = " ";
  if (!FHeader.empty()) result += "|" + FHeader;
  return result;
}

void TVnColumnTitle::SetHeader(const String& value) {
  if (value == FHeader) return;
  FHeader = value;
  // true is passed because the header text also changes level counts and merged cells shared with
  // other columns.
  FColumn->ColumnChanged(true);
}

namespace {
// Level `index` of a "|"-separated text; empty beyond the last level.
String Level(const String& text, Integer index) {
  // Each pass skips one bar. For "A|B|X", index 1 gives "B" and index 2 gives "X", while index 3
  // finds no third bar and gives an empty string.
  size_t start = 0;
  for (Integer i = 0; i < index; ++i) {
    const size_t bar = text.find('|', start);
    if (bar == String::npos) return String();
    start = bar + 1;
  }
  const size_t end = text.find('|', start);
  return text.substr(start, end == String::npos ? String::npos : end - start);
}
}  // namespace

Integer TVnColumnTitle::HeaderRowCount() {
  const String header = Header();
  if (header.empty()) return 0;
  // The count is bars plus one, so "A|B|X" has 3 rows, and an empty header has 0.
  return 1 + static_cast<Integer>(std::count(header.begin(), header.end(), '|'));
}

String TVnColumnTitle::GetHeaderRows(Integer index) { return index < 0 ? String() : Level(Header(), index); }
String TVnColumnTitle::GetHeaderHintRows(Integer index) { return index < 0 ? String() : Level(FHeaderHint, index); }

TVnColumn* TVnColumnTitle::HeaderNeighbour(Integer index, Integer step) {
  TVnCustomDBGrid* grid = FColumn->Grid();
  if (index < 0 || index >= HeaderRowCount() || !grid) return nullptr;
  TVnDBGridColumns* columns = FColumn->GridColumns();
  TVnColumn* found = nullptr;
  // Only the nearest column in the step direction that passes the filters is taken, never a
  // farther one. Invisible columns are skipped, and so are columns under a different parent unless
  // headers are expanded.
  for (Integer i = FColumn->Index() + step; i >= 0 && i < columns->Count(); i += step) {
    TVnColumn* candidate = columns->GetColumn(i);
    if (!candidate->Visible()) continue;
    if (!grid->ExpandHeader() && candidate->ParentColumn() != FColumn->ParentColumn()) continue;
    found = candidate;
    break;
  }
  if (!found || index >= found->Title()->HeaderRowCount()) return nullptr;
  const Integer fixed = grid->FixedCols();
  // Cells never merge across the edge of the fixed columns.
  if ((FColumn->Index() < fixed) != (found->Index() < fixed)) return nullptr;
  // Every level from 0 to index must match. "A|B" and "A|C" share a cell at level 0 but not at
  // level 1.
  for (Integer level = 0; level <= index; ++level)
    if (GetHeaderRows(level) != found->Title()->GetHeaderRows(level)) return nullptr;
  return found;
}

TVnColumn* TVnColumnTitle::HeaderLeft(Integer index) { return HeaderNeighbour(index, -1); }
TVnColumn* TVnColumnTitle::HeaderRight(Integer index) { return HeaderNeighbour(index, 1); }

// ---- Sort markers ----

void TVnColumnTitle::SetMarker(TMarker value) {
  TVnCustomDBGrid* grid = FColumn->Grid();
  // Nothing happens without a grid, so FMarker keeps its old value then.
  if (value == FMarker || !grid) return;
  grid->BeginOrderUpdate();
  // The guard pairs EndOrderUpdate with the BeginOrderUpdate above on every return of the method.
  auto end = Finally([grid] { grid->EndOrderUpdate(); });
  const TVnDBGridOptions options = grid->Options();
  // In ascend-only mode a descending request becomes ascending.
  if (options.Contains(dgMarkerAscendOnly) && value == tmDescend) value = tmAscend;
  TVnDBGridColumns* columns = FColumn->GridColumns();
  // With auto-switch, setting a marker clears every other marker first, leaving one sort column.
  if (value != tmNone && options.Contains(dgMarkerAutoSwitch)) {
    FMarker = tmNone;
    columns->RemoveMarkers();
  }
  const bool ordered = columns->OrderIndexOf(FColumn) >= 0;
  if (value != tmNone && !ordered) {
    // A newly marked column joins at the end of the order list; a column leaving the order is
    // taken out.
    columns->OrderList().push_back(FColumn);
  } else if (value == tmNone && ordered) {
    columns->OrderRemove(FColumn);
    if (!options.Contains(dgMarkerAutoSwitch)) columns->UpdateMarkers();
  }
  FMarker = value;
  if (value == tmNone)
    SetMarkerIndex(-1);
  else
    SetMarkerIndex((FMarkerIndex < 0 ? 0 : FMarkerIndex & ~1) + (value == tmDescend ? 1 : 0));
  Changed();
}

void TVnColumnTitle::SetMarkerIndex(Integer value) {
  TVnCustomDBGrid* grid = FColumn->Grid();
  if (value == FMarkerIndex || !grid) return;
  grid->BeginOrderUpdate();
  auto end = Finally([grid] { grid->EndOrderUpdate(); });
  const TVnDBGridOptions options = grid->Options();
  // Ascend-only clears the direction bit, so 5 becomes 4.
  if (options.Contains(dgMarkerAscendOnly) && value >= 0) value &= ~1;
  TVnDBGridColumns* columns = FColumn->GridColumns();
  const bool ordered = columns->OrderIndexOf(FColumn) >= 0;
  if (value >= 0 && !ordered) {
    columns->OrderList().push_back(FColumn);
  } else if (value < 0 && ordered) {
    columns->OrderRemove(FColumn);
    if (!options.Contains(dgMarkerAutoSwitch)) columns->UpdateMarkers();
  }
  if (value >= 0) {
    // Auto-switch keeps only the direction bit, 0 or 1. Auto-toggle derives the index from the
    // list position: a column third in the list (position 2) that is descending gets 2*2+1+2 = 7.
    // With neither option the value stays as given.
    if (options.Contains(dgMarkerAutoSwitch))
      value &= 1;
    else if (options.Contains(dgMarkerAutoToggle))
      value = 2 * columns->OrderIndexOf(FColumn) + (value & 1) + 2;
  }
  FMarkerIndex = value;
  // The direction is read back from the index: negative means no marker, odd means descending,
  // even means ascending.
  FMarker = value < 0 ? tmNone : (value & 1) ? tmDescend : tmAscend;
  Changed();
}

// A marker index of 7 gives 3, and -1 stays -1. With auto-toggle this is the list position plus
// one, which SetOrderIndex undoes with value - 1.
Integer TVnColumnTitle::OrderIndex() const { return FMarkerIndex < 0 ? FMarkerIndex : FMarkerIndex / 2; }

void TVnColumnTitle::SetOrderIndex(Integer value) {
  TVnCustomDBGrid* grid = FColumn->Grid();
  if (value == OrderIndex() || !grid) return;
  grid->BeginOrderUpdate();
  auto end = Finally([grid] { grid->EndOrderUpdate(); });
  const TVnDBGridOptions options = grid->Options();
  TVnDBGridColumns* columns = FColumn->GridColumns();
  if (value < 0) {
    SetMarkerIndex(value);
  } else if (options.Contains(dgMarkerAutoToggle) && !options.Contains(dgMarkerAutoSwitch)) {
    auto& order = columns->OrderList();
    const Integer target = std::max(value - 1, 0);
    // A column already at its slot returns before Changed is called.
    if (columns->OrderIndexOf(FColumn) == target) return;
    columns->OrderRemove(FColumn);
    order.insert(order.begin() + std::min<Integer>(target, static_cast<Integer>(order.size())), FColumn);
    columns->UpdateMarkers();
  } else {
    // For example, order index 3 on a descending title gives marker index 7.
    SetMarkerIndex(2 * value + (FMarker == tmDescend ? 1 : 0));
  }
  Changed();
}

void TVnColumnTitle::ToggleMarker(bool newOrder) {
  TVnCustomDBGrid* grid = FColumn->Grid();
  if (!grid) return;
  grid->BeginOrderUpdate();
  auto end = Finally([grid] { grid->EndOrderUpdate(); });
  const TVnDBGridOptions options = grid->Options();
  TVnDBGridColumns* columns = FColumn->GridColumns();
  bool descendNext = false;
  if (newOrder || options.Contains(dgMarkerAutoSwitch)) {
    // The click after an ascending marker goes on to descending unless ascend-only is set.
    descendNext = FMarker == tmAscend && !options.Contains(dgMarkerAscendOnly);
    const Integer position = columns->OrderIndexOf(FColumn);
    columns->RemoveMarkers();
    // With clearing allowed under auto-switch, a click on the column that led the order, when it
    // is not moving on to descending, leaves all markers removed. The cycle is none, ascending,
    // descending, none.
    if (grid->OptionsExt().Contains(dgMarkerClearAllowed) && options.Contains(dgMarkerAutoSwitch) && !descendNext &&
        position == 0)
      return;
  }
  // A column without a field name never gets a marker, even though markers may have been removed
  // above.
  if (FColumn->FieldName().empty()) return;
  const Integer position = columns->OrderIndexOf(FColumn);
  const Integer count = static_cast<Integer>(columns->OrderList().size());
  if (position >= 0) {
    // Ascending becomes descending. The last column of the order is dropped, unless it is the only
    // one and clearing is not allowed. Otherwise the marker returns to ascending.
    if (FMarker == tmAscend && !options.Contains(dgMarkerAscendOnly))
      SetMarker(tmDescend);
    else if (position == count - 1 && (position > 0 || grid->OptionsExt().Contains(dgMarkerClearAllowed)))
      SetMarker(tmNone);
    else
      SetMarker(tmAscend);
  } else if (count < 9) {
    SetMarkerIndex(2 * count + (descendNext ? 1 : 0) + 2);
  }
}

// ---- Restoring and copying ----

void TVnColumnTitle::RestoreDefaults() {
  // The change reaches all columns only when an assigned font is being dropped.
  const bool hadFont = FColumn->AssignedValues().Contains(cvTitleFont);
  FColumn->FAssignedValues -= TVnColumnValues{cvTitleColor, cvTitleCaption, cvTitleAlignment, cvTitleFont};
  FCaption.clear();
  // The flags are removed first, so the default font is copied in here.
  RefreshDefaultFont();
  FButton = FEllipsis = true;
  FMarker = tmNone;
  FHeader.clear();
  FWordWrap = true;
  FVAlignment = tvCenter;
  FHint.clear();
  FHeaderHint.clear();
  FImageIndex = -1;
  // SetMarkerIndex takes the column out of the order list. It returns early without a grid, so the
  // field is also set directly below.
  SetMarkerIndex(-1);
  FMarkerIndex = -1;
  FAutoToggle = FAutoFilter = true;
  FAutoFilters = TFilterStyles{fsFilterList, fsFilterForm};
  FPopupMenu = nullptr;
  FColumn->ColumnChanged(hadFont);
}

void TVnColumnTitle::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TVnColumnTitle*>(source);
  if (!other) {
    inherited::Assign(source);
    return;
  }
  // Only values assigned on the source column are copied, so the source's defaults stay defaults
  // here.
  const TVnColumnValues values = other->FColumn->AssignedValues();
  if (values.Contains(cvTitleAlignment)) SetAlignment(other->Alignment());
  if (values.Contains(cvTitleColor)) SetColor(other->Color());
  if (values.Contains(cvTitleCaption)) SetCaption(other->Caption());
  if (values.Contains(cvTitleFont)) SetFont(other->Font());
  SetButton(other->FButton);
  SetEllipsis(other->FEllipsis);
  SetMarker(other->FMarker);
  // The own header text: the one built from the parent columns would repeat their levels.
  SetHeader(other->FHeader);
  SetWordWrap(other->FWordWrap);
  SetVAlignment(other->FVAlignment);
  FHint = other->FHint;
  FHeaderHint = other->FHeaderHint;
  SetImageIndex(other->FImageIndex);
  // The marker index is copied after the marker, so its slot and direction win over what SetMarker
  // derived.
  SetMarkerIndex(other->FMarkerIndex);
  FAutoToggle = other->FAutoToggle;
  SetAutoFilter(other->FAutoFilter);
  SetAutoFilters(other->FAutoFilters);
  SetPopupMenu(other->FPopupMenu);
  SetDropDownMenu(other->FDropDownMenu);
}

// ---- Print settings ----

TPersistent* TVnColumnReport::GetOwner() { return FColumn; }

void TVnColumnReport::RestoreDefaults() {
  // These are the same values the fields are initialised with.
  FVisible = true;
  FTotalType = ttNone;
  FTotalText.clear();
  FTotalMask.clear();
  FAutoHeight = false;
  FDialogOptions = TDialogOptions{doShowColumn, doItemEnabled};
}

void TVnColumnReport::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TVnColumnReport*>(source);
  if (!other) {
    inherited::Assign(source);
    return;
  }
  // A plain field copy that sends no change notification.
  FVisible = other->FVisible;
  FTotalType = other->FTotalType;
  FTotalText = other->FTotalText;
  FTotalMask = other->FTotalMask;
  FAutoHeight = other->FAutoHeight;
  FDialogOptions = other->FDialogOptions;
}

// The column must be showing and also be marked for printing.
bool TVnColumnReport::IsPrinted() { return FColumn->Showing() && FVisible; }

}  // namespace VnDBGrids
