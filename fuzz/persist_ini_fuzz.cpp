// libFuzzer target: arbitrary bytes as an INI file (and as a registry file). Anything but a
// clean read or an EReadError is a finding; a clean read must give back text that reads the same.
// Build (clang): compile platform/rtl/*.cpp with -fsanitize=fuzzer-no-link,address,undefined,
// then link this file with -fsanitize=fuzzer,address,undefined.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"

namespace {
using namespace vcl;

String TempFile(const char* name) {
  static const String dir = [] {
    char pattern[] = "/tmp/varnix-ini-fuzz-XXXXXX";
    return String(::mkdtemp(pattern));
  }();
  return dir + "/" + name;
}

void WriteBytes(const String& file, const uint8_t* data, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

String TextOf(TMemIniFile* ini) {
  TStringList* lines = TStringList::Create();
  ini->GetStrings(lines);
  String text = lines->Text();
  lines->Free();
  return text;
}

void FuzzIni(const uint8_t* data, size_t size) {
  const String file = TempFile("fuzz.ini");
  WriteBytes(file, data, size);
  TMemIniFile* ini = nullptr;
  try {
    ini = TMemIniFile::Create(file);
  } catch (const EReadError&) {
    return;
  }
  // Every value reads back through a second store exactly.
  TMemIniFile* copy = TMemIniFile::Create("");
  TStringList* sections = TStringList::Create();
  TStringList* idents = TStringList::Create();
  ini->ReadSections(sections);
  for (Integer s = 0; s < sections->Count(); ++s) {
    idents->Clear();
    ini->ReadSection(sections->Strings(s), idents);
    for (Integer i = 0; i < idents->Count(); ++i) {
      const String value = ini->ReadString(sections->Strings(s), idents->Strings(i), "");
      try {
        copy->WriteString(sections->Strings(s), idents->Strings(i), value);
      } catch (const EIniFileException&) {
        continue;  // a name this store refuses to write (a section name with ']', ...)
      }
      if (copy->ReadString(sections->Strings(s), idents->Strings(i), "\x01missing") != value) std::abort();
    }
  }
  // The text reads back as the same text.
  const String text = TextOf(ini);
  TStringList* lines = TStringList::Create();
  lines->SetText(text);
  copy->SetStrings(lines);
  if (TextOf(copy) != text) std::abort();
  lines->Free();
  idents->Free();
  sections->Free();
  copy->Free();
  ini->Free();
}

void FuzzRegistry(const uint8_t* data, size_t size) {
  const String file = TempFile("registry");
  WriteBytes(file, data, size);
  UseRegistryFile(file);
  TRegistry* reg = TRegistry::Create();
  TStringList* names = TStringList::Create();
  try {
    reg->GetKeyNames(names);
    reg->GetValueNames(names);
    for (Integer i = 0; i < names->Count(); ++i) reg->ReadString(names->Strings(i));
  } catch (const EReadError&) {
  }
  names->Free();
  reg->Free();
  UseMemoryRegistry();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0 && data[0] == 'R')
    FuzzRegistry(data + 1, size - 1);
  else
    FuzzIni(data, size);
  return 0;
}
