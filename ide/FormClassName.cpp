/*
 * Finds the root line of a form file's text ("object Name: TClass") and swaps its class name, so
 * that a form read into a host-made form can be saved back under its program's class. FirstLine
 * skips blank lines, and ParseRootLine reads only that first line. ParseRootLine gives the class
 * name's place within that line, and WithRootClass shifts it by the line's start. Text whose first
 * non-blank line is no root line yields an empty root and comes back unchanged.
 */
#include "FormClassName.h"

#include <cctype>

#include "platform/rtl/SysUtils.h"

using namespace vcl;

namespace vnide {

namespace {

// The first line that is not blank; its start and end in text.
bool FirstLine(const String& text, size_t& start, size_t& end) {
  start = 0;
  while (start < text.size()) {
    end = text.find('\n', start);
    if (end == String::npos) end = text.size();
    if (!Trim(text.substr(start, end - start)).empty()) return true;
    // Past the newline; after the last line start exceeds the size and the loop ends.
    start = end + 1;
  }
  return false;
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// "object Name: TClass" with the positions of the class name; false for any other line.
bool ParseRootLine(const String& line, TFormFileRoot& root, size_t& classStart, size_t& classEnd) {
  size_t i = 0;
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  // A blank must follow "object", so a bare "object" or "objects" fails.
  if (line.compare(i, 6, "object") != 0 || i + 6 >= line.size() || !std::isspace(static_cast<unsigned char>(line[i + 6])))
    return false;
  i += 6;
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  const size_t nameStart = i;
  while (i < line.size() && IsNameChar(line[i])) ++i;
  const String name = line.substr(nameStart, i - nameStart);
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  // Blanks may stand before the colon: "object  Form1 : TForm1" gives the name "Form1".
  if (name.empty() || i >= line.size() || line[i] != ':') return false;
  ++i;
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  classStart = i;
  while (i < line.size() && IsNameChar(line[i])) ++i;
  classEnd = i;
  if (classEnd == classStart) return false;
  root.Name = name;
  root.ClassName = line.substr(classStart, classEnd - classStart);
  return true;
}

}  // namespace

TFormFileRoot ReadFormFileRoot(const String& text) {
  TFormFileRoot root;
  size_t start = 0, end = 0, classStart = 0, classEnd = 0;
  if (FirstLine(text, start, end)) ParseRootLine(text.substr(start, end - start), root, classStart, classEnd);
  return root;
}

String WithRootClass(String text, const String& className) {
  size_t start = 0, end = 0, classStart = 0, classEnd = 0;
  TFormFileRoot root;
  if (!FirstLine(text, start, end) || !ParseRootLine(text.substr(start, end - start), root, classStart, classEnd))
    return text;
  // In place: a big form's text is not copied for its first line.
  text.replace(start + classStart, classEnd - classStart, className);
  return text;
}

String FormClassFor(const String& formName, const TFormFileRoot& fileRoot) {
  // The names compare without case: "Orders" against the file's "orders" keeps its class, while
  // "Sales" gives "TSales".
  if (!fileRoot.ClassName.empty() && SameText(formName, fileRoot.Name)) return fileRoot.ClassName;
  return "T" + formName;
}

}  // namespace vnide
