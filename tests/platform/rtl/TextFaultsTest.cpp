// Bytes a text cannot hold, found and placed in characters; texts cut for messages.
#include <gtest/gtest.h>

#include "platform/rtl/StringList.h"
#include "platform/rtl/TextFaults.h"
#include "tests/support/Owned.h"

using namespace vcl;
using namespace std::string_literals;

TEST(TextFaults, NulAndBytesThatAreNotUtf8AreFoundByCharacter) {
  const struct {
    // TextFault gives "" for acceptable text. Otherwise it names the first fault with a 1-based
    // character position: in "Ä\0" the NUL is the third byte but the second character, because Ä
    // takes two bytes. The s suffix keeps the embedded NULs.
    String Text;
    const char* Fault;
  } cases[] = {
      {"", ""},
      {"plain text, Äpfel \xEF\xBF\xBD 😀", ""},
      {"ab\0c"s, "a NUL byte at character 3"},
      {"Ä\0"s, "a NUL byte at character 2"},
      {"ab\xFF", "bytes that are not UTF-8 at character 3"},
      {"\xC3(", "bytes that are not UTF-8 at character 1"},
      {"\xED\xA0\x80", "bytes that are not UTF-8 at character 1"},  // a surrogate
      {"\xC0\xAF", "bytes that are not UTF-8 at character 1"},      // an overlong form
  };
  for (const auto& c : cases) EXPECT_EQ(TextFault(c.Text), c.Fault) << c.Text;

  vcltest::Owned<TStringList> lines(TStringList::Create());
  lines->Add("fine");
  lines->Add("also fine");
  String fault;
  // FirstFaultyLine gives the 0-based index of the first faulty line, or -1, and fills fault with
  // that line's message. The later "\xFF" line is not reported.
  EXPECT_EQ(FirstFaultyLine(lines.get(), fault), -1);
  lines->Add("bad\0"s);
  lines->Add("\xFF");
  EXPECT_EQ(FirstFaultyLine(lines.get(), fault), 2);
  EXPECT_EQ(fault, "a NUL byte at character 4");
}

// TextForMessage shows a NUL as the two characters \0 and cuts after 100 characters, adding "...".
// So 40 + 80 characters become 40 x and 60 y, and 150 two-byte characters keep 100 characters, 200
// bytes.
TEST(TextFaults, MessagesQuoteAtMostAHundredCharacters) {
  EXPECT_EQ(TextForMessage("short"), "short");
  EXPECT_EQ(TextForMessage("a\0b"s), "a\\0b");
  const String line = String(40, 'x') + String(80, 'y');
  EXPECT_EQ(TextForMessage(line), String(40, 'x') + String(60, 'y') + "...");
  String umlauts;
  for (int i = 0; i < 150; ++i) umlauts += "Ä";
  String hundred;
  for (int i = 0; i < 100; ++i) hundred += "Ä";
  EXPECT_EQ(TextForMessage(umlauts), hundred + "...");  // characters, not bytes
}
