// Unit IDEGridsDlg: the grid's columns editor (the IDE's collection editor made for the grid's
// columns) and the Object Inspector editors of the grid's, the columns' and the stand-alone
// editors' properties: the master grid without cycles, field names from the right dataset, image
// indexes drawn with their images, the grid's computed colours, and ready-made formats.
#pragma once
#include <functional>

#include "design/IDEColorDlg.h"
#include "platform/ide/CollectionEditor.h"
#include "platform/ide/PropertyEditors.h"

namespace vcl {
class TAction;
class TDataSet;
class TDataSource;
class TMenuItem;
}  // namespace vcl

namespace IDEGridsDlg {

// ---- The columns editor --------------------------------------------------------------------------

class TVnDBGridColumnsEditor : public vcl::TCollectionEditor {
  VCL_CLASS(TVnDBGridColumnsEditor, vcl::TCollectionEditor)
 public:
  explicit TVnDBGridColumnsEditor(vcl::TComponent* owner) : vcl::TCollectionEditor(owner) {}

  vcl::TAction* AddAllFieldsCmd = nullptr;
  vcl::TAction* RestoreDefaultsCmd = nullptr;
  vcl::TMenuItem* RestoreDefaults1 = nullptr;

  // The grid's data source (the component is taken to be a grid).
  vcl::TDataSource* GetDataSource();
  // New columns only while the columns are customized: default columns follow the dataset.
  bool CanAdd(vcl::Integer index) override;
  // Only the place is kept: the window opens at its designed size.
  bool KeepsSize() const override { return false; }

  virtual void AddAllFieldsClick(vcl::TObject* sender);
  virtual void AddAllFieldsCmdUpdate(vcl::TObject* sender);
  virtual void RestoreDefaultsClick(vcl::TObject* sender);
  virtual void RestoreDefaultsCmdUpdate(vcl::TObject* sender);
  void DeleteClick(vcl::TObject* sender) override;
  void ListView1DragOver(vcl::TObject* sender, vcl::TObject* source, vcl::Integer x, vcl::Integer y,
                         vcl::TDragState state,
                         bool& accept) override;
  void ListView1DragDrop(vcl::TObject* sender, vcl::TObject* source, vcl::Integer x, vcl::Integer y) override;
  void FormShow(vcl::TObject* sender) override;

  // The registry section of the window's position: the class name of the edited collection.
  const vcl::String& CollectionClassName() const { return FCollectionClassName; }

 private:
  vcl::String FCollectionClassName;
};

// Opens (or brings forward) the columns editor of a grid; grid must be a TVnDBGrid.
TVnDBGridColumnsEditor* ShowVnDBGridColumnsEditor(vcl::IDesigner* designer, vcl::TComponent* grid);

}  // namespace IDEGridsDlg
