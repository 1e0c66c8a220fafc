// The clipboard: plain text in memory by default, or in a backend (a real system clipboard).
//
// Text is written with CR LF line breaks; text read back has CR, LF and CR LF all turned
// into CR LF, whatever the backend holds.
#pragma once
#include "platform/rtl/Component.h"

namespace vcl {

inline constexpr Word CF_TEXT = 1, CF_BITMAP = 2, CF_UNICODETEXT = 13;

// Where the clipboard's content lives.
class TClipboardBackend : public TObject {
  VCL_CLASS(TClipboardBackend, TObject)
 public:
  TClipboardBackend() = default;
  virtual bool HasText() const = 0;
  virtual String GetText() const = 0;
  // The text is the backend's to keep (a large one is moved in, not copied).
  virtual void SetText(String text) = 0;
  virtual void Clear() = 0;
};

class TClipboard : public TPersistent {
  VCL_CLASS(TClipboard, TPersistent)
 public:
  TClipboard();
  ~TClipboard() override;

  String AsText() const;
  void SetAsText(String value);
  // CF_TEXT and CF_UNICODETEXT while text is held. GAP: other formats are not kept.
  bool HasFormat(Word format) const;
  void Clear();

  // Takes ownership of the backend; nil goes back to the in-memory store.
  void SetBackend(TClipboardBackend* backend);

 private:
  TClipboardBackend* FBackend;
};

// The process's clipboard.
TClipboard* Clipboard();

}  // namespace vcl
