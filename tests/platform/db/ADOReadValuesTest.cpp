// What the SQL datasets read from each form a value can take in SQLite: dates as text, Julian
// days and Unix seconds, integers at the ends of their range, floats, amounts, texts cut to
// their field, Nulls beside empty texts, and values their field cannot take.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/db/ADODataSet.h"
#include "platform/rtl/DateUtils.h"
#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {

constexpr const char* kTable =
    "CREATE TABLE v (id INTEGER PRIMARY KEY, d DATE, dt DATETIME, tm TIME, n INT, big BIGINT, r REAL, "
    "  amount NUMERIC(12,2), cash MONEY, s VARCHAR(4), memo TEXT, flag BOOLEAN, bin BLOB)";

struct TStoredCase {
  const char* Column;
  const char* Stored;  // an SQL expression
  Variant Expected;    // Null: the cell reads Null; BCD amounts as ten-thousandths
  bool Unreadable = false;
};

TDateTime DateAndTime(Word year, Word month, Word day, Word hour, Word minute, Word second, Word millis) {
  return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, millis);
}

std::vector<TStoredCase> StoredCases() {
  const Variant unreadable = Null();
  return {
      {"d", "'2020-01-02'", Variant::FromDate(EncodeDate(2020, 1, 2))},
      {"d", "' 2020-01-02'", Variant::FromDate(EncodeDate(2020, 1, 2))},
      {"d", "'2024-02-29'", Variant::FromDate(EncodeDate(2024, 2, 29))},
      {"d", "'2000-02-29'", Variant::FromDate(EncodeDate(2000, 2, 29))},
      {"d", "'0001-01-01'", Variant::FromDate(EncodeDate(1, 1, 1))},
      {"d", "'1899-12-29'", Variant::FromDate(EncodeDate(1899, 12, 29))},  // before day 0
      {"d", "'9999-12-31'", Variant::FromDate(EncodeDate(9999, 12, 31))},
      {"d", "'2020-01-02 10:11:12'", Variant::FromDate(DateAndTime(2020, 1, 2, 10, 11, 12, 0))},
      {"d", "2459000.5", Variant::FromDate(EncodeDate(2020, 5, 31))},  // a Julian day
      {"d", "1577836800", Variant::FromDate(EncodeDate(2020, 1, 1))},  // Unix seconds
      {"d", "NULL", Null()},
      {"d", "'2023-02-29'", unreadable, true},
      {"d", "'1900-02-29'", unreadable, true},
      {"d", "'2020-13-01'", unreadable, true},
      {"d", "'2020-00-10'", unreadable, true},
      {"d", "'2020-01-00'", unreadable, true},
      {"d", "'2020-1-02'", unreadable, true},
      {"d", "'2020/01/02'", unreadable, true},
      {"d", "'2020-01-02x'", unreadable, true},
      {"d", "'2O20-01-02'", unreadable, true},
      {"d", "''", unreadable, true},
      {"dt", "'2020-01-02 10:11:12'", Variant::FromDate(DateAndTime(2020, 1, 2, 10, 11, 12, 0))},
      {"dt", "'2020-01-02T10:11:12.345'", Variant::FromDate(DateAndTime(2020, 1, 2, 10, 11, 12, 345))},
      {"dt", "'2020-01-02 10:11'", Variant::FromDate(DateAndTime(2020, 1, 2, 10, 11, 0, 0))},
      {"dt", "'2020-01-02'", Variant::FromDate(EncodeDate(2020, 1, 2))},
      {"dt", "'1899-12-29 06:00:00'", Variant::FromDate(-1.25)},  // before day 0 the time counts away from it
      {"dt", "'2020-01-02T23:59:59'", Variant::FromDate(DateAndTime(2020, 1, 2, 23, 59, 59, 0))},
      {"dt", "'2020-01-02  10:11:12'", Variant::FromDate(DateAndTime(2020, 1, 2, 10, 11, 12, 0))},
      {"dt", "'2020-01-02 24:00:00'", unreadable, true},
      {"dt", "'2020-01-02 10:60:00'", unreadable, true},
      {"dt", "'2020-01-02 10:11:1x'", unreadable, true},
      {"dt", "'2020-01-02 1:11:12'", unreadable, true},
      {"tm", "'10:11:12'", Variant::FromDate(EncodeTime(10, 11, 12, 0))},
      {"tm", "'23:59'", Variant::FromDate(EncodeTime(23, 59, 0, 0))},
      {"n", "-2147483648", Variant(Int64{-2147483647 - 1})},
      {"n", "2147483647", Variant(Int64{2147483647})},
      {"n", "3.0", Variant(Int64{3})},
      {"n", "' 42'", Variant(Int64{42})},
      {"n", "'-7'", Variant(Int64{-7})},
      {"n", "2147483648", unreadable, true},
      {"n", "'4x'", unreadable, true},
      {"big", "9223372036854775807", Variant(Int64{9223372036854775807})},
      {"big", "-9223372036854775808", Variant(Int64{-9223372036854775807 - 1})},
      {"big", "-1", Variant(Int64{-1})},
      {"big", "2.5", unreadable, true},
      {"r", "1e308", Variant(1e308)},
      {"r", "-0.5", Variant(-0.5)},
      {"r", "7", Variant(7.0)},
      {"r", "-9007199254740993", Variant(-9007199254740992.0)},  // an integer a double rounds
      {"r", "'2.5'", Variant(2.5)},
      {"r", "'NaN'", unreadable, true},
      {"amount", "7212.71", Variant(Int64{72127100})},
      {"amount", "-0.1", Variant(Int64{-1000})},
      {"amount", "5", Variant(Int64{50000})},
      {"amount", "0.12346", Variant(Int64{1235})},
      {"amount", "'12.5'", Variant(Int64{125000})},
      {"amount", "-123456789012.34", Variant(Int64{-1234567890123400})},
      {"amount", "1e300", unreadable, true},
      {"cash", "12.34", Variant(12.34)},
      {"cash", "-3", Variant(-3.0)},
      {"s", "''", Variant(String())},
      {"s", "NULL", Null()},
      {"s", "'ab'", Variant(String("ab"))},
      {"s", "'Zürich'", Variant(String("Züri"))},  // cut to four characters, not four bytes
      {"s", "'日本語の'", Variant(String("日本語の"))},
      {"s", "12", Variant(String("12"))},
      {"s", "1.5", Variant(String("1.5"))},
      {"memo", "'naïve ✓ 日本 — ok'", Variant(String("naïve ✓ 日本 — ok"))},
      {"memo", "''", Variant(String())},
      {"flag", "1", Variant(true)},
      {"flag", "0", Variant(false)},
      {"flag", "2.5", Variant(true)},
      {"flag", "'yes'", Variant(true)},
      {"flag", "'F'", Variant(false)},
      {"flag", "'maybe'", unreadable, true},
      {"bin", "x'00FF10'", Variant(String("\0\xFF\x10", 3))},
      {"bin", "x''", Variant(String())},
  };
}

