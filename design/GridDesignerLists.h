// Unit IDEDesigner: the tree of property lists behind the grid designer window. The root binds
// the outer page control; under it one list per grid page and the Columns page's collection
// list, which holds one list per column page. Every page list adds its items by walking its
// page's rows (GridDesignerPages.h) and binds the stored form's controls of the same names.
#pragma once
#include "design/GridDesignerPages.h"
#include "design/GridPropLists.h"

namespace IDEDesigner {

class TVnDBGridDesigner;

// The root: the grid pages and the Columns page, each with its sheet as list control.
class TPageControlPropList : public TVnDBGridPropList {
  VCL_CLASS(TPageControlPropList, TVnDBGridPropList)
 public:
  using TVnDBGridPropList::TVnDBGridPropList;
  void InitPropList() override;
};

// One grid page.
class TGridPagePropList : public TVnDBGridPropList {
  VCL_CLASS(TGridPagePropList, TVnDBGridPropList)
 public:
  TGridPagePropList(TCustomForm* designer, TVnDBGrid* instance, TDesignerPage page)
      : TVnDBGridPropList(designer, instance), FPage(page) {}
  TDesignerPage Page() const { return FPage; }
  void InitPropList() override;
  void UpdateEnabled() override;

 private:
  TDesignerPage FPage;
};

// The Columns page: the column chooser and the column pages, shown for customized columns only.
class TColumnsPropList : public TVnDBGridColumnsPropList {
  VCL_CLASS(TColumnsPropList, TVnDBGridColumnsPropList)
 public:
  using TVnDBGridColumnsPropList::TVnDBGridColumnsPropList;
  void InitPropList() override;
  void UpdateVisible() override;
};

// One column page other than Total.
class TColumnPagePropList : public TVnColumnPropList {
  VCL_CLASS(TColumnPagePropList, TVnColumnPropList)
 public:
  TColumnPagePropList(TCustomForm* designer, TVnColumn* instance, TDesignerPage page)
      : TVnColumnPropList(designer, instance), FPage(page) {}
  TDesignerPage Page() const { return FPage; }
  void InitPropList() override;
  void UpdateEnabled() override;
  // The Links page first loads the Total page's list: two of its controls sit here.
  void LoadPropList() override;

 private:
  TDesignerPage FPage;
};

// The Total column page.
class TColumnTotalPagePropList : public TVnColumnTotalPropList {
  VCL_CLASS(TColumnTotalPagePropList, TVnColumnTotalPropList)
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
  Integer GetDropDownWidth() override;

 private:
  bool FListed = false;
};

// Adds the items of a page's rows to the list, binding the designer form's controls by name.
void BindPageRows(TPropList* list, TDesignerPage page);

}  // namespace IDEDesigner
