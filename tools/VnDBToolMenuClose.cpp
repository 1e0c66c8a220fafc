// Closing with a record that holds changes: the question and its answers.
#include "platform/db/DataSet.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "tools/VnDBToolMenu.h"

namespace VnDBToolMenu {

String SSaveRecordChangesQuestion = "Save the changes to the current record?";

bool QueryRecordChanges(TDataSet* dataSet) {
  if (!dataSet || !dataSet->Active() || (dataSet->State() != dsEdit && dataSet->State() != dsInsert)) return true;
  // The editors' texts count as changes: they go into the record first. A text its field refuses
  // is a change as well (Yes shows why it cannot be kept).
  bool refused = false;
  try {
    dataSet->UpdateRecord();
  } catch (const Exception&) {
    refused = true;
  }
  if (!refused && !dataSet->Modified()) return true;
  switch (MessageDlg(SSaveRecordChangesQuestion, mtConfirmation, TMsgDlgButtons{mbYes, mbNo, mbCancel}, 0)) {
    case mrYes:
      try {
        dataSet->Post();
      } catch (const Exception&) {
        if (Application) Application->HandleException(dataSet);
        return false;
      }
      return true;
    case mrNo:
      dataSet->Cancel();
      return true;
    default:
      return false;
  }
}

}  // namespace VnDBToolMenu