void ExpectValue(TField* field, const TStoredCase& c) {
  if (c.Unreadable) {
    EXPECT_TRUE(field->IsNull());
    EXPECT_EQ(field->DisplayText().rfind("<unreadable: ", 0), 0U) << field->DisplayText();
    return;
  }
  if (c.Expected.IsNull()) {
    EXPECT_TRUE(field->IsNull());
    EXPECT_EQ(field->DisplayText(), "");
    return;
  }
  ASSERT_FALSE(field->IsNull());
  switch (field->DataType()) {
    case ftDate: case ftTime: case ftDateTime:
      EXPECT_NEAR(field->AsDateTime(), c.Expected.AsDateTime(), 1e-9);  // well within a millisecond
      break;
    case ftInteger: case ftLargeint: EXPECT_EQ(field->AsLargeInt(), c.Expected.AsInt64()); break;
    case ftFloat: case ftCurrency: EXPECT_EQ(field->AsFloat(), c.Expected.AsDouble()); break;
    case ftBCD: EXPECT_EQ(field->AsCurrency().Scaled, c.Expected.AsInt64()); break;
    case ftBoolean: EXPECT_EQ(field->AsBoolean(), c.Expected.AsBoolean()); break;
    default: EXPECT_EQ(field->AsString(), c.Expected.AsString()); break;
  }
}

