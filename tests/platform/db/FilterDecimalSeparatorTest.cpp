// Numbers with the locale's decimal separator in filter texts: an option of each dataset, on
// for the client and BDE families, off for the others.
#include "DbTestSupport.h"
#include "platform/db/FilterExpression.h"
#include "tests/support/DataSetFamilies.h"

using namespace dbtest;

namespace {

struct CommaLocale {
  TFormatSettings Saved = FormatSettings;
  CommaLocale() {
    FormatSettings.DecimalSeparator = U',';
    FormatSettings.ThousandSeparator = U'.';
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;
  ~CommaLocale() { FormatSettings = Saved; }
};

// Prices 1.25, 1.5, 2.5 and 10 with IDs 1..4.
template <class T>
T* MakePrices() {
  T* ds = T::Create(nullptr);
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("Price", ftFloat);
  ds->CreateDataSet();
  int id = 0;
  for (double price : {1.25, 1.5, 2.5, 10.0}) ds->AppendRecord({++id, price});
  return ds;
}

bool Passes(const char* text, double price, Char separator) {
  return TFilterExpression::Parse(text, {}, separator)->Evaluate([&](size_t) { return Variant(price); });
}

TEST(FilterDecimalSeparator, TheLanguageReadsTheGivenSeparatorBesidesThePoint) {
  struct Case {
    const char* Text;
    double Price;
    bool Comma, Point;  // the outcome with "," and with "." as the dataset's separator
  };
  const Case cases[] = {
      {"Price > 1,5", 2, true, false},   // "." only: "1,5" is no number here
      {"Price = 1.5", 1.5, true, true},  // the point is read in any case
      {"Price IN (1,5, 2,5)", 2.5, true, false},
      {"Price IN (1,2)", 1.2, true, false},  // a digit after the separator continues the number
      {"Price IN (1, 2)", 2, true, true},
      {"Price = -0,5", -0.5, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(Passes(c.Text, c.Price, U','), c.Comma);
    bool point = false;
    try {
      point = Passes(c.Text, c.Price, U'.');
    } catch (const EDatabaseError&) {
      point = false;
    }
    EXPECT_EQ(point, c.Point);
  }
}

TEST(FilterDecimalSeparator, FamiliesThatUseTheLocaleSeparator) {
  CommaLocale locale;
  Owned<TClientDataSet> client(MakePrices<TClientDataSet>());
  Owned<dbfamilies::TTable> bde(MakePrices<dbfamilies::TTable>());
  Owned<dbfamilies::TFDMemTable> fireDac(MakePrices<dbfamilies::TFDMemTable>());
  Owned<TMemoryDataSet> memory(MakePrices<TMemoryDataSet>());
  for (TDataSet* ds : std::initializer_list<TDataSet*>{client.get(), bde.get()}) {
    SCOPED_TRACE(ds->ClassName());
    EXPECT_TRUE(ds->FilterLocaleDecimalSeparator());
    ds->SetFilter("Price IN (1,5, 2,5) OR Price > 9,5");
    ds->SetFiltered(true);
    EXPECT_EQ(ScanIds(ds), (std::vector<int>{2, 3, 4}));
  }
  for (TDataSet* ds : std::initializer_list<TDataSet*>{fireDac.get(), memory.get()}) {
    SCOPED_TRACE(ds->ClassName());
    EXPECT_FALSE(ds->FilterLocaleDecimalSeparator());
    ds->SetFiltered(true);
    EXPECT_THROW(ds->SetFilter("Price > 1,5"), EDatabaseError);
    ds->SetFilter("Price > 1.5");
    EXPECT_EQ(ScanIds(ds), (std::vector<int>{3, 4}));
    // The option is the dataset's: switched on, the text is read again.
    ds->SetFiltered(false);
    ds->SetFilter("Price >= 2,5");
    ds->SetFilterLocaleDecimalSeparator(true);
    ds->SetFiltered(true);
    EXPECT_EQ(ScanIds(ds), (std::vector<int>{3, 4}));
    EXPECT_THROW(ds->SetFilterLocaleDecimalSeparator(false), EDatabaseError);  // the text needs it
    EXPECT_TRUE(ds->FilterLocaleDecimalSeparator());
  }
}

}  // namespace
