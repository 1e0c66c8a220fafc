// The record form beside the order grid: the current order in labelled editors bound to the
// grid's data source (the customer through a lookup into the customers, the status through a
// pick list with texts, the date, the amount with its calculator) and the picture of the
// order's first product, shown from its graphic field. Edits go to the same record the grid
// shows; Enter in an editor posts the order, as it does in the grid.
#pragma once
#include "base/VktCtrlsGroups.h"
#include "platform/db/DataLinks.h"

namespace vcl {
class TImage;
}
namespace VnDBEditor {
class TVnDBEditor;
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
  // The orders to edit and the customers whose names the customer editor shows and offers.
  void Bind(vcl::TDataSource* orders, vcl::TDataSet* customers);

  VnDBEditor::TVnDBEditor* CustomerEditor() const { return FCustomer; }
  VnDBEditor::TVnDBEditor* StatusEditor() const { return FStatus; }
  VnDBEditor::TVnDBEditor* DateEditor() const { return FDate; }
  VnDBEditor::TVnDBEditor* AmountEditor() const { return FAmount; }
  vcl::TImage* ProductImage() const { return FProduct; }

 protected:
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

 private:
  VnDBEditor::TVnDBEditor* AddEditor(const char* name, const char* caption, const char* fieldName,
                                     vcl::Integer left, vcl::Integer width);
  void EditorKeyPress(vcl::TObject* sender, vcl::Char& key);
  void ProductChanged(vcl::TObject* sender);

  VnDBEditor::TVnDBEditor* FCustomer = nullptr;
  VnDBEditor::TVnDBEditor* FStatus = nullptr;
  VnDBEditor::TVnDBEditor* FDate = nullptr;
  VnDBEditor::TVnDBEditor* FAmount = nullptr;
  vcl::TImage* FProduct = nullptr;
  vcl::TFieldDataLink* FProductLink = nullptr;  // shows the picture of the current order
};

}  // namespace showcase
