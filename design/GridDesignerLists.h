// Unit IDEDesigner: the tree of property lists behind the grid designer window. The root binds
// the outer page control; under it one list per grid page and the Columns page's collection
// list, which holds one list per column page. Every page list adds its items by walking its
// page's rows (GridDesignerPages.h) and binds the stored form's controls of the same names. The
// page lists themselves, one class per page, are in GridDesignerPageLists.h.
#pragma once
#include <tuple>
#include <vector>

#include "design/GridDesignerPages.h"
#include "design/GridPropLists.h"

namespace IDEDesigner {
using IDEPropList::TFontNamePropItem;
using IDEPropList::TPropList;
using VnDBGrids::TVnColumn;
using VnDBGrids::TVnDBGrid;

class TVnDBGridDesigner;

// ---- The framework's lists over the grid designer window ----------------------------------------
// The same lists with the designer typed as the grid designer window; the page lists derive from
// these and are made through their constructors (a class reference creates any page by name).

class TVnDBGridPropList : public IDEPropList::TVnDBGridPropList {
  VCL_CLASS(TVnDBGridPropList, IDEPropList::TVnDBGridPropList)
 public:
  using TCtorArgs = std::tuple<TVnDBGridDesigner*, TVnDBGrid*>;
  TVnDBGridPropList(TVnDBGridDesigner* designer, TVnDBGrid* instance);
};

class TVnColumnPropList : public IDEPropList::TVnColumnPropList {
  VCL_CLASS(TVnColumnPropList, IDEPropList::TVnColumnPropList)
 public:
  using TCtorArgs = std::tuple<TVnDBGridDesigner*, TVnColumn*>;
  TVnColumnPropList(TVnDBGridDesigner* designer, TVnColumn* instance);
};

class TVnColumnTotalPropList : public IDEPropList::TVnColumnTotalPropList {
  VCL_CLASS(TVnColumnTotalPropList, IDEPropList::TVnColumnTotalPropList)
 public:
  using TCtorArgs = std::tuple<TVnDBGridDesigner*, TVnColumn*>;
  TVnColumnTotalPropList(TVnDBGridDesigner* designer, TVnColumn* instance);
};

class TVnDBGridColumnsPropList : public IDEPropList::TVnDBGridColumnsPropList {
  VCL_CLASS(TVnDBGridColumnsPropList, IDEPropList::TVnDBGridColumnsPropList)
 public:
  using TCtorArgs = std::tuple<TVnDBGridDesigner*, TVnDBGrid*, TVnColumn*>;
  TVnDBGridColumnsPropList(TVnDBGridDesigner* designer, TVnDBGrid* instance, TVnColumn* collItem);
};

// The grid designer window a list of its tree belongs to.
TVnDBGridDesigner* GridDesignerOf(const TPropList* list);

// ---- The tree -------------------------------------------------------------------------------------

// The root: the grid pages and the Columns page, each with its sheet as list control. Every page
// list is made from the class registered under its name (PageListClassName), so a registered
// descendant of the same name takes a page over.
class TPageControlPropList : public TVnDBGridPropList {
  VCL_CLASS(TPageControlPropList, TVnDBGridPropList)
 public:
  using TVnDBGridPropList::TVnDBGridPropList;
  void InitPropList() override;
};

// What every grid page does: binds the controls of its page's rows and applies its page's rules.
class TGridPagePropList : public TVnDBGridPropList {
  VCL_CLASS(TGridPagePropList, TVnDBGridPropList)
 public:
  using TVnDBGridPropList::TVnDBGridPropList;
  virtual TDesignerPage Page() const = 0;
  void InitPropList() override;
  void UpdateEnabled() override;
};

// The Columns page: the column chooser and the column pages, shown whenever the grid has columns,
// its default ones too (as the columns editor lists them): a change made there to a default
// column first makes the grid's columns customized, so that the form file keeps it.
class TColumnsPropList : public TVnDBGridColumnsPropList {
  VCL_CLASS(TColumnsPropList, TVnDBGridColumnsPropList)
 public:
  using TVnDBGridColumnsPropList::TVnDBGridColumnsPropList;
  void InitPropList() override;
  void UpdateVisible() override;
};

// What every column page but Total does, as TGridPagePropList for the chosen column.
class TColumnPagePropList : public TVnColumnPropList {
  VCL_CLASS(TColumnPagePropList, TVnColumnPropList)
 public:
  using TVnColumnPropList::TVnColumnPropList;
  virtual TDesignerPage Page() const = 0;
  void InitPropList() override;
  void UpdateEnabled() override;
};

// The Total column page.
class TColumnTotalPropList : public TVnColumnTotalPropList {
  VCL_CLASS(TColumnTotalPropList, TVnColumnTotalPropList)
 public:
  using TVnColumnTotalPropList::TVnColumnTotalPropList;
  void InitPropList() override;
  void UpdateEnabled() override;
  // The result items are hidden (and so not loaded) while the fields total is chosen.
  void UpdateVisible() override;
};

// The font name chooser of the designer's pages. The platform's font list may hold thousands of
// families: it goes into the combo box on the first load only, and the widest name is measured
// once per session.
class TDesignerFontNamePropItem : public TFontNamePropItem {
  VCL_CLASS(TDesignerFontNamePropItem, TFontNamePropItem)
 public:
  using TFontNamePropItem::TFontNamePropItem;
  void InitEditControl() override;
  vcl::Integer GetDropDownWidth() override;

 private:
  bool FListed = false;
};

// Adds the items of a page's rows to the list, binding the designer form's controls by name.
void BindPageRows(TPropList* list, TDesignerPage page);

// The classes of the page lists and of the root, as they are registered.
std::vector<vcl::TClass> PageListClasses();

}  // namespace IDEDesigner
