// INI files: sections of ident=value lines, on a file, in memory or on the registry.
//
// Values read back exactly as written: nothing is trimmed or unquoted and there is no length
// limit. Section names and idents compare ignoring case and are trimmed. Writing or erasing
// one section leaves the other sections, their order and their text untouched. Files are read
// as UTF-8 or, by their byte order mark, UTF-16; they are written as UTF-8 (with a mark only
// when the file had one), with the file's own line breaks, by writing a temporary file and
// renaming it over the old one.
//
// A value that cannot stand on one line (CR or LF in it), an ident that cannot be read back
// (empty, with '=' or CR/LF, or starting with '[' or ';') and a section name with ']' or a line
// break are refused with EIniFileException. A malformed file raises EReadError naming the line.
#pragma once
#include <memory>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/StringList.h"

namespace vcl {

VCL_EXCEPTION(EIniFileException, Exception)

class TCustomIniFile : public TObject {
  VCL_CLASS(TCustomIniFile, TObject)
 public:
  explicit TCustomIniFile(const String& fileName) : FFileName(fileName) {}

  const String& FileName() const { return FFileName; }

  virtual bool SectionExists(const String& section);
  virtual bool ValueExists(const String& section, const String& ident);

  // The default when the ident is missing.
  virtual String ReadString(const String& section, const String& ident, const String& defaultValue) = 0;
  virtual void WriteString(const String& section, const String& ident, const String& value) = 0;
  // Decimal or hexadecimal ("$1F", "0x1F") text; the default when missing or not a number.
  virtual Integer ReadInteger(const String& section, const String& ident, Integer defaultValue);
  virtual void WriteInteger(const String& section, const String& ident, Integer value);
  // "0" is false, any other number true; the default when missing or not a number.
  virtual bool ReadBool(const String& section, const String& ident, bool defaultValue);
  // Writes "1" or "0".
  virtual void WriteBool(const String& section, const String& ident, bool value);
  // Locale-independent text ("1.5") that reads back as the same double.
  virtual double ReadFloat(const String& section, const String& ident, double defaultValue);
  virtual void WriteFloat(const String& section, const String& ident, double value);

  // Appends the idents of the section, in stored order.
  virtual void ReadSection(const String& section, TStrings* idents) = 0;
  // Appends the section names, in stored order.
  virtual void ReadSections(TStrings* sections) = 0;
  // Appends the section's ident=value lines, in stored order.
  virtual void ReadSectionValues(const String& section, TStrings* values) = 0;
  virtual void EraseSection(const String& section) = 0;
  // Replaces the section by the ident=value lines (a later line of the same ident wins) in one
  // step: every line is checked first, so a line that cannot be stored (EIniFileException) or a
  // failed write leaves the old section as it was. This base version erases and writes line by
  // line; the stores of this unit override it.
  virtual void WriteSectionValues(const String& section, TStrings* values);
  virtual void DeleteKey(const String& section, const String& ident) = 0;
  // Writes pending changes (TMemIniFile); the others write at once.
  virtual void UpdateFile() = 0;

 protected:
  String FFileName;
};

namespace detail {
class TIniData;
// Whole files read with BOM detection (UTF-16 becomes UTF-8; what ReadFileBytes refuses, a
// special file or more than MaxTextFileSize, raises EFOpenError). They are written with
// SaveFileWhole (FileSaves.h).
String ReadTextFile(const String& fileName, bool& hadBom);
// The ident=value pairs of lines, in order, a later ident replacing an earlier one of the same
// name (ignoring case); EIniFileException for a line without '=' or a value with a line break.
std::vector<std::pair<String, String>> SectionPairs(TStrings* values);
}  // namespace detail

// An INI file kept in memory; UpdateFile writes it. Also a test double without any file
// (an empty file name).
class TMemIniFile : public TCustomIniFile {
  VCL_CLASS(TMemIniFile, TCustomIniFile)
 public:
  // Reads the file when it exists (a missing file is an empty one).
  explicit TMemIniFile(const String& fileName);
  ~TMemIniFile() override;

  bool SectionExists(const String& section) override;
  bool ValueExists(const String& section, const String& ident) override;
  String ReadString(const String& section, const String& ident, const String& defaultValue) override;
  void WriteString(const String& section, const String& ident, const String& value) override;
  void ReadSection(const String& section, TStrings* idents) override;
  void ReadSections(TStrings* sections) override;
  void ReadSectionValues(const String& section, TStrings* values) override;
  void EraseSection(const String& section) override;
  void WriteSectionValues(const String& section, TStrings* values) override;
  void DeleteKey(const String& section, const String& ident) override;
  // Writes the text to FileName (nothing without a file name).
  void UpdateFile() override;

  // The whole text as lines, and back.
  void GetStrings(TStrings* lines);
  void SetStrings(TStrings* lines);
  void Clear();
  // Changes the file name; reload reads the new file.
  void Rename(const String& fileName, bool reload);

 private:
  std::unique_ptr<detail::TIniData> FData;
};

// An INI file read when it changed and written at every change.
class TIniFile : public TCustomIniFile {
  VCL_CLASS(TIniFile, TCustomIniFile)
 public:
  explicit TIniFile(const String& fileName);
  ~TIniFile() override;

  bool SectionExists(const String& section) override;
  bool ValueExists(const String& section, const String& ident) override;
  String ReadString(const String& section, const String& ident, const String& defaultValue) override;
  void WriteString(const String& section, const String& ident, const String& value) override;
  void ReadSection(const String& section, TStrings* idents) override;
  void ReadSections(TStrings* sections) override;
  void ReadSectionValues(const String& section, TStrings* values) override;
  void EraseSection(const String& section) override;
  void WriteSectionValues(const String& section, TStrings* values) override;
  void DeleteKey(const String& section, const String& ident) override;
  void UpdateFile() override {}

 private:
  detail::TIniData& Current();
  void Save();

  std::unique_ptr<detail::TIniData> FData;

 public:
  // What tells a changed file: size, time of change and inode.
  struct TStamp {
    bool Exists = false;
    Int64 Size = 0, Seconds = 0, Nanoseconds = 0, Inode = 0;
    bool operator==(const TStamp&) const = default;
  };

 private:
  TStamp FStamp;
  bool FLoaded = false;
};

}  // namespace vcl
