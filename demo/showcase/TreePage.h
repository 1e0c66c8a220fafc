// The trees page: two TVnDBGrid side by side over self-referencing tables of the sample database,
// the categories (by parent) and the employees (by manager), each shown as a tree with expand
// boxes and opened to its first level.
#pragma once
#include <string>

#include "SampleDatabase.h"
#include "base/VktCtrlsLabels.h"
#include "grid/VnDBGrids.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/stdctrls/Panel.h"

namespace showcase {

inline constexpr vcl::Integer TreePageWidth = 800;
inline constexpr vcl::Integer TreePageHeight = 476;

extern const char* const TreePageCategoriesSql;
extern const char* const TreePageEmployeesSql;

class TTreePage : public vcl::TPanel {
  VCL_CLASS(TTreePage, vcl::TPanel)
 public:
  explicit TTreePage(vcl::TComponent* owner);

  // Shows the trees of the sample database at path (made first when missing). False when it
  // cannot be opened: the grids stay empty and the line above them, like message, says why.
  // madeThisRun: the file was made just before for the same opening (by the grid page); the line
  // says it was made, as it would had this call made it.
  bool OpenDatabase(const std::string& path, std::string& message, long long orders = ShowcaseOrders,
                    bool madeThisRun = false);

  VnDBGrids::TVnDBGrid* CategoryGrid() const { return FCategoryGrid; }
  VnDBGrids::TVnDBGrid* EmployeeGrid() const { return FEmployeeGrid; }
  vcl::TADOQuery* Categories() const { return FCategories; }
  vcl::TADOQuery* Employees() const { return FEmployees; }
  VktCtrls::TVkStaticText* InfoLine() const { return FInfo; }

 protected:
  // The two trees share the page's width half and half, and take its height.
  void Resize() override;

 private:
  VnDBGrids::TVnDBGrid* MakeTreeGrid(vcl::TADOQuery* query, vcl::Integer left, vcl::Integer width,
                                     const char* parentField);
  void CloseAll();

  VktCtrls::TVkStaticText* FInfo = nullptr;
  vcl::TADOConnection* FConnection = nullptr;
  vcl::TADOQuery* FCategories = nullptr;
  vcl::TADOQuery* FEmployees = nullptr;
  VnDBGrids::TVnDBGrid* FCategoryGrid = nullptr;
  VnDBGrids::TVnDBGrid* FEmployeeGrid = nullptr;
};

}  // namespace showcase
