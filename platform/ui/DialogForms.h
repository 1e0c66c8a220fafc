// Inside the dialogs: the built-in forms that show a call when no script answers it
// (DialogForms.cpp). Only the ui sources include this.
#pragma once
#include "platform/ui/Dialogs.h"

namespace vcl::dialog_detail {

TModalResult ShowMessageForm(TDialogCall& call);
TModalResult ShowFileForm(TDialogCall& call);
TModalResult ShowColorForm(TDialogCall& call);
TModalResult ShowFontForm(TDialogCall& call);

}  // namespace vcl::dialog_detail