// Each case in a row of its own, its other columns Null, the whole list three times over so that
// the column stores grow past their first room; read through both cursors.
TEST(ADOReadValues, EveryStoredFormReadsAsItsFieldsValue) {
  Owned<TADOConnection> connection(TADOConnection::Create(nullptr));
  connection->SetConnectionString(":memory:");
  connection->Open();
  connection->Database().Execute(kTable);
  const std::vector<TStoredCase> cases = StoredCases();
  constexpr int kRounds = 3;
  for (int round = 0; round < kRounds; ++round)
    for (const TStoredCase& c : cases)
      connection->Database().Execute(String("INSERT INTO v (") + c.Column + ") VALUES (" + c.Stored + ")");

  for (TCursorLocation location : {clUseClient, clUseServer}) {
    SCOPED_TRACE(location == clUseClient ? "client cursor" : "server cursor");
    Owned<TADOQuery> q(TADOQuery::Create(nullptr));
    q->SetConnection(connection.get());
    q->SetCursorLocation(location);
    q->SQL()->SetText("SELECT * FROM v ORDER BY id");
    q->Open();
    const struct {
      const char* Name;
      TFieldType Type;
    } types[] = {{"d", ftDate},       {"dt", ftDateTime}, {"tm", ftTime},      {"n", ftInteger},
                 {"big", ftLargeint}, {"r", ftFloat},     {"amount", ftBCD},   {"cash", ftCurrency},
                 {"s", ftWideString}, {"memo", ftWideMemo}, {"flag", ftBoolean}, {"bin", ftBlob}};
    for (const auto& t : types) EXPECT_EQ(q->FieldByName(t.Name)->DataType(), t.Type) << t.Name;
    for (int round = 0; round < kRounds; ++round)
      for (const TStoredCase& c : cases) {
        SCOPED_TRACE(String(c.Column) + " = " + c.Stored);
        ASSERT_FALSE(q->Eof());
        ExpectValue(q->FieldByName(c.Column), c);
        for (const auto& t : types)
          EXPECT_TRUE(String(t.Name) == c.Column || q->FieldByName(t.Name)->IsNull()) << t.Name;
        q->Next();
      }
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(q->RecordCount(), static_cast<Integer>(cases.size()) * kRounds);
  }
}

// Many rows, read into room made for them in blocks and past it: every cell reads what SQLite
// holds, and a Null cell reads Null (not a value left from the room or from a row before it),
// also in a record appended after the open.
TEST(ADOReadValues, ManyRowsWithNullsEverywhereReadAsStored) {
  Owned<TADOConnection> connection(TADOConnection::Create(nullptr));
  connection->SetConnectionString(":memory:");
  connection->Open();
  TSQLiteDatabase& database = connection->Database();
  database.Execute("CREATE TABLE m (id INTEGER PRIMARY KEY, n INT, big BIGINT, r REAL, cash MONEY, s VARCHAR(12), "
                   "flag BOOLEAN, d DATE); BEGIN");
  constexpr int kRows = 10000;  // more than one block of room
  {
    TSQLiteStatement insert(database, "INSERT INTO m VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (int id = 1; id <= kRows; ++id) {
      insert.BindInt64(1, id);
      // Each column Null on rows of its own pattern, so that Null cells follow values in every one.
      auto value = [&](int column, auto bind) {
        if ((id * (column + 3)) % (column + 5) == 0)
          insert.BindNull(column);
        else
          bind();
      };
      value(2, [&] { insert.BindInt64(2, id * 7 - 20000); });
      value(3, [&] { insert.BindInt64(3, Int64{id} * 1000000007LL); });
      value(4, [&] { insert.BindDouble(4, id / 8.0); });
      value(5, [&] { insert.BindDouble(5, id * 1.25); });
      value(6, [&] { insert.BindText(6, "t" + std::to_string(id)); });
      value(7, [&] { insert.BindInt64(7, id % 2); });
      value(8, [&] { insert.BindText(8, "2024-01-" + std::string(id % 28 < 9 ? "0" : "") + std::to_string(id % 28 + 1)); });
      insert.Step();
      insert.Reset();
    }
  }
  database.Execute("COMMIT");
  Owned<TADOQuery> q(TADOQuery::Create(nullptr));
  q->SetConnection(connection.get());
  q->SetCursorLocation(clUseClient);
  q->SQL()->SetText("SELECT * FROM m ORDER BY id");
  q->Open();
  ASSERT_EQ(q->RecordCount(), kRows);
  const char* const names[] = {"n", "big", "r", "cash", "s", "flag", "d"};
  // The cells as SQLite gives them as text, Null as "null"; the numbers as the fields format them.
  std::vector<std::vector<std::string>> stored(kRows + 1);
  {
    TSQLiteStatement read(database, "SELECT id, n, big, r, cash, s, flag, d FROM m");
    while (read.Step()) {
      std::vector<std::string>& texts = stored[static_cast<size_t>(read.ColumnInt64(0))];
      for (int column = 1; column < 8; ++column)
        texts.push_back(read.ColumnIsNull(column) ? "null" : std::string(read.ColumnText(column)));
      for (int column : {2, 3})
        if (texts[column] != "null") texts[column] = std::to_string(std::stod(texts[column]));
    }
  }
  auto shown = [&] {
    std::vector<std::string> texts;
    for (const char* name : names) {
      TField* field = q->FieldByName(name);
      if (field->IsNull())
        texts.push_back("null");
      else if (std::string(name) == "r" || std::string(name) == "cash")
        texts.push_back(std::to_string(field->AsFloat()));
      else if (std::string(name) == "flag")
        texts.push_back(field->AsBoolean() ? "1" : "0");
      else if (std::string(name) == "d")
        texts.push_back(FormatDateTime("yyyy-mm-dd", field->AsDateTime()));
      else
        texts.push_back(field->AsString());
    }
    return texts;
  };
  for (q->First(); !q->Eof(); q->Next()) {
    const int id = q->FieldByName("id")->AsInteger();
    ASSERT_EQ(shown(), stored[static_cast<size_t>(id)]) << "id " << id;
  }
  // A record appended after the open starts all Null but for what is set.
  q->Append();
  q->FieldByName("id")->SetAsInteger(kRows + 1);
  q->Post();
  EXPECT_EQ(q->FieldByName("id")->AsInteger(), kRows + 1);
  for (const char* name : names) EXPECT_TRUE(q->FieldByName(name)->IsNull()) << name;
}

