#include "HeadlessPages.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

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
  auto restore = Finally([form, shownPage] {
    form->ShowStyle(TStyleManager::SystemStyleName);
    form->ShowPage(shownPage);
  });
  for (const String& style : TStyleManager::StyleNames()) {
    form->ShowStyle(style);
    for (const TShowcasePage page : ShowcasePages) {
      form->ShowPage(page);
      Application->ProcessMessages();
      // Two names may give the same file name ("A B", "A-B"): the later one is numbered.
      const std::string stem = std::string(PageFileName(page)) + "-" + StyleFileName(style);
      std::string base = stem;
      for (int n = 2; std::find(used.begin(), used.end(), base) != used.end(); ++n) base = stem + "-" + std::to_string(n);
      used.push_back(base);
      const std::string path = (fs::path(folder) / (base + ".png")).string();
      if (!Desktop().SaveToPng(path)) throw EInOutError("Cannot write " + path);
      written.push_back(path);
    }
  }
  return written;
}

}  // namespace showcase
