// varnix-grid-form: shows the form of GridForm.dfm (designed in the IDE, or written by hand in
// the same text) with its grid over the orders of a SQLite database, or any other form the IDE
// saved: the classes of the palette register themselves when their libraries load.
//
//   varnix-grid-form [--headless] [--form FILE] [--database FILE]
//
// The form file defaults to GridForm.dfm beside the program, the database to orders.db in the
// current folder; a database that does not exist yet is made with a few sample orders. Every
// connection of the form opens that database, and the datasets the file says Active open over it
// as the form is read (a master and its details alike). With --headless (or without a display)
// the program opens the form offscreen, prints what its grids show and ends.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "grid/VnDBGrids.h"
#include "platform/backend/Backend.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/UnitInit.h"
#include "platform/ui/Forms.h"

namespace {

using namespace vcl;

struct Options {
  bool Headless = false;
  std::string FormFile;
  std::string Database = "orders.db";
};

bool ParseOptions(int argc, char** argv, Options& options) {
  options.FormFile = (std::filesystem::path(argv[0]).parent_path() / "GridForm.dfm").string();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--headless") {
      options.Headless = true;
    } else if ((arg == "--form" || arg == "--database") && i + 1 < argc) {
      (arg == "--form" ? options.FormFile : options.Database) = argv[++i];
    } else {
      std::fprintf(stderr, "usage: varnix-grid-form [--headless] [--form FILE] [--database FILE]\n");
      return false;
    }
  }
  return true;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw Exception("Cannot read the form file " + path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A few orders, so that the example shows something on its first run.
void MakeSampleDatabase(const std::string& path) {
  auto* connection = TADOConnection::Create(nullptr);
  auto release = Finally([&] { connection->Free(); });
  // The file name is quoted: the connection string would read a ';' in it as a separator.
  connection->SetConnectionString("Data Source=\"" + path + "\";Mode=Create");
  connection->Execute(
      "CREATE TABLE orders (OrderNo INTEGER PRIMARY KEY, Customer TEXT NOT NULL, OrderDate TEXT, Amount REAL)");
  const char* customers[] = {"Kestrel Supplies", "Marlow & Daughters", "Northwind Tools", "Quayside Books",
                             "Juniper Gardens"};
  for (int i = 0; i < 12; ++i)
    connection->Execute("INSERT INTO orders VALUES (?, ?, ?, ?)",
                        {Variant(1001 + i), Variant(String(customers[i % 5])),
                         Variant(String("2026-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10))),
                         Variant(120.5 + 37.25 * i)});
}

// The program's form class: the designer saves a form named GridForm under it ("object GridForm:
// TGridForm"). Any other designed form (saved under a class of its own, TOrdersForm, or under
// TForm) is read into it as well: the program declares no other form class.
class TGridForm : public TForm {
  VCL_CLASS(TGridForm, TForm)
 public:
  using TForm::TForm;
};

// The form file's text with its root naming the program's form class, whatever class it was
// saved under. A text without an "object Name: TClass" root stays as it is, for the reader to say
// what is wrong with it.
std::string AsGridFormText(std::string text) {
  size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  auto skipSpace = [&] {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  };
  auto identifierEnd = [&](size_t from) {
    while (from < text.size() && (std::isalnum(static_cast<unsigned char>(text[from])) || text[from] == '_')) ++from;
    return from;
  };
  skipSpace();
  if (text.compare(at, 6, "object") != 0) return text;
  at += 6;
  skipSpace();
  at = identifierEnd(at);
  skipSpace();
  if (at >= text.size() || text[at] != ':') return text;
  ++at;
  skipSpace();
  const size_t classEnd = identifierEnd(at);
  if (classEnd == at) return text;
  return text.replace(at, classEnd - at, TGridForm::StaticClass()->ClassName());
}

template <class T>
std::vector<T*> PartsOf(TComponent* form) {
  std::vector<T*> parts;
  for (Integer i = 0; i < form->ComponentCount(); ++i)
    if (auto* part = dynamic_cast<T*>(form->Components(i))) parts.push_back(part);
  return parts;
}

// Reads the form file into form as it was designed: every dataset the file says Active opens as
// it is read, over the database the program was given, which every connection of the form opens
// instead of the one it names.
void ReadForm(const Options& options, TForm* form) {
  BeginGlobalLoading();
  auto endLoading = Finally([] { EndGlobalLoading(); });
  ReadComponentFromText(AsGridFormText(ReadFile(options.FormFile)), form);
  for (TADOConnection* connection : PartsOf<TADOConnection>(form))
    connection->SetConnectionString("Data Source=\"" + options.Database + "\";Mode=Read");
  NotifyGlobalLoading();
}

// Why a grid shows no records ("" when it shows some).
std::string WhyNoData(VnDBGrids::TVnDBGrid* grid) {
  const std::string name = grid->Name();
  TDataSource* source = grid->DataSource();
  if (!source) return name + " shows no data: its DataSource is not set";
  TDataSet* data = source->DataSet();
  if (!data) return name + " shows no data: its data source " + source->Name() + " has no DataSet";
  if (!data->Active())
    return name + " shows no data: the dataset " + data->Name() + " of its data source " + source->Name() +
           " is not open";
  if (data->RecordCount() == 0)
    return name + " shows no data: the dataset " + data->Name() + " of its data source " + source->Name() +
           " holds no records";
  return std::string();
}

// What the form's data grids show, two lines each (the columns, then their widths): first the grid
// named Grid (or the first one) over the orders, then the others by name.
bool PrintGrids(TForm* form) {
  std::vector<VnDBGrids::TVnDBGrid*> grids = PartsOf<VnDBGrids::TVnDBGrid>(form);
  std::stable_partition(grids.begin(), grids.end(), [](auto* grid) { return grid->Name() == "Grid"; });
  if (grids.empty()) {
    std::printf("%s: no data grid\n", form->Caption().c_str());
    return true;
  }
  bool mainShows = false;
  for (auto* grid : grids) {
    TDataSet* data = grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
    const Integer records = data && data->Active() ? data->RecordCount() : 0;
    if (grid == grids.front())
      std::printf("%s: %d orders in %d columns:", form->Caption().c_str(), records, grid->Columns()->Count());
    else
      std::printf("%s: %d records in %d columns:", grid->Name().c_str(), records, grid->Columns()->Count());
    for (Integer i = 0; i < grid->Columns()->Count(); ++i)
      std::printf(" [%s]", grid->Columns()->GetColumn(i)->Title()->Caption().c_str());
    // The widths the grid gives its columns, as the user sees them.
    std::printf("\n  widths:");
    for (Integer i = 0; i < grid->Columns()->Count(); ++i) std::printf(" %d", grid->ColWidths(grid->DataToRawColumn(i)));
    std::printf("\n");
    if (const std::string why = WhyNoData(grid); !why.empty()) std::fprintf(stderr, "varnix-grid-form: %s\n", why.c_str());
    if (grid == grids.front()) mainShows = records > 0 && grid->Columns()->Count() > 0;
  }
  return mainShows;
}

int ShowForm(const Options& options) {
  if (!std::filesystem::exists(options.Database)) MakeSampleDatabase(options.Database);
  // The classes the form file names registered themselves when their libraries loaded.
  const bool headless = options.Headless || HeadlessRequested() || !Application->Backend()->IsReal();
  if (headless) Application->SetBackend(THeadlessBackend::Create());
  auto* form = CreateNew<TGridForm>(nullptr);
  auto release = Finally([&] {
    if (Application->MainForm() == form) Application->SetMainForm(nullptr);
    form->Free();
  });
  ReadForm(options, form);
  // A grid's data the file leaves closed opens too, as the program always opened its orders.
  for (auto* grid : PartsOf<VnDBGrids::TVnDBGrid>(form))
    if (TDataSet* data = grid->DataSource() ? grid->DataSource()->DataSet() : nullptr; data && !data->Active())
      data->Open();

  Application->SetMainForm(form);
  form->Show();
  if (headless) {
    Application->ProcessMessages();
    return PrintGrids(form) ? 0 : 1;
  }
  for (auto* grid : PartsOf<VnDBGrids::TVnDBGrid>(form))
    if (const std::string why = WhyNoData(grid); !why.empty()) std::fprintf(stderr, "varnix-grid-form: %s\n", why.c_str());
  Application->Run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return 2;
  try {
    InitializeUnits();
    auto finalize = Finally([] { FinalizeUnits(); });
    return ShowForm(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "varnix-grid-form: %s\n", e.what());
    return 1;
  }
}
