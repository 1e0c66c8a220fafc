/*
 * Implements the parameter collection of ADO commands: named values with a data type, found by
 * name without regard to case. ParseSQL finds the placeholders of an SQL text with
 * SQLParameterNames and reshapes the collection to match them in order. BindTo then walks a
 * prepared statement's placeholders. It binds each one from the parameter of the same name or, for
 * one without a name, by position.
 */
#include "platform/db/ADOParameters.h"

#include <algorithm>
#include <cctype>

#include "platform/db/ADOFieldMapping.h"
#include "platform/db/SQLiteDatabase.h"

namespace vcl {

// ---- TParameter ----------------------------------------------------------------------------

void TParameter::Assign(TPersistent* source) {
  // Only another TParameter is copied field by field; any other source goes to the inherited
  // Assign.
  auto* other = dynamic_cast<TParameter*>(source);
  if (!other) {
    inherited::Assign(source);
    return;
  }
  FName = other->FName;
  FDataType = other->FDataType;
  FValue = other->FValue;
  Changed(false);
}

void TParameter::SetName(const String& value) {
  FName = value;
  Changed(false);
}

void TParameter::SetDataType(TFieldType value) {
  FDataType = value;
  Changed(false);
}

void TParameter::SetValue(const Variant& value) {
  FValue = value;
  Changed(false);
}

// ---- TParameters ---------------------------------------------------------------------------

TParameter* TParameters::CreateParameter(const String& name, TFieldType dataType, const Variant& value) {
  TParameter* parameter = AddParameter();
  parameter->SetName(name);
  parameter->SetDataType(dataType);
  parameter->SetValue(value);
  return parameter;
}

TParameter* TParameters::FindParam(const String& name) const {
  for (Integer i = 0; i < Count(); ++i)
    if (AnsiSameText(Items(i)->Name(), name)) return Items(i);
  return nullptr;
}

TParameter* TParameters::ParamByName(const String& name) const {
  TParameter* parameter = FindParam(name);
  if (!parameter) DatabaseErrorFmt("Parameter '%s' not found", {name});
  return parameter;
}

std::vector<String> TParameters::ParseSQL(const String& sql, bool doCreate) {
  std::vector<String> names = SQLParameterNames(sql);
  if (!doCreate) return names;
  BeginUpdate();
  auto end = Finally([&] { EndUpdate(); });
  // Unused parameters are deleted from the back, so the indexes still to be visited stay valid.
  for (Integer i = Count() - 1; i >= 0; --i) {
    bool used = false;
    for (const String& name : names) used = used || AnsiSameText(name, Items(i)->Name());
    if (!used) Delete(i);
  }
  // Missing names are added and each parameter moves to the position of its name, keeping any
  // value it had. For example, ':b, :a' with parameters a and c leaves b at 0 and a at 1, and c is
  // deleted.
  for (size_t i = 0; i < names.size(); ++i) {
    TParameter* parameter = FindParam(names[i]);
    if (!parameter) {
      parameter = AddParameter();
      parameter->SetName(names[i]);
    }
    parameter->SetIndex(static_cast<Integer>(i));
  }
  return names;
}

void TParameters::BindTo(TSQLiteStatement& statement, Integer count) const {
  // A negative count binds every placeholder; otherwise at most count of them are bound.
  const Integer last = count < 0 ? statement.ParameterCount() : std::min(count, statement.ParameterCount());
  for (Integer index = 1; index <= last; ++index) {
    const String name = statement.ParameterName(index);
    const TParameter* parameter = nullptr;
    // SQLite reports a named placeholder with its prefix, such as ':x' or '@x', so the first
    // character is dropped. Nameless and '?'-style placeholders bind by position, and index 1
    // takes Items(0).
    if (name.size() > 1 && name[0] != '?') {
      parameter = FindParam(name.substr(1));
      if (!parameter) DatabaseErrorFmt("Parameter '%s' not found", {name.substr(1)});
    } else {
      if (index > Count()) DatabaseErrorFmt("No value for parameter %d", {index});
      parameter = Items(index - 1);
    }
    const Variant& value = parameter->Value();
    // Null and Empty skip the date and binary path and bind as the Variant's own kind.
    if (!value.IsNull() && !value.IsEmpty() && BindDateOrBinary(statement, index, parameter->DataType(), value)) continue;
    statement.Bind(index, value);
  }
}

// ---- Placeholders --------------------------------------------------------------------------

std::vector<String> SQLParameterNames(const String& sql) {
  std::vector<String> names;
  // Bytes from 0x80 up count as name characters, so UTF-8 names stay whole.
  auto nameChar = [](unsigned char c) { return c == '_' || c >= 0x80 || std::isalnum(c); };
  const size_t n = sql.size();
  size_t i = 0;
  while (i < n) {
    const char c = sql[i];
    // Doubled quotes inside are escapes, and an unterminated quote runs to the end of the text.
    if (c == '\'' || c == '"' || c == '`') {  // literals and quoted names (doubled quotes inside)
      for (++i; i < n; ++i)
        if (sql[i] == c) {
          if (i + 1 < n && sql[i + 1] == c)
            ++i;
          else
            break;
        }
      ++i;
    } else if (c == '[') {
      const size_t close = sql.find(']', i);
      i = close == String::npos ? n : close + 1;
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      const size_t eol = sql.find('\n', i);
      i = eol == String::npos ? n : eol + 1;
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      const size_t close = sql.find("*/", i + 2);
      i = close == String::npos ? n : close + 2;
    } else if ((c == ':' || c == '@') && i + 1 < n && nameChar(static_cast<unsigned char>(sql[i + 1])) &&
               !(c == ':' && i > 0 && sql[i - 1] == ':')) {
      size_t end = i + 1;
      while (end < n && nameChar(static_cast<unsigned char>(sql[end]))) ++end;
      String name = sql.substr(i + 1, end - i - 1);
      bool known = false;
      // A repeated name is listed once, compared without regard to case.
      for (const String& other : names) known = known || AnsiSameText(other, name);
      if (!known) names.push_back(std::move(name));
      i = end;
    } else {
      ++i;
    }
  }
  return names;
}

}  // namespace vcl
