// The system clipboard through SDL (text only), where the window is no X11 one (X11Clipboard.h
// serves X11).
#pragma once
#include "platform/ui/Clipboard.h"

namespace vcl {

class TSdlClipboard : public TClipboardBackend {
  VCL_CLASS(TSdlClipboard, TClipboardBackend)
 public:
  TSdlClipboard() = default;
  bool HasText() const override;
  String GetText() const override;
  void SetText(String text) override;
  void Clear() override;
};

}  // namespace vcl
