// The column stream: the columns and the order text as a component stream (the form-file
// format) whose root is a TVnColumnsWrapper.
//
// The wrapper is owned by the grid's owner while it is written or read, so that references
// (menus, image lists, lookup datasets) are named and found among that owner's components and
// nowhere else. Reading goes into a scratch collection first; this collection changes only
// after the whole stream was read, so a stream that fails leaves the columns and the sort order
// as they were.
#include <memory>

#include "grid/control/DBGrid.h"
#include "grid/model/Columns.h"
#include "platform/rtl/FileSaves.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/Streams.h"

namespace VnDBGrids {

namespace {
// A wrapper made for one call, owned by the grid's owner, freed at the end.
struct TWrapperScope {
  TVnColumnsWrapper* Wrapper;
  explicit TWrapperScope(TVnCustomDBGrid* grid)
      : Wrapper(TVnColumnsWrapper::Create(grid ? grid->Owner() : nullptr)) {}
  ~TWrapperScope() { vcl::Free(Wrapper); }
  TWrapperScope(const TWrapperScope&) = delete;
  TWrapperScope& operator=(const TWrapperScope&) = delete;
};
}  // namespace

void TVnDBGridColumns::SaveToStream(TStream* stream) {
  TWrapperScope scope(FGrid);
  scope.Wrapper->SetColumns(this);
  if (FGrid) {
    scope.Wrapper->SetOrderFields(FGrid->GetOrderFields());
    FGrid->SetColumnsState(TComponentState{csWriting});
  }
  auto reset = Finally([this] {
    if (FGrid) FGrid->SetColumnsState(TComponentState());
  });
  WriteComponent(stream, scope.Wrapper);
}

void TVnDBGridColumns::LoadFromStream(TStream* stream) {
  TWrapperScope scope(FGrid);
  TVnDBGridColumns* scratch = FGrid ? FGrid->CreateColumns() : TVnDBGridColumns::Create(nullptr, ItemClass());
  auto freeScratch = Finally([scratch] { vcl::Free(scratch); });
  scope.Wrapper->SetColumns(scratch);
  if (FGrid) FGrid->BeginOrderUpdate();
  auto endOrder = Finally([this] {
    if (FGrid) FGrid->EndOrderUpdate();
  });
  {
    // Each column made in the scratch would lay the grid out again, though the grid's own
    // columns do not change until they are taken over below (which lays it out once).
    if (FGrid) FGrid->BeginLayout();
    auto unlock = Finally([this] {
      if (FGrid) FGrid->CancelLayout();
    });
    if (FGrid) FGrid->SetColumnsState(TComponentState{csReading});
    auto reset = Finally([this] {
      if (FGrid) FGrid->SetColumnsState(TComponentState());
    });
    ReadComponent(stream, scope.Wrapper);
  }
  // The stream was read whole: the columns and their markers are taken over now.
  FOrder.clear();
  Assign(scratch);
  if (FGrid) FGrid->SetOrderFields(scope.Wrapper->OrderFields());
}

void TVnDBGridColumns::SaveToFile(const String& fileName) {
  SaveFileWhole(fileName, [this](TStream* stream) { SaveToStream(stream); });
}

void TVnDBGridColumns::LoadFromFile(const String& fileName) {
  std::unique_ptr<TFileStream, void (*)(TFileStream*)> file(
      TFileStream::Create(fileName, TCheckedRead{MaxTextFileSize}), [](TFileStream* s) { vcl::Free(s); });
  ReadingFile(fileName, [&] { LoadFromStream(file.get()); });
}

}  // namespace VnDBGrids