// Rows enough for arrays of their own mapping: read, closed, changed in the file and read again,
// the records hold what the file holds then (room a close gave back and the open took again
// keeps nothing of the rows before), also fewer rows than before.
TEST(ADOReadValues, ReadAgainAfterTheFileChangedTheRecordsHoldTheNewValues) {
  Owned<TADOConnection> connection(TADOConnection::Create(nullptr));
  connection->SetConnectionString(":memory:");
  connection->Open();
  TSQLiteDatabase& database = connection->Database();
  constexpr int kRows = 300000;  // 2.4 MB of numbers in a column
  database.Execute("CREATE TABLE big (id INTEGER PRIMARY KEY, r REAL, s TEXT)");
  database.Execute("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < " + std::to_string(kRows) +
                   ") INSERT INTO big SELECT i, i * 1.5, 'first ' || i FROM k");
  Owned<TADOQuery> q(TADOQuery::Create(nullptr));
  q->SetConnection(connection.get());
  q->SetCursorLocation(clUseClient);
  q->SQL()->SetText("SELECT id, r, s FROM big ORDER BY id");
  struct TChange {
    const char* Name;
    const char* Sql;
  };
  const TChange changes[] = {
      {"as made", ""},
      {"Nulls, empty and non-ASCII texts, repeated values",
       "UPDATE big SET r = CASE WHEN id % 3 = 0 THEN NULL ELSE -id END, "
       "s = CASE WHEN id % 5 = 0 THEN '' WHEN id % 7 = 0 THEN NULL WHEN id % 2 = 0 THEN 'Zürich' "
       "ELSE 'Ørsted ' || id END"},
      {"fewer rows", "DELETE FROM big WHERE id > 1000 AND id % 4 <> 1"},
      {"one row", "DELETE FROM big WHERE id > 1"},
  };
  for (const TChange& change : changes) {
    SCOPED_TRACE(change.Name);
    q->Close();
    if (*change.Sql) database.Execute(change.Sql);
    q->Open();
    std::vector<std::string> stored;
    TSQLiteStatement read(database, "SELECT id, r, s FROM big ORDER BY id");
    while (read.Step())
      stored.push_back(std::string(read.ColumnText(0)) + "|" +
                       (read.ColumnIsNull(1) ? "null" : std::to_string(read.ColumnDouble(1))) + "|" +
                       (read.ColumnIsNull(2) ? "null" : "'" + std::string(read.ColumnText(2)) + "'"));
    ASSERT_EQ(q->RecordCount(), static_cast<Integer>(stored.size()));
    size_t at = 0;
    for (q->First(); !q->Eof(); q->Next(), ++at) {
      TField* r = q->FieldByName("r");
      TField* s = q->FieldByName("s");
      const std::string shown = q->FieldByName("id")->AsString() + "|" +
                                (r->IsNull() ? "null" : std::to_string(r->AsFloat())) + "|" +
                                (s->IsNull() ? "null" : "'" + s->AsString() + "'");
      ASSERT_EQ(shown, stored[at]);
    }
  }
}

