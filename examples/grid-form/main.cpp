// varnix-grid-form: shows the form of GridForm.dfm (designed in the IDE, or written by hand in
// the same text) with its grid over the orders of a SQLite database.
//
//   varnix-grid-form [--headless] [--form FILE] [--database FILE]
//
// The form file defaults to GridForm.dfm beside the program, the database to orders.db in the
// current folder; a database that does not exist yet is made with a few sample orders. With
// --headless (or without a display) the program opens the form offscreen, prints what the grid
// shows and ends.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "grid/VnDBGrids.h"
#include "platform/backend/Backend.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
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
// TGridForm"); a file written by hand may name its ancestor, TForm.
class TGridForm : public TForm {
  VCL_CLASS(TGridForm, TForm)
 public:
  using TForm::TForm;
};

// The component of the form file the program works with; a form without it is refused by name.
template <class T>
T* Part(TComponent* form, const char* name) {
  auto* part = dynamic_cast<T*>(form->FindComponent(name));
  if (!part) throw Exception(String("The form file has no ") + name + " of class " + T::StaticClass()->ClassName());
  return part;
}

int ShowForm(const Options& options) {
  if (!std::filesystem::exists(options.Database)) MakeSampleDatabase(options.Database);
  // The platform's classes the form file names; the pack's controls register themselves when its
  // library loads.
  RegisterClasses({TForm::StaticClass(), TADOConnection::StaticClass(), TADOQuery::StaticClass(),
                   TDataSource::StaticClass()});

  const bool headless = options.Headless || HeadlessRequested() || !Application->Backend()->IsReal();
  if (headless) Application->SetBackend(THeadlessBackend::Create());
  auto* form = CreateNew<TGridForm>(nullptr);
  auto release = Finally([&] {
    if (Application->MainForm() == form) Application->SetMainForm(nullptr);
    form->Free();
  });
  ReadComponentFromText(ReadFile(options.FormFile), form);

  // The form names the database as designed; the program opens the one it was given.
  auto* connection = Part<TADOConnection>(form, "Connection");
  auto* orders = Part<TADOQuery>(form, "Orders");
  auto* grid = Part<VnDBGrids::TVnDBGrid>(form, "Grid");
  connection->SetConnectionString("Data Source=\"" + options.Database + "\";Mode=Read");
  orders->Open();

  Application->SetMainForm(form);
  form->Show();
  if (headless) {
    Application->ProcessMessages();
    std::printf("%s: %d orders in %d columns:", form->Caption().c_str(), orders->RecordCount(),
                grid->Columns()->Count());
    for (Integer i = 0; i < grid->Columns()->Count(); ++i)
      std::printf(" [%s]", grid->Columns()->GetColumn(i)->Title()->Caption().c_str());
    std::printf("\n");
    return orders->RecordCount() > 0 && grid->Columns()->Count() > 0 ? 0 : 1;
  }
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
