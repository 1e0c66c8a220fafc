// The grid page: a TVnDBGrid over the orders of the sample database, through an ADO query, with
// a title of several levels (order, customer and its address), a column of status pictures, a
// check-box column and stripes. A line above the grid names the database or says why it could
// not be opened. The orders are edited in the grid's cells (typing, the status pick list, the
// customer lookup list); Enter writes the order into the database file, Escape gives it back.
// The user's column order, widths, sorting and filters are kept beside the database and come
// back the next time it is shown; a right click on the grid opens its tool menu (choosing
// columns, saving and loading the layout in a file of the user's). Under the grid a record form edits the current order in
// labelled editors and shows its product's picture.
#pragma once
#include <string>

#include "GridPageOrders.h"
#include "SampleDatabase.h"
#include "base/VktCtrlsLabels.h"
#include "grid/VnDBGrids.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/Panel.h"

namespace VnDBCtrls {
class TVnDBNavigator;
}

namespace showcase {

class TOrderRecordForm;

// The size the page needs.
inline constexpr vcl::Integer GridPageWidth = 800;
inline constexpr vcl::Integer GridPageHeight = 476;

// The query behind the grid: one row per order, with its customer's and clerk's keys (their texts
// are looked up on the client, see GridPageOrders.h) and whether any of its lines was sold at a
// discount.
extern const char* const GridPageSql;

class TGridPage : public vcl::TPanel {
  VCL_CLASS(TGridPage, vcl::TPanel)
 public:
  explicit TGridPage(vcl::TComponent* owner);

  // Shows the sample database at path, making it first when no file is there (an existing file
  // is used as it is). False when it cannot be made or opened: the grid stays empty and the
  // line above it, like message, gives the reason. The grid takes the layout kept for the
  // database (see SampleLayoutPath); one that cannot be read or applied is reported to the
  // application and the grid keeps its own.
  bool OpenDatabase(const std::string& path, std::string& message, long long orders = ShowcaseOrders);
  // Keeps the grid's layout (column order, widths, sorting, filters) for the open database; the
  // grid also does so when it goes. Nothing without an open database.
  void SaveLayout();

  VnDBGrids::TVnDBGrid* Grid() const { return FGrid; }
  vcl::TADOQuery* Query() const { return FQuery; }
  VktCtrls::TVkStaticText* InfoLine() const { return FInfo; }
  // The pictures of the state column: shipped, open, cancelled.
  vcl::TCustomImageList* StateImages() const { return FStateImages; }
  VnDBCtrls::TVnDBNavigator* Navigator() const { return FNavigator; }
  // The current order's editors under the grid.
  TOrderRecordForm* RecordForm() const { return FRecordForm; }

 private:
  void BuildOwnFields();
  void UseLayoutOf(const std::string& databasePath);
  void BuildColumns();
  void BuildTotals();
  void FitFooters(vcl::TObject* sender);
  void CountText(VnDBGrids::TVnColumn* column, vcl::Integer index, vcl::String& text, VnDBGrids::TTextKind kind);
  void SetUpOrderFields(vcl::TDataSet* dataSet);
  void CheckStatus(vcl::TField* field);
  void ColumnResized(vcl::TObject* sender);
  void BuildRecordBar(vcl::Integer top);
  void CalcOrderFields(vcl::TDataSet* dataSet);
  void GridKeyPress(vcl::TObject* sender, vcl::Char& key);
  void SortOrders(vcl::TObject* sender);
  void ReadProducts(vcl::TDataSet* dataSet);

 protected:
  void WndProc(vcl::TMessage& message) override;

 private:
  bool FFitFootersPosted = false;  // a CM_FITFOOTERS is on its way
  vcl::TField* FStateField = nullptr;   // the calculated state (the page's own field)
  vcl::TField* FStatusField = nullptr;  // the query's status while it is open

  VktCtrls::TVkStaticText* FInfo = nullptr;
  VnDBGrids::TVnDBGrid* FGrid = nullptr;
  vcl::TADOConnection* FConnection = nullptr;
  TOrdersQuery* FQuery = nullptr;
  vcl::TADOQuery* FCustomers = nullptr;  // the lookup of the customer names
  vcl::TADOQuery* FTags = nullptr;       // the tags an order may carry
  vcl::TADOQuery* FProducts = nullptr;   // the products' pictures
  vcl::TDataSource* FSource = nullptr;
  vcl::TImageList* FStateImages = nullptr;
  VnDBCtrls::TVnDBNavigator* FNavigator = nullptr;
  TOrderRecordForm* FRecordForm = nullptr;
};

}  // namespace showcase
