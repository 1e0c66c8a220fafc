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
using namespace vcl;

// ---- The columns editor --------------------------------------------------------------------------

class TVnDBGridColumnsEditor : public TCollectionEditor {
  VCL_CLASS(TVnDBGridColumnsEditor, TCollectionEditor)
 public:
  explicit TVnDBGridColumnsEditor(TComponent* owner) : TCollectionEditor(owner) {}

  TAction* AddAllFieldsCmd = nullptr;
  TAction* RestoreDefaultsCmd = nullptr;
  TMenuItem* RestoreDefaults1 = nullptr;

  // The grid's data source (the component is taken to be a grid).
  TDataSource* GetDataSource();
  // New columns only while the columns are customized: default columns follow the dataset.
  bool CanAdd(Integer index) override;

  virtual void AddAllFieldsClick(TObject* sender);
  virtual void AddAllFieldsCmdUpdate(TObject* sender);
  virtual void RestoreDefaultsClick(TObject* sender);
  virtual void RestoreDefaultsCmdUpdate(TObject* sender);
  void DeleteClick(TObject* sender) override;
  void ListView1DragOver(TObject* sender, TObject* source, Integer x, Integer y, TDragState state,
                         bool& accept) override;
  void ListView1DragDrop(TObject* sender, TObject* source, Integer x, Integer y) override;
  void FormShow(TObject* sender) override;

  // The registry section of the window's position: the class name of the edited collection.
  const String& CollectionClassName() const { return FCollectionClassName; }

 private:
  String FCollectionClassName;
};

// Opens (or brings forward) the columns editor of a grid; grid must be a TVnDBGrid.
TVnDBGridColumnsEditor* ShowVnDBGridColumnsEditor(IDesigner* designer, TComponent* grid);

}  // namespace IDEGridsDlg
