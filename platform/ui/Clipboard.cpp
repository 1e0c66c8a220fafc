#include "platform/ui/Clipboard.h"

namespace vcl {

namespace {

// The default store: the text in memory.
class TMemoryClipboard : public TClipboardBackend {
  VCL_CLASS(TMemoryClipboard, TClipboardBackend)
 public:
  TMemoryClipboard() = default;
  bool HasText() const override { return FHasText; }
  String GetText() const override { return FText; }
  void SetText(const String& text) override {
    FText = text;
    FHasText = true;
  }
  void Clear() override {
    FText.clear();
    FHasText = false;
  }

 private:
  String FText;
  bool FHasText = false;
};

// CR, LF and CR LF all become CR LF.
String WithCrLf(const String& text) {
  String out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

TClipboard::TClipboard() : FBackend(TMemoryClipboard::Create()) {}

TClipboard::~TClipboard() { vcl::Free(FBackend); }

String TClipboard::AsText() const { return FBackend->HasText() ? WithCrLf(FBackend->GetText()) : String(); }

void TClipboard::SetAsText(const String& value) { FBackend->SetText(WithCrLf(value)); }

bool TClipboard::HasFormat(Word format) const {
  return (format == CF_TEXT || format == CF_UNICODETEXT) && FBackend->HasText();
}

void TClipboard::Clear() { FBackend->Clear(); }

void TClipboard::SetBackend(TClipboardBackend* backend) {
  TClipboardBackend* old = FBackend;
  FBackend = backend ? backend : TMemoryClipboard::Create();
  vcl::Free(old);
}

TClipboard* Clipboard() {
  static TClipboard* clipboard = TClipboard::Create();
  return clipboard;
}

}  // namespace vcl
