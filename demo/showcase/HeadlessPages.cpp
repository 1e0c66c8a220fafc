#include "HeadlessPages.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "GridPage.h"
#include "GridPageStates.h"
#include "grid/control/GridUnitVariables.h"
#include "platform/backend/Backend.h"
#include "platform/rtl/SysUtils.h"
#include "platform/styles/StyleManager.h"
#include "platform/ui/Desktop.h"

namespace showcase {
using namespace vcl;

std::string StyleFileName(const std::string& styleName) {
  std::string name;
  for (unsigned char c : styleName) name += std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '-';
  return name.empty() ? "style" : name;
}

std::vector<std::string> WriteHeadlessPages(TShowcaseForm* form, const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw EInOutError("Cannot create the folder " + folder + ": " + error.message());

  // The desktop is exactly the form, so that each picture shows the window and nothing else.
  form->SetBounds(0, 0, form->Width(), form->Height());
  Desktop().SetSize(form->Width(), form->Height());
  form->Show();

  std::vector<std::string> written;
  std::vector<std::string> used;
  const TShowcasePage shownPage = form->ActivePage();
  // The drop-downs open at once rather than row by row.
  const Integer dropDownDelay = VnDBGrids::ListDropDownDelay;
  VnDBGrids::ListDropDownDelay = 0;
  auto restore = Finally([form, shownPage, dropDownDelay] {
    VnDBGrids::ListDropDownDelay = dropDownDelay;
    form->ShowStyle(TStyleManager::SystemStyleName);
    form->ShowPage(shownPage);
  });
  const auto picture = [&](const std::string& pageName, const String& style) {
    // Two names may give the same file name ("A B", "A-B"): the later one is numbered.
    const std::string stem = pageName + "-" + StyleFileName(style);
    std::string base = stem;
    for (int n = 2; std::find(used.begin(), used.end(), base) != used.end(); ++n) base = stem + "-" + std::to_string(n);
    used.push_back(base);
    const std::string path = (fs::path(folder) / (base + ".png")).string();
    if (!Desktop().SaveToPng(path)) throw EInOutError("Cannot write " + path);
    written.push_back(path);
  };
  for (const String& style : TStyleManager::StyleNames()) {
    form->ShowStyle(style);
    for (const TShowcasePage page : ShowcasePages) {
      form->ShowPage(page);
      Application->ProcessMessages();
      picture(PageFileName(page), style);
    }
    // The grid page's states, each with the grid focused as a user would have it.
    form->ShowPage(spGrid);
    for (size_t i = 0; i < GridPageStateCount; ++i) {
      const TGridPageState& state = GridPageStates[i];
      form->GridPage()->Grid()->SetFocus();
      Application->ProcessMessages();
      const auto take = [&] {
        Application->ProcessMessages();
        picture(std::string("grid-") + state.Name, style);
      };
      // Without the orders there is nothing to sort, filter or drop down: the page as it is.
      if (form->GridPage()->Query()->Active()) state.Show(form, take);
      else take();
    }
  }
  return written;
}

}  // namespace showcase
