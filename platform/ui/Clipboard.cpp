#include "platform/ui/Clipboard.h"

#include <utility>

namespace vcl {

namespace {

// The default store: the text in memory.
class TMemoryClipboard : public TClipboardBackend {
  VCL_CLASS(TMemoryClipboard, TClipboardBackend)
 public:
  TMemoryClipboard() = default;
  bool HasText() const override { return FHasText; }
  String GetText() const override { return FText; }
  void SetText(String text) override {
    FText = std::move(text);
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

// Whether every line break is CR LF already.
bool HasCrLfOnly(const String& text) {
  for (std::size_t at = text.find_first_of("\r\n"); at != String::npos; at = text.find_first_of("\r\n", at + 2))
    if (text[at] != '\r' || at + 1 >= text.size() || text[at + 1] != '\n') return false;
  return true;
}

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

// A text whose breaks are CR LF already goes through as it is: a large copy is made no second time.
String TClipboard::AsText() const {
  if (!FBackend->HasText()) return String();
  String text = FBackend->GetText();
  return HasCrLfOnly(text) ? text : WithCrLf(text);
}

void TClipboard::SetAsText(String value) { FBackend->SetText(HasCrLfOnly(value) ? std::move(value) : WithCrLf(value)); }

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
