#include "tests/soak/SoakSession.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "grid/control/GridUnitVariables.h"
#include "platform/db/DBConsts.h"
#include "platform/rtl/DateUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Screen.h"
#include "tests/editors/DropDownTestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace soaktest {

namespace {

// Where a crash, an assertion or a sanitizer report leaves the session: printed on the way out
// so that the run replays.
char crashNote[320] = "";

void PrintCrashNote() {
  if (crashNote[0]) {
    const ssize_t written = ::write(2, crashNote, std::strlen(crashNote));
    static_cast<void>(written);
  }
}

void OnFatalSignal(int signal) {
  PrintCrashNote();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void InstallCrashNote() {
  static const bool installed = [] {
    std::signal(SIGABRT, OnFatalSignal);
    std::signal(SIGSEGV, OnFatalSignal);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(PrintCrashNote);
#endif
    return true;
  }();
  static_cast<void>(installed);
}

std::uint64_t SoakSeed() {
  const char* text = std::getenv("VARNIX_SOAK_SEED");
  if (!text || !*text) return 20261215;
  if (std::string(text) == "random") return std::random_device()() * 65536ull + std::random_device()();
  return std::strtoull(text, nullptr, 10);
}

Integer SoakEvents() {
  const char* text = std::getenv("VARNIX_SOAK_EVENTS");
  const long long count = text && *text ? std::atoll(text) : 1000;
  return static_cast<Integer>(count > 0 ? count : 1000);
}

// The errors a user's input may bring up (a text that is no number or date, a record the
// database refuses); anything else shown is a fault.
bool IsUserInputError(const TShownException& shown) {
  return shown.ClassName == "EConvertError" || shown.ClassName == "EDatabaseError";
}

constexpr Integer CheckEvery = 250;
constexpr Integer ProgressEvery = 10000;
constexpr size_t RecentEvents = 25;

}  // namespace

void SoakSession::SetUp() {
  GridFormTest::SetUp();
  InstallCrashNote();
  // A session depends on nothing an earlier one in the process left: the clipboard is the
  // process's (a paste into a filter list ticks what was copied last).
  Clipboard()->Clear();
  FSavedDropDownDelay = ListDropDownDelay;
  ListDropDownDelay = 0;
  Mouse->SetWheelScrollLines(3);
  Mouse->SetWheelScrollsPage(false);
  FTrace = std::getenv("VARNIX_SOAK_TRACE") != nullptr;
  FCustomers = dropdowntest::MakeNames(form, {"Ada", "Bob", "Cid", "Dora", "Emil", "Frank", "Greta", "Hugo"});
  FSavedDialogHook = SetDialogHook([this](TDialogCall& call) {
    if (call.Kind == dkMessage && (call.Text == SDeleteRecordQuestion || call.Text == SDeleteMultipleRecordsQuestion)) {
      call.Result = FDeleteAnswer;
      if (call.Result == mrOk) FModel.ApproveDeletes(std::max<Integer>(1, FGrid->SelectedRows()->Count()));
      return;
    }
    // The error box of a shown error: the user reads it and presses OK. Whether the error was
    // one a user's input may bring up is judged from the application's record (RunEvent).
    if (call.Kind == dkMessage && call.DlgType == mtError && call.Buttons == TMsgDlgButtons{mbOK}) {
      call.Result = mrOk;
      return;
    }
    FUnexpected.push_back("an unexpected dialog: \"" + call.Text + "\"");
    call.Result = mrCancel;
  });
  FSavedModalHook = SetModalIdleHook([this](TCustomForm* form) { AnswerModalForm(form); });
}

void SoakSession::TearDown() {
  FModel.Detach();
  SetDialogHook(std::move(FSavedDialogHook));
  SetModalIdleHook(std::move(FSavedModalHook));
  ListDropDownDelay = FSavedDropDownDelay;
  crashNote[0] = 0;
  GridFormTest::TearDown();
}

// ---- The datasets ------------------------------------------------------------------------------

namespace {

const char* const soakStatuses[] = {"new", "open", "closed", "returned"};

// The values of the n-th starting row: some fields left empty, as real data has them.
void FillSoakRow(Integer n, const std::function<void(size_t, const Variant&)>& set) {
  set(1, n % 7 == 3 ? Variant() : Variant(String("Item ") + IntToStr(n)));
  set(2, n % 11 == 5 ? Variant() : Variant(n * 2.5 - 20));
  set(3, n % 9 == 4 ? Variant() : Variant::FromDate(EncodeDate(static_cast<Word>(1990 + n % 30), static_cast<Word>(1 + n % 12), static_cast<Word>(1 + n % 28))));
  set(4, Variant(String(soakStatuses[n % 4])));
  set(5, n % 8 == 6 ? Variant() : Variant(1 + n % 8));
}

}  // namespace

TClientDataSet* SoakSession::MakeClientRows(Integer rows) {
  auto* ds = TClientDataSet::Create(form);
  ds->SetName("Items");
  ds->FieldDefs()->Add("id", ftInteger);
  ds->FieldDefs()->Add("name", ftString, 20);
  ds->FieldDefs()->Add("amount", ftFloat);
  ds->FieldDefs()->Add("born", ftDate);
  ds->FieldDefs()->Add("status", ftString, 10);
  ds->FieldDefs()->Add("customer", ftInteger);
  ds->CreateDataSet();
  for (Integer n = 1; n <= rows; ++n) {
    ds->Append();
    ds->FieldByName("id")->SetAsInteger(n);
    FillSoakRow(n, [&](size_t f, const Variant& v) { ds->FieldByName(SoakFields[f])->SetValue(v); });
    ds->Post();
  }
  ds->First();
  FNextId = rows;
  // What the application's form fills in for a new record: its number and the status "new".
  ds->OnNewRecord = [this](TDataSet* d) {
    d->FieldByName("id")->SetAsInteger(++FNextId);
    d->FieldByName("status")->SetAsString("new");
  };
  return ds;
}

TADOQuery* SoakSession::MakeSQLiteRows(Integer rows) {
  FConnection = TADOConnection::Create(form);
  FConnection->SetConnectionString("Data Source=" + FDir.File("soak.db") + ";Mode=Create");
  FConnection->Open();
  FConnection->Execute(
      "CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(20), amount REAL, born DATE, status VARCHAR(10), "
      "customer INTEGER)");
  TSQLiteStatement insert(FConnection->Database(), "INSERT INTO items VALUES (?, ?, ?, ?, ?, ?)");
  for (Integer n = 1; n <= rows; ++n) {
    insert.Reset();
    insert.BindInt64(1, n);
    FillSoakRow(n, [&](size_t f, const Variant& v) {
      if (f == 3 && !v.IsNull()) insert.BindText(static_cast<Integer>(f + 1), SQLiteDateText(v.AsDateTime()));
      else insert.Bind(static_cast<Integer>(f + 1), v);
    });
    insert.Step();
  }
  auto* query = TADOQuery::Create(form);
  query->SetName("Items");
  query->SetConnection(FConnection);
  query->SetCursorLocation(clUseClient);
  query->SQL()->SetText("SELECT id, name, amount, born, status, customer FROM items");
  query->OnNewRecord = [](TDataSet* d) { d->FieldByName("status")->SetAsString("new"); };
  query->Open();
  // A new record that a filter hides once posted is found by the key the database gave it.
  FModel.NewKey = [this] { return static_cast<Int64>(FConnection->Database().LastInsertRowId()); };
  return query;
}

// ---- The run -----------------------------------------------------------------------------------

void SoakSession::RunSession(TDataSet* dataSet) {
  FDataSet = dataSet;
  FSeed = SoakSeed();
  FRandom.seed(FSeed);
  const Integer events = SoakEvents();
  std::printf("soak: %s, seed %llu, %d events\n", dataSet->ClassName().c_str(), static_cast<unsigned long long>(FSeed),
              static_cast<int>(events));

  FGrid = PlaceGrid(dataSet);
  FGrid->SetOptions(FGrid->Options() + dgMultiSelect + dgExtendedSelect + dgConfirmDelete);
  FGrid->SetOptionsEx(FGrid->OptionsEx() + dgLoadCurrentOrder + dgAutoUpdateOrder);
  FGrid->FilterGrid()->SetAutoFilter(true);  // the titles' filter buttons
  TVnDBGridSettings* settings = FGrid->Settings();
  settings->SetIniFile(true);
  settings->SetFileName(FDir.File("layout.ini"));
  settings->SetOptions(settings->Options() + TVnSettingsOptions{soOrderFields, soLinesCount, soFilters, soFiltered});
  for (const char* name : SoakFields) FGrid->Columns()->Add()->SetFieldName(name);
  Column("id")->SetReadOnly(true);
  Column("amount")->SetButtonStyle(cbsCalculator);
  for (const char* status : soakStatuses) Column("status")->PickList()->Add(status);
  TVnColumn* customer = Column("customer");
  customer->SetKeyField("customer");
  customer->SetLookupDataSet(FCustomers);
  customer->SetLookupKeyField("ID");
  customer->SetLookupResultField("Name");
  ShowForm();
  FGrid->SetFocus();
  Pump();

  TSoakValues defaults;
  defaults[4] = String("new");
  FModel.Attach(dataSet, defaults);
  MakeEventKinds();
  Application->ClearShownExceptions();

  for (Integer index = 0; index < events; ++index) {
    RunEvent(index);
    if (!Check(index, (index + 1) % CheckEvery == 0 ? "check" : nullptr)) return;
    if ((index + 1) % ProgressEvery == 0) {
      std::printf("soak: %d events, %d records\n", static_cast<int>(index + 1), static_cast<int>(FModel.Size()));
      std::fflush(stdout);
    }
  }
  // The user ends the session: Escape leaves the editor and cancels what is pending, and the
  // filters go so that every record shows.
  for (Integer i = 0; i < 3 && (FGrid->EditorMode() || dataSet->State() != dsBrowse); ++i) Key(VK_ESCAPE);
  if (dataSet->State() != dsBrowse) dataSet->Cancel();
  for (Integer c = 0; c < FGrid->Columns()->Count(); ++c) {
    FGrid->Columns()->GetColumn(c)->SetFilterText("");
    FGrid->Columns()->GetColumn(c)->FilterList()->Clear();
  }
  Pump();
  if (!Check(events, "end")) return;
  std::printf("soak: %d posts (%d new records), %d deletes, %d records at the end\n", static_cast<int>(FModel.Posts()),
              static_cast<int>(FModel.Inserts()), static_cast<int>(FModel.Deletes()), static_cast<int>(FModel.Size()));
}

void SoakSession::RunEvent(Integer index) {
  std::snprintf(crashNote, sizeof crashNote, "soak: crashed at event %d of seed %llu\nreplay: %s\n",
                static_cast<int>(index), static_cast<unsigned long long>(FSeed), ReplayLine(index + 1).c_str());
  FModel.ForgetTouchesInBrowse();
  FModalForm = nullptr;
  // Keys and clicks in an open editor or list work on the selected field.
  if (FGrid->EditorMode()) TouchSelectedField();
  const TEventKind& kind = PickEvent();
  const TField* selected = FGrid->SelectedField();
  String line = IntToStr(index) + ": " + kind.Name + " on " + (selected ? selected->FieldName() : String("-")) +
                " at id " + FDataSet->FieldByName("id")->AsString() + " (" +
                (FDataSet->State() == dsBrowse ? "browse" : FDataSet->State() == dsInsert ? "insert" : "edit") + ")";
  if (FTrace) std::printf("%s\n", line.c_str());
  FRecent.push_back(std::move(line));
  if (FRecent.size() > RecentEvents) FRecent.pop_front();
  try {
    kind.Run();
    Settle();
  } catch (const Exception& e) {
    // What the program calls for the user (a layout loaded, a filter set) raises to its caller;
    // the application's loop shows it as it shows the errors of keys and clicks.
    const TShownException shown{e.ClassName(), e.Message()};
    if (!IsUserInputError(shown)) FUnexpected.push_back("an error raised: " + shown.ClassName + ": " + shown.Message);
  }
  FModel.EndAction();
  // Left off, the controls would hear nothing the dataset does from then on.
  if (FDataSet->ControlsDisabled()) FUnexpected.push_back("the dataset's controls stayed off after the event");
  for (const TShownException& shown : Application->ShownExceptions())
    if (!IsUserInputError(shown)) FUnexpected.push_back("an error shown: " + shown.ClassName + ": " + shown.Message);
  Application->ClearShownExceptions();
}

bool SoakSession::Check(Integer index, const char* when) {
  String fault = FModel.Fault();
  if (fault.empty() && !FUnexpected.empty()) fault = FUnexpected.front();
  if (fault.empty() && when) {
    if (FDataSet->State() == dsBrowse && !FGrid->EditorMode()) fault = FModel.CheckDataSet();
    if (fault.empty() && FConnection) fault = FModel.CheckTable(FConnection->Database(), "items");
  }
  if (fault.empty()) return true;
  ReportFault(index, fault);
  return false;
}

void SoakSession::ReportFault(Integer index, const String& fault) {
  String recent;
  for (const String& line : FRecent) recent += "  " + line + "\n";
  ADD_FAILURE() << "soak fault at event " << index << " of seed " << FSeed << " (" << FDataSet->ClassName()
                << "): " << fault << "\nreplay: " << ReplayLine(index + 1) << "\nthe last events:\n"
                << recent;
}

// The session alone, up to the event given: what ran before it in the process leaves nothing
// behind that it depends on (SetUp).
String SoakSession::ReplayLine(Integer events) const {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return "VARNIX_SOAK_SEED=" + UIntToStr(FSeed) + " VARNIX_SOAK_EVENTS=" + IntToStr(events) +
         " VARNIX_SOAK_TRACE=1 test_soak --gtest_filter=" + test->test_suite_name() + "." + test->name();
}

// ---- Helpers -----------------------------------------------------------------------------------

TPoint SoakSession::CellCentre(Integer rawCol, Integer rawRow) {
  const TRect r = FGrid->CellRect(rawCol, rawRow);
  return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

bool SoakSession::RandomDataCell(Integer& rawCol, Integer& rawRow) {
  const Integer rows = std::min(FGrid->GetVisibleRowCount(), FGrid->DataLink()->RecordCount());
  const Integer cols = std::min(FGrid->VisibleColCount(), FGrid->ColCount() - FGrid->LeftCol());
  if (rows <= 0 || cols <= 0) return false;
  rawRow = FGrid->TitleOffset() + Random(rows);
  rawCol = FGrid->LeftCol() + Random(cols);
  return true;
}

void SoakSession::TouchSelectedField() {
  if (TField* field = FGrid->SelectedField()) FModel.Touch(field->FieldName());
}

void SoakSession::Key(Word key, TShiftState shift) {
  Input.Key(key, shift);
  Pump();
}

void SoakSession::Settle() { Pump(); }

const SoakSession::TEventKind& SoakSession::PickEvent() {
  Integer at = Random(FTotalWeight);
  for (const TEventKind& kind : FKinds) {
    if (at < kind.Weight) return kind;
    at -= kind.Weight;
  }
  return FKinds.back();
}

}  // namespace soaktest
