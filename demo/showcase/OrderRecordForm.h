// The record form under the order grid: the current order in labelled editors over the grid's
// data source (the customer through a lookup into the customers, the status through a pick list
// with texts, both settings of the editors' own; the date with its calendar and the amount with
// its calculator, bound to the grid's columns and taking their settings) and the picture of the
// order's first product, shown from its graphic field. Edits go to the same record the grid
// shows; Enter in an editor posts the order, as it does in the grid.
#pragma once
#include "base/VktCtrlsGroups.h"
#include "platform/db/DataLinks.h"

namespace vcl {
class TImage;
}
namespace VnDBEditor {
class TVnDBColumn;
class TVnDBEditor;
}
namespace VnDBGrids {
class TVnDBGrid;
}

namespace showcase {

// The height the form needs for its editors and the picture.
inline constexpr vcl::Integer OrderRecordFormHeight = 88;

class TOrderRecordForm : public VktCtrls::TVkGroupBox {
  VCL_CLASS(TOrderRecordForm, VktCtrls::TVkGroupBox)
 public:
  explicit TOrderRecordForm(vcl::TComponent* owner);
  ~TOrderRecordForm() override;

  // Places the editors and the picture; called once the form has its parent and size.
  void Build();
  // The orders to edit, the customers whose names the customer editor shows and offers, and
  // the grid over the orders whose date and amount columns the editors of those take.
  void Bind(vcl::TDataSource* orders, vcl::TDataSet* customers, VnDBGrids::TVnDBGrid* grid);

  VnDBEditor::TVnDBEditor* CustomerEditor() const { return FCustomer; }
  VnDBEditor::TVnDBEditor* StatusEditor() const { return FStatus; }
  VnDBEditor::TVnDBColumn* DateEditor() const { return FDate; }
  VnDBEditor::TVnDBColumn* AmountEditor() const { return FAmount; }
  vcl::TImage* ProductImage() const { return FProduct; }

 protected:
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

 private:
  template <class T>
  T* AddEditor(const char* name, const char* caption, vcl::Integer left, vcl::Integer width);
  void EditorKeyPress(vcl::TObject* sender, vcl::Char& key);
  void ProductChanged(vcl::TObject* sender);

  VnDBEditor::TVnDBEditor* FCustomer = nullptr;
  VnDBEditor::TVnDBEditor* FStatus = nullptr;
  VnDBEditor::TVnDBColumn* FDate = nullptr;
  VnDBEditor::TVnDBColumn* FAmount = nullptr;
  vcl::TImage* FProduct = nullptr;
  vcl::TFieldDataLink* FProductLink = nullptr;  // shows the picture of the current order
};

}  // namespace showcase