// The plain forms SQLite writes are read on a short path: each must give the very value (to the
// bit) that the general reading gives the same text with a trailing space.
TEST(ADOReadValues, PlainDateTextsReadAsTheGeneralFormsDo) {
  for (const char* text : {"2020-01-02", "1899-12-30", "1899-12-29", "0001-01-01", "9999-12-31", "2024-02-29",
                           "2020-01-02 10:11:12", "2020-01-02T23:59:59", "1899-12-29 06:00:00", "0001-01-01 00:00:01",
                           "1900-03-01 12:34:56", "9999-12-31 23:59:59"}) {
    SCOPED_TRACE(text);
    TDateTime plain = -1, general = -2;
    ASSERT_TRUE(TryParseSQLiteDateTime(text, plain));
    ASSERT_TRUE(TryParseSQLiteDateTime(std::string(text) + " ", general));
    EXPECT_EQ(std::memcmp(&plain, &general, sizeof plain), 0) << plain << " " << general;
  }
}

// Rows enough for column arrays of several large pages each, mapped as large blocks and grown
// across many blocks of rows: every record reads, in the file's order, what SQLite holds:
// integers, floats, texts, dates and Nulls.
TEST(ADOReadValues, ColumnArraysOfSeveralLargePagesReadInOrderAsStored) {
  Owned<TADOConnection> connection(TADOConnection::Create(nullptr));
  connection->SetConnectionString(":memory:");
  connection->Open();
  constexpr int kRows = 600000;  // 4.8 MB of numbers in a column of floats
  connection->Database().Execute(
      "CREATE TABLE big (id INTEGER PRIMARY KEY, n INT, r REAL, s VARCHAR(8), d DATE);"
      "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 600000) "
      "INSERT INTO big SELECT x, CASE WHEN x % 7 = 0 THEN NULL ELSE x * 3 - 900000 END, x / 4.0, "
      "CASE WHEN x % 11 = 0 THEN NULL ELSE 'n' || (x % 1000) END, date('2000-01-01', (x % 3650) || ' days') FROM c");
  Owned<TADOQuery> q(TADOQuery::Create(nullptr));
  q->SetConnection(connection.get());
  q->SetCursorLocation(clUseClient);
  q->SQL()->SetText("SELECT * FROM big");
  q->Open();
  ASSERT_EQ(q->RecordCount(), kRows);
  TField* const id = q->FieldByName("id");
  TField* const n = q->FieldByName("n");
  TField* const r = q->FieldByName("r");
  TField* const text = q->FieldByName("s");
  TField* const d = q->FieldByName("d");
  const TDateTime firstDay = EncodeDate(2000, 1, 1);
  int expected = 0;
  for (q->First(); !q->Eof(); q->Next()) {
    const int x = ++expected;
    ASSERT_EQ(id->AsInteger(), x);
    if (x % 7 == 0) {
      ASSERT_TRUE(n->IsNull()) << x;
    } else {
      ASSERT_EQ(n->AsInteger(), x * 3 - 900000) << x;
    }
    ASSERT_EQ(r->AsFloat(), x / 4.0) << x;
    if (x % 11 == 0) {
      ASSERT_TRUE(text->IsNull()) << x;
    } else {
      ASSERT_EQ(text->AsString(), "n" + std::to_string(x % 1000)) << x;
    }
    ASSERT_EQ(d->AsDateTime(), firstDay + x % 3650) << x;
  }
  EXPECT_EQ(expected, kRows);
}

}  // namespace
