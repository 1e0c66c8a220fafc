// The soak test's session: a seeded random stream of user events (clicks, keys, the wheel, the
// in-place editor and its lists, title-click sorts, the grid's own column filters, the filter
// list and the filter form, inserts, deletes, selection, copy, layout saves and loads) on the
// virtual clock, through synthetic input over a grid bound to a dataset of a few typed columns.
// A model of the expected rows (TSoakModel) follows what the user did and what the dataset
// posted; every CheckEvery events and at the end the dataset (and the table, for SQLite) is
// compared with it.
//
// VARNIX_SOAK_EVENTS sets the length (default 1000: a few seconds a dataset), VARNIX_SOAK_SEED
// the seed (default a fixed one; "random" draws one). A session depends on nothing that ran
// before it in the process, so a failure's replay line runs that session alone:
//   VARNIX_SOAK_SEED=<seed> VARNIX_SOAK_EVENTS=<event + 1> VARNIX_SOAK_TRACE=1 test_soak
//     --gtest_filter=SoakSession.<session>
// VARNIX_SOAK_TRACE=1 prints each event as it runs. scripts/soak.sh runs long sessions.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <vector>

#include "grid/VnDBGrids.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/Dialogs.h"
#include "tests/grid/GridTestSupport.h"
#include "tests/platform/rtl/RtlTestSupport.h"
#include "tests/soak/SoakModel.h"

namespace VnDBFilter {
class TVnDBGridFilterForm;
class TVnDBGridFilterList;
}  // namespace VnDBFilter

namespace soaktest {
using namespace VnDBGrids;

class SoakSession : public gridtest::GridFormTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // ---- The datasets (each with the same fields: SoakFields) ----
  // A client dataset of rows; the application numbers new records in OnNewRecord.
  TClientDataSet* MakeClientRows(Integer rows);
  // A client-cursor query over the table "items" of a new SQLite file; the database numbers new
  // records.
  TADOQuery* MakeSQLiteRows(Integer rows);

  // Puts the grid over the dataset, runs the session and checks the dataset (and the table when
  // there is a connection) against the model at the end.
  void RunSession(TDataSet* dataSet);

 public:
  // One kind of user event: a name for the trace and a weight among the kinds.
  struct TEventKind {
    const char* Name;
    Integer Weight;
    std::function<void()> Run;
  };

 private:
  // ---- The events (SoakEvents.cpp) ----
  void MakeEventKinds();
  // ---- The filter events (SoakFilterEvents.cpp) ----
  // The grid's own column filters set and cleared by the program, the filter list and the filter
  // form as the user works them.
  void AddFilterEventKinds();
  void FilterListSession();
  void FilterFormSession();
  // A click on the filter button of a random column's title (the list's options drawn at
  // random); the list opened, nil when none did.
  VnDBFilter::TVnDBGridFilterList* DropFilterList();
  VnDBFilter::TVnDBGridFilterList* OpenFilterList();
  // Ticks, keys, title clicks and entries in the open list.
  void WorkInFilterList(Integer steps);
  // OK, Cancel, Enter, Escape or a click outside; a list that stays open gets Escape.
  void CloseFilterList();
  // Conditions, a value typed, the join and NOT, then OK, Cancel, Enter or Escape.
  void FillFilterForm(VnDBFilter::TVnDBGridFilterForm* form);
  // The user at a modal form: the filter form is filled in and closed; a form still open (a
  // value refused) gets Escape, then Cancel. Any other modal form is a fault.
  void AnswerModalForm(TCustomForm* form);
  const TEventKind& PickEvent();

  void ClickCell(bool ctrl, bool shift);
  void DoubleClickCell();
  void ClickTitle(bool shift);
  void NavigationKey();
  void Wheel();
  void TypeIntoCell();
  void EditorKey();
  void DropDownAndChoose();
  void ClickEditorButton();
  void StepList();
  void InsertRecord();
  void DeleteRecord();
  void EscapeKey();
  void SelectionKey();
  void CopyKey();
  void SaveLayout();
  void LoadLayout();
  void ResizeColumn();
  void MoveColumn();
  void Idle();
  void HoverCell();

  // ---- Helpers ----
  Integer Random(Integer count) { return static_cast<Integer>(FRandom() % static_cast<std::uint64_t>(count)); }
  bool Chance(Integer percent) { return Random(100) < percent; }
  TVnColumn* Column(const char* fieldName) { return FGrid->FindColumn(fieldName, 0); }
  TPoint CellCentre(Integer rawCol, Integer rawRow);
  // A raw data cell in view (column, row); false when the grid shows none.
  bool RandomDataCell(Integer& rawCol, Integer& rawRow);
  // The user works on the selected column's field from now on.
  void TouchSelectedField();
  void Key(Word key, TShiftState shift = {});
  void Settle();
  String TextFor(TField* field);

  // ---- The run ----
  void RunEvent(Integer index);
  bool Check(Integer index, const char* when);
  void ReportFault(Integer index, const String& fault);
  // The command line that replays the session up to that many events.
  String ReplayLine(Integer events) const;

 protected:
  TVnDBGrid* FGrid = nullptr;
  TADOConnection* FConnection = nullptr;
  TMemoryDataSet* FCustomers = nullptr;
  vcltest::TempDir FDir;
  TSoakModel FModel;
  Integer FNextId = 0;  // the application's numbering of new client records

 private:
  TDataSet* FDataSet = nullptr;
  std::uint64_t FSeed = 0;
  std::mt19937_64 FRandom;
  std::vector<TEventKind> FKinds;
  Integer FTotalWeight = 0;
  bool FTrace = false;
  // The answer the next delete question gets.
  TModalResult FDeleteAnswer = mrOk;
  std::vector<String> FUnexpected;  // dialogs and shown errors no user action explains
  std::deque<String> FRecent;       // the last events, for the failure report
  TDialogHook FSavedDialogHook;
  TModalIdleHook FSavedModalHook;
  // The modal form the user answers now and how often its loop has come to wait.
  TCustomForm* FModalForm = nullptr;
  Integer FModalSteps = 0;
  Integer FSavedDropDownDelay = 0;
};

}  // namespace soaktest
