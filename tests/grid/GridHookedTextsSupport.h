// Texts an application makes its own, for the tests of everything that reads cell texts: a
// grid subclass's ColGetText, the grid's OnColGetText, field classes with their own GetText, a
// field's OnGetText, a display format, currency. A grid over orders of people, hooked one way.
#pragma once
#include "GridTestSupport.h"
#include "platform/db/FieldTypes.h"

namespace gridtest {

// The name column's text with the title of the record's person: a text the record decides, not
// the name alone.
inline String TitledName(TVnColumn* column, const String& text) {
  if (!SameText(column->FieldName(), "Name") || text.empty()) return text;
  return column->Field()->DataSet()->FieldByName("Title")->AsString() + " " + text;
}

class TTitledGrid : public TVnDBGrid {
  VCL_CLASS(TTitledGrid, TVnDBGrid)
 public:
  explicit TTitledGrid(TComponent* owner) : TVnDBGrid(owner) {}
  String ColGetText(TVnColumn* column, const String& text, TTextKind kind) override {
    return TitledName(column, TVnDBGrid::ColGetText(column, text, kind));
  }
};

// A quantity shown as a lot number: "N7 lot".
class TLotField : public TFloatField {
  VCL_CLASS(TLotField, TFloatField)
 public:
  explicit TLotField(TComponent* owner) : TFloatField(owner) {}

 protected:
  void GetText(String& text, bool) const override {
    text = IsNull() ? String() : "N" + IntToStr(static_cast<Integer>(AsFloat())) + " lot";
  }
};

// A person's name shown with a doctor's title.
class TDoctorField : public TStringField {
  VCL_CLASS(TDoctorField, TStringField)
 public:
  explicit TDoctorField(TComponent* owner) : TStringField(owner) {}

 protected:
  void GetText(String& text, bool) const override { text = IsNull() ? String() : "Dr " + AsString(); }
};

// How the texts are hooked.
enum THook { hkPlain, hkGridOverride, hkGridEvent, hkFieldClass, hkFieldEvent, hkFormat, hkCurrency };

inline const char* HookName(THook hook) {
  static const char* const names[] = {"plain", "grid override", "grid event", "field class", "field event", "format",
                                      "currency"};
  return names[hook];
}

template <class F>
F* AddField(TDataSet* dataSet, const char* name, Integer size = 0) {
  F* field = F::Create(dataSet);
  field->SetFieldName(name);
  if (size > 0) field->SetSize(size);
  field->SetDataSet(dataSet);
  return field;
}

class HookedTextsTest : public GridFormTest {
 protected:
  static constexpr int Orders = 240;

  // Orders of people: a title and a name, a quantity, a person's number looked up in people
  // (number 4 is nobody); the texts hooked as asked.
  void Build(THook hook) {
    // The grid and data of the hook built before go first.
    for (TComponent* built : std::initializer_list<TComponent*>{grid, source, orders, people}) vcl::Free(built);
    grid = nullptr;
    source = nullptr;
    orders = people = nullptr;
    people = TMemoryDataSet::Create(form);
    AddField<TIntegerField>(people, "ID");
    TStringField* name = hook == hkFieldClass ? AddField<TDoctorField>(people, "Name", 20)
                                              : AddField<TStringField>(people, "Name", 20);
    if (hook == hkFieldEvent) name->OnGetText = [](TField* f, String& text, bool) { text = "Dr " + f->AsString(); };
    TFloatField* balance = hook == hkCurrency ? AddField<TCurrencyField>(people, "Balance")
                                              : AddField<TFloatField>(people, "Balance");
    if (hook == hkFormat) balance->SetDisplayFormat("0.00");
    people->CreateDataSet();
    const struct {
      int Id;
      const char* Name;
      double Balance;
    } persons[] = {{1, "Ann", 7}, {2, "Bob", 12.5}, {3, "Cy", 0.25}};
    for (const auto& p : persons) people->AppendRecord({Variant(p.Id), Variant(p.Name), Variant(p.Balance)});

    orders = TMemoryDataSet::Create(form);
    AddField<TIntegerField>(orders, "ID");
    AddField<TStringField>(orders, "Title", 4);
    AddField<TStringField>(orders, "Name", 10);
    TFloatField* quantity =
        hook == hkFieldClass ? AddField<TLotField>(orders, "Qty") : AddField<TFloatField>(orders, "Qty");
    if (hook == hkFormat) quantity->SetDisplayFormat("0.00 'kg'");
    if (hook == hkCurrency) quantity->SetCurrency(true);
    AddField<TIntegerField>(orders, "Person");
    orders->CreateDataSet();
    const char* const names[] = {"Ann", "Bob", "Cy", "Dee", "Eve"};
    for (int i = 1; i <= Orders; ++i)
      orders->AppendRecord({Variant(i), Variant(i % 3 == 0 ? "Mr" : "Ms"), Variant(names[i % 5]), Variant(i % 13 + 0.5),
                            i % 7 == 0 ? Null() : Variant(i % 4 + 1)});
    orders->First();
    static const char* const gridNames[] = {"Plain", "Override", "GridEvent", "FieldClass", "FieldEvent", "Format",
                                            "Currency"};
    grid = hook == hkGridOverride ? PlaceGrid<TTitledGrid>(orders, gridNames[hook]) : PlaceGrid(orders, gridNames[hook]);
    if (hook == hkGridEvent)
      grid->OnColGetText = [](TVnColumn* column, String& text, TTextKind) { text = TitledName(column, text); };
    person = grid->Columns()->GetColumn(4);
    person->SetLookupDataSet(people);
    person->SetLookupKeyField("ID");
    person->SetLookupResultField(hook == hkFormat || hook == hkCurrency ? "Balance" : "Name");
    ShowForm();
  }
  int CurrentId() { return orders->FieldByName("ID")->AsInteger(); }

  // Each record's cells as the record shows them, read with the record current.
  std::vector<std::vector<String>> Shown() {
    std::vector<std::vector<String>> shown;
    for (orders->First(); !orders->Eof(); orders->Next()) {
      shown.emplace_back();
      for (Integer c = 0; c < grid->Columns()->Count(); ++c) shown.back().push_back(grid->Columns()->GetColumn(c)->DisplayText());
    }
    orders->First();
    return shown;
  }

  TMemoryDataSet* people = nullptr;
  TMemoryDataSet* orders = nullptr;
  TVnDBGrid* grid = nullptr;
  TVnColumn* person = nullptr;
};

}  // namespace gridtest
