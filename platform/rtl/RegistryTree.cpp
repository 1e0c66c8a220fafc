// The registry's names, and the tree of a text store of earlier versions, read to be carried into
// the store's database.
//
// The text store is text, one entry a line, names and strings in double quotes with \\, \" and \xHH
// escapes (so that any name or value, line breaks included, reads back exactly):
//   Varnix registry 2
//   key 1 "Software"
//   key 2 "Varnix Software"
//   key 3 "VnDBGrid"
//   value "Layout" string "Column1=Name,64"
//   value "Height" integer 3
// A key line gives the key's depth and its own name: its parent is the last key line above it
// one level up (the root for depth 1), so that the file grows with the number of keys, however
// deep they go. Value lines belong to the key line above them (to the root before any key line).
// Files of the first format, whose key lines name the whole path from the root
// ("key "Software" "Varnix Software""), are read too.
//
// Trees are read and freed without recursion, and a key deeper than MaxKeyDepth is refused on
// read (naming the line) and on creation.
#include "platform/rtl/RegistryTreeImpl.h"

#include <cstddef>

#include "platform/rtl/Utf8.h"

namespace vcl::registry {

namespace {
// The bytes of NameKey(name), one at a time to sink.
template <class Sink>
void FoldedBytes(const String& name, Sink sink) {
  size_t len;
  for (size_t i = 0; i < name.size(); i += len) {
    const auto b = static_cast<unsigned char>(name[i]);
    if (b < 0x80) {
      sink(static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b));
      len = 1;
      continue;
    }
    const Char c = utf8::Decode(name, i, len);
    if (c == utf8::kReplacement && len == 1) {
      sink(name[i]);
      continue;
    }
    String folded;  // at most four bytes: no allocation
    utf8::Append(folded, UnicodeFold(c));
    for (const char f : folded) sink(f);
  }
}
}  // namespace

String NameKey(const String& name) {
  String key;
  key.reserve(name.size());
  FoldedBytes(name, [&key](char c) { key += c; });
  return key;
}

size_t NameHash(const String& name) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  FoldedBytes(name, [&hash](char c) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  });
  return static_cast<size_t>(hash);
}

bool SameName(const String& a, const String& b) { return a == b || NameKey(a) == NameKey(b); }

// Why a key or value name cannot be kept; empty when it can. A NUL cannot be passed to or from
// the system's registry functions, which end a name there.

String NameProblem(const String& name, bool keyName) {
  if (name.find('\0') != String::npos) return "a name cannot hold a NUL character";
  if (keyName && (name.empty() || name.find('\\') != String::npos)) return "invalid key name";
  return String();
}


std::vector<String> SplitKeyPath(const String& path) {
  std::vector<String> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t sep = path.find('\\', start);
    if (sep == String::npos) sep = path.size();
    if (sep > start) parts.push_back(path.substr(start, sep - start));
    start = sep + 1;
  }
  return parts;
}

String JoinPath(const std::vector<String>& parts) {
  String path;
  for (const String& p : parts) path += (path.empty() ? "" : "\\") + p;
  return path;
}


TRegKey* FindKey(TRegKey& root, const String& path) {
  TRegKey* key = &root;
  for (const String& part : SplitKeyPath(path)) {
    key = key->Find(part);
    if (!key) return nullptr;
  }
  return key;
}

TRegValue ScanValue(TLineScanner& scan) {
  TRegValue value;
  value.Name = scan.Quoted();
  if (const String problem = NameProblem(value.Name, false); !problem.empty()) scan.Fail(problem);
  const String type = scan.Word();
  if (type == "string") {
    value.Text = scan.Quoted();
  } else if (type == "integer") {
    value.Type = rdInteger;
    if (!TryStrToInt(scan.Word(), value.Int)) scan.Fail("an integer expected");
  } else {
    scan.Fail("'string' or 'integer' expected");
  }
  return value;
}

void ParseStore(const String& text, const String& source, TRegKey& root) {
  TRegKey tree;
  // The keys from the root down to the last key line (the root first).
  std::vector<TRegKey*> path{&tree};
  bool pathLines = false;
  auto subKey = [&](TRegKey* parent, const String& name, TLineScanner& scan) {
    const String problem = NameProblem(name, true);
    if (!problem.empty()) scan.Fail(problem);
    bool added = false;
    return parent->FindOrAdd(name, added);
  };
  auto tooDeep = [](TLineScanner& scan) {
    scan.Fail("the key is deeper than " + std::to_string(MaxKeyDepth) + " levels");
  };
  size_t pos = 0;
  Integer lineNo = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == String::npos) end = text.size();
    std::string_view line = std::string_view(text).substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = end + 1;
    ++lineNo;
    TLineScanner scan(line, source, lineNo);
    if (lineNo == 1) {
      if (line != FileHeader && line != PathFileHeader) scan.Fail(String("'") + FileHeader + "' expected");
      pathLines = line == PathFileHeader;
      continue;
    }
    if (scan.AtEnd()) continue;
    const String word = scan.Word();
    if (word == "key" && pathLines) {
      // The whole path from the root.
      path.resize(1);
      if (scan.AtEnd()) scan.Fail("a key name expected");
      while (!scan.AtEnd()) {
        if (path.size() > MaxKeyDepth) tooDeep(scan);
        path.push_back(subKey(path.back(), scan.Quoted(), scan));
      }
    } else if (word == "key") {
      // The depth, then the name: the parent is the last key one level up.
      Integer depth = 0;
      if (!TryStrToInt(scan.Word(), depth) || depth < 1) scan.Fail("a key depth expected");
      if (static_cast<size_t>(depth) > MaxKeyDepth) tooDeep(scan);
      if (static_cast<size_t>(depth) > path.size()) scan.Fail("the key has no parent line above it");
      path.resize(static_cast<size_t>(depth));
      path.push_back(subKey(path.back(), scan.Quoted(), scan));
      if (!scan.AtEnd()) scan.Fail("end of line expected");
    } else if (word == "value") {
      TRegKey* current = path.back();
      TRegValue value = ScanValue(scan);
      if (!scan.AtEnd()) scan.Fail("end of line expected");
      current->AppendRead(std::move(value));
    } else {
      scan.Fail("'key' or 'value' expected");
    }
  }
  root = std::move(tree);
}


}  // namespace vcl::registry
