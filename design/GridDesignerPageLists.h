// Unit IDEDesigner: the grid designer's page lists, one class for each page under the name the
// page's sheet is bound to (FindClass finds them; a registered descendant of the same name takes
// its page over). Each says which page it is; the shared base binds that page's rows and applies
// its rules (GridDesignerRules.cpp), so a descendant adds to them by overriding and calling
// inherited. The Total column page and the Columns page are in GridDesignerLists.h.
#pragma once
#include "design/GridDesignerLists.h"

namespace IDEDesigner {

// ---- Grid pages -------------------------------------------------------------------------------------

class TLayoutPropList : public TGridPagePropList {
  // Its items come from TGridPagePropList::InitPropList, which binds the rows of the page that
  // Page() returns. The root finds this class through FindClass on the page's list class name, so
  // that name is what ties the class to the Layout sheet.
  VCL_CLASS(TLayoutPropList, TGridPagePropList)
 public:
  using TGridPagePropList::TGridPagePropList;
  // Page() is the only thing a grid page class supplies. A value naming another page would bind
  // that page's rows and controls instead of this one's.
  TDesignerPage Page() const override { return pgLayout; }
};

class TSpacesPropList : public TGridPagePropList {
  // Built by the root with the whole grid as its instance, like every grid page class here.
  VCL_CLASS(TSpacesPropList, TGridPagePropList)
 public:
  using TGridPagePropList::TGridPagePropList;
  TDesignerPage Page() const override { return pgSpaces; }
};

class TSettingsPropList : public TGridPagePropList {
  VCL_CLASS(TSettingsPropList, TGridPagePropList)
 public:
  using TGridPagePropList::TGridPagePropList;
  TDesignerPage Page() const override { return pgSettings; }
};

// A descendant registered under this class's name replaces it. An override of InitPropList must
// call inherited, or the rows are never bound.
class TToolMenuPropList : public TGridPagePropList {
  VCL_CLASS(TToolMenuPropList, TGridPagePropList)
 public:
  using TGridPagePropList::TGridPagePropList;
  TDesignerPage Page() const override { return pgToolMenu; }
};

class TDesignPropList : public TGridPagePropList {
  VCL_CLASS(TDesignPropList, TGridPagePropList)
 public:
  using TGridPagePropList::TGridPagePropList;
  TDesignerPage Page() const override { return pgDesign; }
};

// Its colour rows go through RowColor, which can read the grid's default colours here because the
// instance is the grid.
class TColorsPropList : public TGridPagePropList {
  VCL_CLASS(TColorsPropList, TGridPagePropList)
 public:
  using TGridPagePropList::TGridPagePropList;
  TDesignerPage Page() const override { return pgColors; }
};

class TFontsPropList : public TGridPagePropList {
  VCL_CLASS(TFontsPropList, TGridPagePropList)
 public:
  using TGridPagePropList::TGridPagePropList;
  TDesignerPage Page() const override { return pgFonts; }
};

class TControl1PropList : public TGridPagePropList {
  VCL_CLASS(TControl1PropList, TGridPagePropList)
 public:
  using TGridPagePropList::TGridPagePropList;
  TDesignerPage Page() const override { return pgControl1; }
};

class TControl2PropList : public TGridPagePropList {
  VCL_CLASS(TControl2PropList, TGridPagePropList)
 public:
  using TGridPagePropList::TGridPagePropList;
  TDesignerPage Page() const override { return pgControl2; }
};

class TFilterPropList : public TGridPagePropList {
  VCL_CLASS(TFilterPropList, TGridPagePropList)
 public:
  using TGridPagePropList::TGridPagePropList;
  TDesignerPage Page() const override { return pgFilter; }
};

class TSearchPropList : public TGridPagePropList {
  VCL_CLASS(TSearchPropList, TGridPagePropList)
 public:
  using TGridPagePropList::TGridPagePropList;
  TDesignerPage Page() const override { return pgSearch; }
};

class TTotalsPropList : public TGridPagePropList {
  VCL_CLASS(TTotalsPropList, TGridPagePropList)
 public:
  using TGridPagePropList::TGridPagePropList;
  TDesignerPage Page() const override { return pgTotals; }
};

// Built like the other grid pages, in enum order, with its sheet found under
// PageSheetName(pgScrollBars).
class TScrollBarsPropList : public TGridPagePropList {
  VCL_CLASS(TScrollBarsPropList, TGridPagePropList)
 public:
  using TGridPagePropList::TGridPagePropList;
  TDesignerPage Page() const override { return pgScrollBars; }
};

class THintsPropList : public TGridPagePropList {
  VCL_CLASS(THintsPropList, TGridPagePropList)
 public:
  using TGridPagePropList::TGridPagePropList;
  TDesignerPage Page() const override { return pgHints; }
};

// The last grid page (index 14); the root's loop stops before pgColumns.
class TLinksPropList : public TGridPagePropList {
  VCL_CLASS(TLinksPropList, TGridPagePropList)
 public:
  using TGridPagePropList::TGridPagePropList;
  TDesignerPage Page() const override { return pgLinks; }
};

// ---- Column pages -----------------------------------------------------------------------------------

class TColumnPropList : public TColumnPagePropList {
  // A column page: its instance is the column that TColumnsPropList hands over, and its row paths
  // are resolved on TVnColumn.
  VCL_CLASS(TColumnPropList, TColumnPagePropList)
 public:
  using TColumnPagePropList::TColumnPagePropList;
  TDesignerPage Page() const override { return pgColumn; }
};

// pgColumnTotal comes next in the enum but has no class here. Its list is TColumnTotalPropList,
// built through the total list's constructor.
class TColumnTitlePropList : public TColumnPagePropList {
  VCL_CLASS(TColumnTitlePropList, TColumnPagePropList)
 public:
  using TColumnPagePropList::TColumnPagePropList;
  TDesignerPage Page() const override { return pgColumnTitle; }
};

class TColumnControlPropList : public TColumnPagePropList {
  VCL_CLASS(TColumnControlPropList, TColumnPagePropList)
 public:
  using TColumnPagePropList::TColumnPagePropList;
  TDesignerPage Page() const override { return pgColumnControl; }
};

class TColumnEditorPropList : public TColumnPagePropList {
  VCL_CLASS(TColumnEditorPropList, TColumnPagePropList)
 public:
  using TColumnPagePropList::TColumnPagePropList;
  TDesignerPage Page() const override { return pgColumnEditor; }
};

class TColumnFilterPropList : public TColumnPagePropList {
  VCL_CLASS(TColumnFilterPropList, TColumnPagePropList)
 public:
  using TColumnPagePropList::TColumnPagePropList;
  TDesignerPage Page() const override { return pgColumnFilter; }
};

// Like every column page class but Links, it only names its page; binding and rules come from
// TColumnPagePropList.
class TColumnPickListPropList : public TColumnPagePropList {
  VCL_CLASS(TColumnPickListPropList, TColumnPagePropList)
 public:
  using TColumnPagePropList::TColumnPagePropList;
  TDesignerPage Page() const override { return pgColumnPickList; }
};

class TColumnLookupPropList : public TColumnPagePropList {
  VCL_CLASS(TColumnLookupPropList, TColumnPagePropList)
 public:
  using TColumnPagePropList::TColumnPagePropList;
  TDesignerPage Page() const override { return pgColumnLookup; }
};

class TColumnLinksPropList : public TColumnPagePropList {
  VCL_CLASS(TColumnLinksPropList, TColumnPagePropList)
 public:
  using TColumnPagePropList::TColumnPagePropList;
  // The last column page: TColumnsPropList's loop runs up to this value inclusive.
  TDesignerPage Page() const override { return pgColumnLinks; }
  // Loads the Total page's list first: two of its controls sit here.
  void LoadPropList() override;
};

}  // namespace IDEDesigner
