// The application's help requests: the form's and the application's OnHelp first, then the
// installed help viewer, and a plain message when no help can be shown.
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Help.h"
#include "platform/ui/Screen.h"

namespace vcl {

String SNoHelpViewer = "No help is available: no help viewer is installed.";
String SHelpTopicNotFound = "No help is available for this topic.";

namespace {
THelpViewer& Viewer() {
  static THelpViewer viewer;
  return viewer;
}
}  // namespace

THelpViewer SetHelpViewer(THelpViewer viewer) {
  THelpViewer old = std::move(Viewer());
  Viewer() = std::move(viewer);
  return old;
}

bool HelpViewerInstalled() { return static_cast<bool>(Viewer()); }

bool TApplication::HelpContext(Integer context) { return InvokeHelp(HELP_CONTEXT, context, context, ""); }

bool TApplication::HelpKeyword(const String& keyword) {
  return InvokeHelp(HELP_KEY, reinterpret_cast<NativeInt>(&keyword), 0, keyword);
}

bool TApplication::InvokeHelp(Word command, NativeInt data, Integer context, const String& keyword) {
  bool callHelp = true;
  bool result = false;
  auto* form = Screen ? dynamic_cast<TCustomForm*>(Screen->ActiveForm()) : nullptr;
  if (form && form->OnHelp) result = form->OnHelp(command, data, callHelp);
  else if (OnHelp) result = OnHelp(command, data, callHelp);
  if (!callHelp) return result;
  // A copy: the viewer may be replaced while it shows the topic.
  const THelpViewer viewer = Viewer();
  if (!viewer) {
    MessageDlg(SNoHelpViewer, mtInformation, {mbOK}, 0);
    return false;
  }
  THelpRequest request;
  request.Context = context;
  request.Keyword = keyword;
  if (viewer(request)) return true;
  MessageDlg(SHelpTopicNotFound, mtInformation, {mbOK}, 0);
  return false;
}

}  // namespace vcl
