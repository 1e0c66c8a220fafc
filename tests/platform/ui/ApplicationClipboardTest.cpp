/*
 * Checks that the application clipboard hands text back with every line break turned into CRLF,
 * whether the text is kept by the clipboard itself or by a system backend. The parameterised cases
 * each write with SetAsText, read with AsText and then clear the shared clipboard, so no case sees
 * another's text. The backend test installs a TClipboardBackend over a string the test owns, and
 * then removes it again with nullptr.
 */
#include <gtest/gtest.h>

#include "platform/ui/Clipboard.h"

using namespace vcl;

namespace {

// One case: the text written and the exact text expected when it is read back.
struct TLineBreakCase {
  const char* Written;
  const char* Read;
};

class ClipboardText : public ::testing::TestWithParam<TLineBreakCase> {};

TEST_P(ClipboardText, IsHeldWithCrLfLineBreaks) {
  Clipboard()->SetAsText(GetParam().Written);
  EXPECT_EQ(Clipboard()->AsText(), GetParam().Read);
  EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
  Clipboard()->Clear();
}

// Worked cases: "a\n\rb" is an LF followed by a lone CR, so each becomes its own CRLF and gives
// two breaks; "a\r\r\nb" is a lone CR followed by a CRLF, also two breaks. An existing CRLF stays
// a single break, a trailing lone CR is still converted, and non-ASCII bytes beside a break are
// kept unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, ClipboardText,
                         ::testing::Values(TLineBreakCase{"", ""}, TLineBreakCase{"plain", "plain"},
                                           TLineBreakCase{"a\nb", "a\r\nb"}, TLineBreakCase{"a\rb", "a\r\nb"},
                                           TLineBreakCase{"a\r\nb\r\n", "a\r\nb\r\n"},
                                           TLineBreakCase{"a\n\rb", "a\r\n\r\nb"},
                                           TLineBreakCase{"\r\n", "\r\n"}, TLineBreakCase{"a\r\nb\r", "a\r\nb\r\n"},
                                           TLineBreakCase{"\na\r\nb", "\r\na\r\nb"},
                                           TLineBreakCase{"a\r\n\nb", "a\r\n\r\nb"},
                                           TLineBreakCase{"a\r\r\nb", "a\r\n\r\nb"},
                                           TLineBreakCase{"\xC3\xA9t\xC3\xA9\n\xE2\x82\xAC",
                                                          "\xC3\xA9t\xC3\xA9\r\n\xE2\x82\xAC"}));

// A system clipboard that hands out LF text, as a Linux one does.
class TLfBackend : public TClipboardBackend {
  VCL_CLASS(TLfBackend, TClipboardBackend)
 public:
  // The backend writes straight into a string the test owns, so the test can preload it and
  // inspect it, and that string must outlive the backend's use of it.
  explicit TLfBackend(String* store) : FStore(store) {}
  bool HasText() const override { return !FStore->empty(); }
  String GetText() const override { return *FStore; }
  void SetText(String text) override { *FStore = std::move(text); }
  void Clear() override { FStore->clear(); }

 private:
  String* FStore;
};

TEST(Clipboard, ABackendHoldsTheTextAndReadsComeBackWithCrLf) {
  String store = "one\ntwo";
  // Reading converts the preloaded LF text to CRLF, and writing leaves the converted CRLF text in
  // the store.
  Clipboard()->SetBackend(TLfBackend::Create(&store));
  EXPECT_EQ(Clipboard()->AsText(), "one\r\ntwo");
  Clipboard()->SetAsText("x\ny");
  EXPECT_EQ(store, "x\r\ny");
  Clipboard()->Clear();
  EXPECT_FALSE(Clipboard()->HasFormat(CF_TEXT));
  EXPECT_FALSE(Clipboard()->HasFormat(CF_BITMAP));
  // Once the backend is removed, the clipboard is expected to read empty and to report no text
  // format.
  Clipboard()->SetBackend(nullptr);
  EXPECT_EQ(Clipboard()->AsText(), "");
  EXPECT_FALSE(Clipboard()->HasFormat(CF_UNICODETEXT));
}

}  // namespace
