// A text of 100 MB in one record of a table of ten, shown by a full-screen grid over a client
// cursor TADOQuery on an in-memory SQLite database, beside the same work where SQLite alone
// does it or where the record holds a short text instead. Read each figure against its floor:
//
//   LargeText_Open        the query opened (and closed again) with the 100 MB text
//   SQLite_StepRows       SQLite stepping the same rows and reading every column, text included
//   LargeText_Paint       one full repaint of the grid showing the record's cell
//   ShortText_Paint       the same repaint where that record's text is 64 characters
//   LargeText_PostTitle   another field of the record edited and posted
//   SQLite_UpdateTitle    SQLite's UPDATE of that field alone
//
// The aim: opening within a small multiple of SQLite reading the text once, the paint as the
// short text's (only what a cell shows of a text is read and measured), and the post within a
// small multiple of the bare UPDATE (the text is neither written nor read back).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "bench/BenchSupport.h"
#include "grid/VnDBGrids.h"
#include "grid/model/Column.h"
#include "platform/db/ADODataSet.h"
#include "platform/ui/Desktop.h"

using namespace vcl;
using namespace VnDBGrids;

namespace {

// 'Start ' + 100,000,000 hex digits + ' end' in record 5 (or 64 characters with shortText).
String NotesScript(bool shortText) {
  String script = "CREATE TABLE notes (id INTEGER PRIMARY KEY, title VARCHAR(20), body TEXT);";
  for (int i = 1; i <= 10; ++i) {
    const String body = i != 5 ? "'note " + std::to_string(i) + "'"
                               : shortText ? String("'Start " + String(54, '0') + " end'")
                                           : String("'Start ' || hex(zeroblob(50000000)) || ' end'");
    script += "INSERT INTO notes VALUES (" + std::to_string(i) + ", 'title " + std::to_string(i) + "', " + body + ");";
  }
  return script;
}

// An in-memory database of the notes and a client-cursor query over it, opened.
struct TNotes {
  TADOConnection* Connection;
  TADOQuery* Query;
  explicit TNotes(bool shortText) {
    Connection = TADOConnection::Create(nullptr);
    Connection->SetConnectionString(":memory:");
    Connection->Open();
    Connection->Database().Execute(NotesScript(shortText));
    Query = TADOQuery::Create(nullptr);
    Query->SetConnection(Connection);
    Query->SetCursorLocation(clUseClient);
    Query->SQL()->SetText("SELECT id, title, body FROM notes");
    Query->Open();
  }
  ~TNotes() {
    Query->Free();
    Connection->Free();
  }
  TNotes(const TNotes&) = delete;
  TNotes& operator=(const TNotes&) = delete;
};

TNotes& LargeNotes() {
  static TNotes notes(false);
  return notes;
}

void LargeText_Open(benchmark::State& state) {
  TADOQuery* query = LargeNotes().Query;
  for (auto _ : state) {
    query->Close();
    query->Open();
    benchmark::DoNotOptimize(query->RecordCount());
  }
}
BENCHMARK(LargeText_Open)->Unit(benchmark::kMillisecond);

void SQLite_StepRows(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db, NotesScript(false).c_str(), nullptr, nullptr, nullptr);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT id, title, body FROM notes", -1, &select, nullptr);
  for (auto _ : state) {
    size_t bytes = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
      bytes += static_cast<size_t>(sqlite3_column_int64(select, 0));
      for (int c = 1; c < 3; ++c) {
        benchmark::DoNotOptimize(sqlite3_column_text(select, c));
        bytes += static_cast<size_t>(sqlite3_column_bytes(select, c));
      }
    }
    sqlite3_reset(select);
    if (bytes < 100000000) state.SkipWithError("the text was not read");
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
}
BENCHMARK(SQLite_StepRows)->Unit(benchmark::kMillisecond);

void PaintNotes(benchmark::State& state, TNotes& notes) {
  benchsupport::TBenchGridHost<> host(notes.Query);
  host.Grid->SetDefaultRowHeight(40);
  host.Show();
  host.Grid->FindColumn("body", 0)->SetWidth(1200);
  const HWND h = host.Grid->Handle();
  for (auto _ : state) {
    InvalidateRect(h, nullptr, false);
    Desktop().PaintPending();
  }
}

void LargeText_Paint(benchmark::State& state) { PaintNotes(state, LargeNotes()); }
BENCHMARK(LargeText_Paint)->Unit(benchmark::kMillisecond);

void ShortText_Paint(benchmark::State& state) {
  TNotes notes(true);
  PaintNotes(state, notes);
}
BENCHMARK(ShortText_Paint)->Unit(benchmark::kMillisecond);

void LargeText_PostTitle(benchmark::State& state) {
  TADOQuery* query = LargeNotes().Query;
  if (!query->Locate("id", 5, {})) state.SkipWithError("no record 5");
  int round = 0;
  for (auto _ : state) {
    query->Edit();
    query->FieldByName("title")->SetAsString("title " + std::to_string(++round % 2));
    query->Post();
  }
}
BENCHMARK(LargeText_PostTitle)->Unit(benchmark::kMillisecond);

void SQLite_UpdateTitle(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db, NotesScript(false).c_str(), nullptr, nullptr, nullptr);
  sqlite3_stmt* update = nullptr;
  sqlite3_prepare_v2(db, "UPDATE notes SET title = ? WHERE id IS ?", -1, &update, nullptr);
  int round = 0;
  for (auto _ : state) {
    const std::string title = "title " + std::to_string(++round % 2);
    sqlite3_bind_text(update, 1, title.c_str(), static_cast<int>(title.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(update, 2, 5);
    if (sqlite3_step(update) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_reset(update);
  }
  sqlite3_finalize(update);
  sqlite3_close(db);
}
BENCHMARK(SQLite_UpdateTitle)->Unit(benchmark::kMillisecond);

}  // namespace
