// Unit IDEDesigner: TVnDBGridDesigner, the grid designer window. Fifteen grid pages and a
// Columns page of nine column pages in one tool window, every option of a TVnDBGrid and of its
// chosen column bound to an ordinary control (GridDesignerLists.h), kept in step with the IDE.
//
// Its stored form TVnDBGridDesigner is generated from the page rows (GridDesignerPages.h). On
// creation the Columns tab moves to the sixth place and Design and Column are the active pages;
// with Save Tabs on, the tab orders and active pages the user left are read back ("Tabs1" for
// the outer page control, "Tabs2" for the column pages) and written again on closing. Changing
// a page loads only that page's list.
#pragma once
#include "design/IDEDesignEd.h"

namespace vcl {
class TComboBox;
class TGroupBox;
class TPageControl;
class TTabSheet;
}  // namespace vcl

namespace VnDBGrids {
class TVnDBGrid;
}

namespace IDEDesigner {
using IDEDesignEd::TVkDesigner;

class TVnDBGridDesigner : public TVkDesigner {
  VCL_CLASS(TVnDBGridDesigner, TVkDesigner)
 public:
  explicit TVnDBGridDesigner(vcl::TComponent* owner) : TVkDesigner(owner) {}

  // The stored form's named components (the pages' controls are found by name).
  vcl::TPageControl* PageControl = nullptr;
  vcl::TPageControl* ColumnsPageControl = nullptr;
  vcl::TTabSheet* DesignTabSheet = nullptr;
  vcl::TTabSheet* LinksTabSheet = nullptr;
  vcl::TTabSheet* ColumnsTabSheet = nullptr;
  vcl::TTabSheet* ColumnTabSheet = nullptr;
  vcl::TGroupBox* ColumnGroupBox = nullptr;
  vcl::TComboBox* ColumnDisplayNameComboBox = nullptr;

  VnDBGrids::TVnDBGrid* Grid() const;

  void CreatePropList() override;
  void ReadFormState() override;
  void SaveFormState() override;

  // A change in another form leaves the Fonts page as it is: nothing it shows can have changed.
  void ItemsModified(vcl::IDesigner* designer) override;
  // A column of its grid selected elsewhere becomes the column the Columns page edits.
  void SelectionChanged(vcl::IDesigner* designer, const vcl::TDesignerSelections& selection) override;
  // The pages shown and the column the Columns page edits.
  TKeptView KeptView() override;

  // Event handlers bound by the stored form.
  void FormCreate(vcl::TObject* sender);
  void PageControlChange(vcl::TObject* sender);
};

// Shows the grid designer of this form designer and grid; beside the screen's active form (the
// columns editor, just shown) when beside is true.
TVnDBGridDesigner* ShowVnDBGridDesigner(vcl::IDesigner* designer, VnDBGrids::TVnDBGrid* grid, bool beside);

}  // namespace IDEDesigner
