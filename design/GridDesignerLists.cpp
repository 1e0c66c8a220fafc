/*
 * Turns the page rows into bound property items and builds the tree of property lists over the
 * grid designer window. The root list creates one list per grid page, then the Columns list, each
 * from the class registered under the page's list class name and each given its page's sheet. The
 * Columns list in turn creates one list per column page for the column it edits. Every page list's
 * InitPropList calls BindPageRows, which walks that page's rows, looks up each row's control on
 * the designer form by its generated name and class, and adds the item for the row's kind. Any
 * lookup that misses throws, so a form whose controls do not match the rows fails while the lists
 * are being built.
 */
#include "design/GridDesignerLists.h"

#include "design/GridDesigner.h"
#include "design/GridDesignerPageLists.h"

#include "base/VktGraphThemes.h"
#include "grid/control/DBGrid.h"
#include "grid/model/Columns.h"
#include "grid/model/ColumnTotals.h"
#include "grid/model/GridGradient.h"
#include "grid/model/GridSearch.h"
#include "grid/model/GridTotals.h"
#include "platform/gfx/Colors.h"
#include "platform/rtl/FormFiles.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ColorBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/ui/Forms.h"

using namespace vcl;

namespace IDEDesigner {
using namespace IDEPropList;

namespace {

// The form's component of that name and class; a form that lacks it is damaged.
template <class T>
T* Control(TPropList* list, const std::string& name) {
  // FindComponent matches by name only; the dynamic_cast then treats a component with the right
  // name but another class as missing, so it also throws.
  auto* control = dynamic_cast<T*>(list->Designer()->FindComponent(name));
  if (!control) throw EComponentError("The designer form has no " + String(T::StaticClass()->ClassName()) + " " + name);
  return control;
}

// The class whose properties a page's paths name.
TClass PageInstanceClass(TDesignerPage page) {
  // This test must come before the >= test. pgColumnTotal lies after pgColumn in the enum, so
  // otherwise it would get TVnColumn. Every other page from pgColumn on maps to TVnColumn, and
  // every page before it, Columns included, maps to the grid.
  if (page == pgColumnTotal) return VnDBGrids::TVnColumnTotalValue::StaticClass();
  if (page >= pgColumn) return TVnColumn::StaticClass();
  return TVnDBGrid::StaticClass();
}

// The ordinal of a set element of the property at path (below cls).
Integer ElementIndex(TClass cls, const String& path, const String& element) {
  // Walks the dotted path one segment at a time. Each segment but the last must be a property of
  // class type, and that class becomes the scope for the next segment. The last segment must be a
  // set property whose element type knows the element's name. Any other outcome (unknown segment,
  // non-class segment, non-set property, unknown element) ends in the exception below.
  size_t start = 0;
  for (;;) {
    const size_t dot = path.find('.', start);
    // The substring length is the rest of the path when no dot remains. For "Ab.Cd", the dot is at
    // 2, so the first segment is "Ab" (length 2). Start then becomes 3, no dot is found, and the
    // segment is "Cd".
    PPropInfo prop = GetPropInfo(cls, path.substr(start, dot == String::npos ? String::npos : dot - start));
    if (!prop) break;
    if (dot == String::npos) {
      if (prop->Kind() == tkSet && prop->PropType()->CompType) {
        // A name the element type does not know gives a negative value, which falls through to the
        // throw.
        const Integer index = GetEnumValue(prop->PropType()->CompType, element);
        if (index >= 0) return index;
      }
      break;
    }
    cls = prop->PropType()->ClassType;
    if (!cls) break;
    start = dot + 1;
  }
  throw EPropertyError("No set element " + element + " in " + path);
}

// A colour argument: a colour name, or a default the grid answers.
TColor RowColor(TPropList* list, const String& text) {
  // A text beginning with "cl" is parsed as a colour name. Any other text must exactly match one
  // of the grid's default-colour getters below. When the list's instance is not a grid, every such
  // name yields clDefault.
  if (text.rfind("cl", 0) == 0) return StringToColor(text);
  auto* grid = dynamic_cast<TVnDBGrid*>(list->Instance());
  if (!grid) return clDefault;
  if (text == "Totals.DefaultSelectedColor") return grid->Totals()->DefaultSelectedColor();
  if (text == "Gradient.DefaultHotColor") return grid->Gradient()->DefaultHotColor();
  if (text == "Search.DefaultColor") return grid->Search()->DefaultColor();
  if (text == "Search.DefaultPanelColor") return grid->Search()->DefaultPanelColor();
  if (text == "DefaultHighlightText") return grid->DefaultHighlightText();
  if (text == "DefaultDataLineColor") return grid->DefaultDataLineColor();
  if (text == "DefaultSelectCellColor") return grid->DefaultSelectCellColor();
  if (text == "DefaultSelectRowColor") return grid->DefaultSelectRowColor();
  if (text == "DefaultSelectionColor") return grid->DefaultSelectionColor();
  if (text == "DefaultStripeColor") return grid->DefaultStripeColor();
  if (text == "DefaultEditorColor") return grid->DefaultEditorColor();
  // A name matching none of the getters trips the assertion and otherwise falls back to clDefault.
  VCL_ASSERT(false && "a colour argument without a source");
  return clDefault;
}

// The initial state of the design page's style check boxes.
bool CustomStyleActive() { return VktGraph::StylesEnabled(nullptr); }
// Gives false when the list's instance is not a grid; the style is asked with an empty argument.
bool SystemStyleActive(TPropList* list) {
  auto* grid = dynamic_cast<TVnDBGrid*>(list->Instance());
  return grid && grid->IsSystemStyle({});
}

}  // namespace

// Items are added in row order, so a page list's item order is its rows' order. The typed casts
// are null for lists of other kinds; only the grid-layer row kinds need them, and need() throws
// when the cast failed. group() looks up group boxes by caption on this page's sheet. rkUnbound
// and rkNotice rows add nothing.
void BindPageRows(TPropList* list, TDesignerPage page) {
  const TClass cls = PageInstanceClass(page);
  auto* gridList = dynamic_cast<IDEPropList::TVnDBGridPropList*>(list);
  auto* columnList = dynamic_cast<IDEPropList::TVnColumnPropList*>(list);
  auto* totalList = dynamic_cast<IDEPropList::TVnColumnTotalPropList*>(list);
  auto* collectionList = dynamic_cast<TCollectionPropList*>(list);
  auto need = [](auto* typed) {
    if (!typed) throw EInvalidOperation("A page row of a kind its list does not add");
    return typed;
  };
  auto group = [&](const char* caption) { return Control<TGroupBox>(list, GroupBoxName(page, caption)); };
  for (const TPageRow* row : PageRows(page)) {
    const String path = row->Path;
    const std::string name = RowControlName(*row);
    switch (row->Kind) {
      case rkNone: list->AddNoneProp(path, Control<TGroupBox>(list, name)); break;
      case rkValue: list->AddValueProp(path, Control<TEdit>(list, name), row->Min, row->Max); break;
      case rkFontSize: list->AddFontSizeProp(path, Control<TEdit>(list, name)); break;
      case rkBool: list->AddBoolProp(path, Control<TCheckBox>(list, name), row->Inverted); break;
      case rkGray: list->AddGrayProp(path, Control<TCheckBox>(list, name), row->Inverted); break;
      case rkElem:
        // The element's ordinal is resolved against the page's instance class, so a column page's
        // path is looked up on TVnColumn rather than the grid.
        list->AddElemProp(path, Control<TCheckBox>(list, name), ElementIndex(cls, path, row->Element), row->Inverted);
        break;
      case rkEnum: list->AddEnumProp(path, Control<TComboBox>(list, name)); break;
      case rkCurs: list->AddCursProp(path, Control<TComboBox>(list, name)); break;
      case rkLink: list->AddLinkProp(path, Control<TComboBox>(list, name)); break;
      case rkFontName: list->AddPropItem(TDesignerFontNamePropItem::Create(path, Control<TComboBox>(list, name))); break;
      case rkFieldName: list->AddFieldNameProp(path, Control<TComboBox>(list, name)); break;
      case rkFontColor: list->AddFontColorProp(path, Control<TColorBox>(list, name)); break;
      case rkBackColor: list->AddBackColorProp(path, Control<TColorBox>(list, name)); break;
      case rkColor:
        // Both colour arguments go through RowColor, so a row can give either a colour name or one
        // of the grid's default-colour names.
        list->AddColorProp(path, Control<TColorBox>(list, name), RowColor(list, row->Color1), RowColor(list, row->Color2));
        break;
      case rkText: list->AddTextProp(path, Control<TEdit>(list, name)); break;
      case rkChar: list->AddCharProp(path, Control<TEdit>(list, name)); break;
      case rkMemo: list->AddMemoProp(path, Control<TMemo>(list, name)); break;
      case rkSwitch: {
        bool checked = row->Checked;
        // For the Styles switch, the row's stored Checked value is replaced by the current style
        // state: it is checked when either the custom or the system style is active.
        if (path == "Styles") {
          // The style elements are shown first wherever a style decides the looks; the switched
          // group's caption gets the blanks its check box covers.
          checked = CustomStyleActive() || SystemStyleActive(list);
          TGroupBox* second = group(row->Group2);
          // The caption is padded only when it does not already begin with six blanks.
          if (second->Caption().rfind("      ", 0) != 0) second->SetCaption("     " + second->Caption());
        }
        list->AddSwitchProp(path, Control<TCheckBox>(list, name), group(row->Group1), group(row->Group2), checked,
                            row->Hint);
        break;
      }
      case rkSelect: {
        // The CustomStyle row takes the theme state; every other select row takes the grid's
        // system-style state.
        const bool checked = path == "CustomStyle" ? CustomStyleActive() : SystemStyleActive(list);
        list->AddSelectProp(path, Control<TCheckBox>(list, name), checked, row->Hint);
        break;
      }
      case rkTotalName:
        // This row binds two controls: its own combo box and the single caption-less check box
        // named by TotalNameCheckBoxName. It also binds three group boxes. The row's path is not
        // passed.
        need(totalList)->AddVnColumnTotalNameProp(Control<TComboBox>(list, name),
                                                  Control<TCheckBox>(list, TotalNameCheckBoxName()),
                                                  group(row->Group1), group(row->Group2), group(row->Group3));
        break;
      case rkVnColumnFieldName: need(columnList)->AddVnColumnFieldNameProp(path, Control<TComboBox>(list, name)); break;
      case rkVnColumnFormat: need(columnList)->AddVnColumnFormatProp(path, Control<TComboBox>(list, name)); break;
      case rkVnColumnLookupFieldName:
        need(columnList)->AddVnColumnLookupFieldNameProp(path, Control<TComboBox>(list, name));
        break;
      case rkVnColumnTitleColor: need(columnList)->AddVnColumnTitleColorProp(path, Control<TColorBox>(list, name)); break;
      case rkVnColumnTitleImageIndex:
        need(columnList)->AddVnColumnTitleImageIndexProp(path, Control<TComboBox>(list, name));
        break;
      case rkVnColumnTotalColor: need(totalList)->AddVnColumnTotalColorProp(path, Control<TColorBox>(list, name)); break;
      case rkVnColumnTotalFieldName:
        need(totalList)->AddVnColumnTotalFieldNameProp(path, Control<TComboBox>(list, name));
        break;
      case rkVnColumnTotalFormat: need(totalList)->AddVnColumnTotalFormatProp(path, Control<TComboBox>(list, name)); break;
      case rkVnColumnTotalImageIndex:
        need(totalList)->AddVnColumnTotalImageIndexProp(path, Control<TComboBox>(list, name));
        break;
      case rkVnDBGridFixedColor: need(gridList)->AddVnDBGridFixedColorProp(path, Control<TColorBox>(list, name)); break;
      case rkVnDBGridImageIndex: need(gridList)->AddVnDBGridImageIndexProp(path, Control<TComboBox>(list, name)); break;
      case rkCollection: need(collectionList)->AddCollectionProp(path, Control<TComboBox>(list, name)); break;
      // Hidden check boxes and labels: the root hides the unbound check boxes, and labels take no
      // item.
      case rkUnbound:
      case rkNotice:
        break;
    }
  }
}

// ---- Font names ------------------------------------------------------------------------------------

void TDesignerFontNamePropItem::InitEditControl() {
  // The first load fills the combo box through the inherited font-name setup and sets FListed.
  // Later loads, while the combo still holds items, run only TPropItem's setup and skip refilling
  // the font list. If the items were cleared, the full inherited setup runs again.
  if (FListed && EditControl()->Items()->Count() > 0) {
    // The list is there: only what every item prepares (hints, read-only state).
    TPropItem::InitEditControl();
    return;
  }
  inherited::InitEditControl();
  FListed = true;
}

Integer TDesignerFontNamePropItem::GetDropDownWidth() {
  // Every font chooser of the pages has the same font and width.
  static Integer widest = -1;
  if (widest < 0) widest = inherited::GetDropDownWidth();
  return widest;
}

// ---- The framework's lists over the designer window -------------------------------------------------

TVnDBGridPropList::TVnDBGridPropList(TVnDBGridDesigner* designer, TVnDBGrid* instance)
    : IDEPropList::TVnDBGridPropList(designer, instance) {}

// Like the constructor above, these only narrow the designer argument to the grid designer window.
// The page classes inherit them through using-declarations.
TVnColumnPropList::TVnColumnPropList(TVnDBGridDesigner* designer, TVnColumn* instance)
    : IDEPropList::TVnColumnPropList(designer, instance) {}

TVnColumnTotalPropList::TVnColumnTotalPropList(TVnDBGridDesigner* designer, TVnColumn* instance)
    : IDEPropList::TVnColumnTotalPropList(designer, instance) {}

TVnDBGridColumnsPropList::TVnDBGridColumnsPropList(TVnDBGridDesigner* designer, TVnDBGrid* instance,
                                                   TVnColumn* collItem)
    : IDEPropList::TVnDBGridColumnsPropList(designer, instance, collItem) {}

// Only the assertion guards the cast; past it, a list on another window would return null.
TVnDBGridDesigner* GridDesignerOf(const TPropList* list) {
  auto* window = dynamic_cast<TVnDBGridDesigner*>(list->Designer());
  VCL_ASSERT(window && "a grid designer list on another window");
  return window;
}

// ---- The root ---------------------------------------------------------------------------------------

void TPageControlPropList::InitPropList() {
  // Check boxes of the form that no list binds stay hidden, whatever Enable All says.
  for (const TPageRow& row : DesignerPageRows())
    if (row.Kind == rkUnbound) Control<TCheckBox>(this, RowControlName(row))->SetVisible(false);
  // All fifteen grid pages (pgLayout through pgLinks) are created first, in enum order, then the
  // Columns list. Each gets the whole grid as its instance.
  TVnDBGridDesigner* window = GridDesignerOf(this);
  TVnDBGrid* grid = Instance();
  for (int p = 0; p < GridPageCount; ++p) {
    const auto page = static_cast<TDesignerPage>(p);
    // The class is looked up by name at run time, so a registered descendant with the same name is
    // created in place of the built-in class.
    auto* list = FindClass(PageListClassName(page))->Create<TVnDBGridPropList>(window, grid);
    AddPropList(list, Control<TWinControl>(this, PageSheetName(page)));
  }
  // No column is passed when the tree is built, so the Columns list starts without a collection
  // item.
  auto* columns = FindClass(PageListClassName(pgColumns))->Create<TVnDBGridColumnsPropList>(window, grid, nullptr);
  AddPropList(columns, Control<TWinControl>(this, PageSheetName(pgColumns)));
}

// ---- Grid pages -----------------------------------------------------------------------------------

void TGridPagePropList::InitPropList() { BindPageRows(this, Page()); }

// ---- The Columns page -----------------------------------------------------------------------------

void TColumnsPropList::InitPropList() {
  // The Columns page's own rows are bound first. Then one list is made per column page, pgColumn
  // through pgColumnLinks, nine in all, each for the column CollItem() returns at this moment.
  BindPageRows(this, pgColumns);
  TVnDBGridDesigner* window = GridDesignerOf(this);
  for (int p = pgColumn; p < DesignerPageCount; ++p) {
    const auto page = static_cast<TDesignerPage>(p);
    const TClass cls = FindClass(PageListClassName(page));
    // The static_cast gives both arms of the conditional one pointer type. Only the Total page is
    // built through the total list's constructor.
    TPropList* list = page == pgColumnTotal
                          ? static_cast<TPropList*>(cls->Create<TVnColumnTotalPropList>(window, CollItem()))
                          : cls->Create<TVnColumnPropList>(window, CollItem());
    AddPropList(list, Control<TWinControl>(this, PageSheetName(page)));
  }
}

void TColumnsPropList::UpdateVisible() {
  TVnDBGrid* grid = Instance();
  // Default columns are shown too, as the columns editor lists them: hiding them would leave a
  // grid over an open dataset without a way to set a column here; what is set on one is kept,
  // since the change first makes the columns customized.
  SetListVisible(grid && (grid->Columns()->State() == VnDBGrids::csCustomized || grid->Columns()->Count() > 0));
}

// ---- Column pages ---------------------------------------------------------------------------------

void TColumnPagePropList::InitPropList() { BindPageRows(this, Page()); }

// Without a list owner, only this list is loaded. The Total sheet's list is loaded before this
// list's own items.
void TColumnLinksPropList::LoadPropList() {
  if (ListOwner()) {
    auto* totalSheet = Control<TTabSheet>(this, PageSheetName(pgColumnTotal));
    ListOwner()->LoadList(totalSheet);
    // Loading showed the Total sheet; only its page control shows a sheet that is not active.
    if (totalSheet->PageControl() && totalSheet->PageControl()->ActivePage() != totalSheet)
      totalSheet->SetVisible(false);
  }
  // This page's own items load after the Total list.
  inherited::LoadPropList();
}

// Binds the pgColumnTotal rows directly, since this class does not derive from TColumnPagePropList
// and has no Page().
void TColumnTotalPropList::InitPropList() { BindPageRows(this, pgColumnTotal); }

void TColumnTotalPropList::UpdateVisible() {
  // The inherited visibility is set first, so this only overrides the ten result items.
  inherited::UpdateVisible();
  static const char* const resultPaths[] = {"TotalResult", "CalcValue", "CalcApply", "NullValue", "Caption",
                                            "TotalRecNo", "Format", "FormatAsFloat", "PopupMenu", "ImageIndex"};
  // Every item is compared by property name with each of the ten paths. An item whose name matches
  // is shown unless the chosen total is "TotalFields".
  const bool visible = TotalName() != "TotalFields";
  for (Integer i = 0; i < ItemCount(); ++i)
    for (const char* path : resultPaths)
      if (Items(i)->PropName() == path) Items(i)->SetVisible(visible);
}

// ---- Registration ------------------------------------------------------------------------------------

std::vector<TClass> PageListClasses() {
  // The root comes first, then the grid pages, Columns, and the column pages, in the same order as
  // the TDesignerPage enum: twenty-six classes in all.
  return {TPageControlPropList::StaticClass(),  TLayoutPropList::StaticClass(),
          TSpacesPropList::StaticClass(),       TSettingsPropList::StaticClass(),
          TToolMenuPropList::StaticClass(),     TDesignPropList::StaticClass(),
          TColorsPropList::StaticClass(),       TFontsPropList::StaticClass(),
          TControl1PropList::StaticClass(),     TControl2PropList::StaticClass(),
          TFilterPropList::StaticClass(),       TSearchPropList::StaticClass(),
          TTotalsPropList::StaticClass(),       TScrollBarsPropList::StaticClass(),
          THintsPropList::StaticClass(),        TLinksPropList::StaticClass(),
          TColumnsPropList::StaticClass(),      TColumnPropList::StaticClass(),
          TColumnTitlePropList::StaticClass(),  TColumnTotalPropList::StaticClass(),
          TColumnControlPropList::StaticClass(), TColumnEditorPropList::StaticClass(),
          TColumnFilterPropList::StaticClass(), TColumnPickListPropList::StaticClass(),
          TColumnLookupPropList::StaticClass(), TColumnLinksPropList::StaticClass()};
}

}  // namespace IDEDesigner
