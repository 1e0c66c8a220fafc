// Every property the grid designer's pages bind is published with the type its item needs: the
// grid's paths on a grid, the column pages' on a column, the total page's on every total.
#include <sstream>

#include "grid/model/ColumnTotals.h"
#include "tests/design/DesignerPagePaths.h"
#include "tests/design/PropListTestSupport.h"

namespace designtest {
namespace {

// What is wrong with the path on that object for that kind of item; empty when nothing is.
std::string CheckPath(TObject* object, const TPagePath& entry) {
  PPropInfo prop = GetPropInfo(object, entry.Path);
  if (!prop) return "not published";
  const std::string kind = entry.Kind;
  const TTypeKind type = prop->Kind();
  auto expect = [&](bool ok, const char* what) { return ok ? std::string() : std::string("not ") + what; };
  if (kind == "Elem") {
    if (type != tkSet) return "not a set";
    std::istringstream names(entry.Elements);
    for (std::string name; names >> name;)
      if (GetEnumValue(prop->PropType()->CompType, name) < 0) return "no element " + name;
    return {};
  }
  if (kind == "None") return {};
  if (kind == "Char") return expect(type == tkChar || type == tkWChar, "a character");
  if (kind == "Bool" || kind == "Gray" || kind == "Enum")
    return expect(type == tkEnumeration || type == tkInteger, "an ordinal");
  if (kind == "Value" || kind == "FontSize" || kind == "Curs")
    return expect(type == tkInteger || type == tkInt64, "an integer");
  if (kind.find("Color") != std::string::npos)
    return expect(type == tkInteger && prop->PropType()->Name == "TColor", "a TColor");
  if (kind.find("ImageIndex") != std::string::npos) return expect(type == tkInteger, "an image index");
  if (kind == "Memo" || kind == "Link") return expect(type == tkClass, "an object");
  return expect(tkStrings.Contains(type), "a string");
}

TEST_F(PropListTest, EveryPathThePagesBindIsPublishedWithItsType) {
  TVnColumn* column = grid->Columns()->GetColumn(0);
  column->TotalValues()->Add();
  std::vector<std::string> faults;
  for (const TPagePath& entry : DesignerPagePaths) {
    const std::string page = entry.Page;
    std::vector<TObject*> objects;
    if (page == "TColumnTotalPropList")
      objects = {column->TotalHeader(), column->TotalValues()->GetValue(0), column->TotalFooter()};
    else if (page.rfind("TColumn", 0) == 0)
      objects = {column};
    else
      objects = {grid};
    for (TObject* object : objects)
      if (std::string fault = CheckPath(object, entry); !fault.empty())
        faults.push_back(page + " " + entry.Path + " on " + object->ClassName() + ": " + fault);
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
}  // namespace designtest
