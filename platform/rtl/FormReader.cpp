// Reading form files: the tokenizer and TReader.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <deque>
#include <string_view>
#include <unordered_set>

#include "platform/rtl/Collections.h"
#include "platform/rtl/FormDesignInfoImpl.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/FormHandlerNamesImpl.h"
#include "platform/rtl/FormTextRuns.h"
#include "platform/rtl/Published.h"
#include "platform/rtl/TextFaults.h"
#include "platform/rtl/Utf8.h"

namespace vcl {

namespace detail {

enum class TTokenKind { End, Ident, Integer, Float, String, Binary, Symbol };

struct TToken {
  TTokenKind Kind = TTokenKind::End;
  String Text;     // identifier, string value, symbol, number text (without suffix), bytes
  Int64 Int = 0;
  double Float = 0;
  char Suffix = 0;  // of floats: 'c' currency, 'd' date, 's' single
  Integer Line = 1;
  size_t End = 0;   // byte offset just after the token
};

// Splits form-file text into tokens; every error names the line.
class TFormParser {
 public:
  // The text is taken by value and moved in; TakeText may later cut it down and replace it.
  explicit TFormParser(String text) : FText(std::move(text)) {}

  // Tokens are lexed lazily and queued in FAhead, so Peek(1) lexes two. A std::deque keeps
  // references to its elements across push_back, so a returned reference lasts until Next takes
  // that token.
  const TToken& Peek(size_t ahead = 0) {
    while (FAhead.size() <= ahead) FAhead.push_back(Lex());
    return FAhead[ahead];
  }
  // Takes the front token, lexing it first if the queue is empty, and records where it ended.
  // Tokens only peeked never count, so ReadRootComponent can put the stream just after the last
  // token actually read.
  TToken Next() {
    Peek();
    TToken token = std::move(FAhead.front());
    FAhead.pop_front();
    FConsumed = token.End;
    return token;
  }
  // Symbols are always one character, so the first one is enough.
  bool IsSymbol(char c, size_t ahead = 0) {
    const TToken& t = Peek(ahead);
    return t.Kind == TTokenKind::Symbol && t.Text[0] == c;
  }
  bool IsIdent(const char* word, size_t ahead = 0) {
    const TToken& t = Peek(ahead);
    return t.Kind == TTokenKind::Ident && SameText(t.Text, word);
  }
  size_t Consumed() const { return FConsumed; }

  [[noreturn]] static void Fail(Integer line, const String& message) {
    throw EReadError("Line " + IntToStr(line) + ": " + message);
  }

 private:
  static bool IsIdentStart(char c) { return c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
  static bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  // Gives -1 for any other character, including the NUL that At returns past the end, so it also
  // ends every hex loop.
  static int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  }
  // Past the end this gives NUL, so lookahead such as At(FPos + 2) needs no bounds checks. A NUL
  // inside the text itself fails Lex as an unexpected byte, or fails a quoted run.
  char At(size_t i) const { return i < FText.size() ? FText[i] : '\0'; }
  bool AtEnd() const { return FPos >= FText.size(); }

  // Counts lines while skipping. LF and a lone CR each count one, and CR LF counts once, with its
  // two bytes skipped together.
  void SkipBlanks() {
    while (!AtEnd()) {
      const char c = FText[FPos];
      if (c == '\n') {
        ++FLine;
      } else if (c == '\r') {
        ++FLine;
        if (At(FPos + 1) == '\n') ++FPos;
      } else if (c != ' ' && c != '\t' && c != '\f' && c != '\v') {
        break;
      }
      ++FPos;
    }
  }

  String Describe(char c) const {
    const auto u = static_cast<unsigned char>(c);
    // Printable ASCII is shown quoted. Anything else is shown as its byte value, so 0xC3 reads
    // "byte $C3".
    if (u >= 0x21 && u < 0x7F) return String("'") + c + "'";
    return "byte $" + IntToHex(u, 2);
  }

  // Picks the lexer from the first character. A '-' starts a number only before a digit or '$';
  // otherwise it is no symbol and fails here. Line is taken before lexing, so a string joined over
  // several lines reports its first line.
  TToken Lex() {
    SkipBlanks();
    TToken t;
    t.Line = FLine;
    if (AtEnd()) {
      // At the end, every call gives another End token, so lookahead past the end only queues End
      // tokens.
      t.End = FBase + FPos;
      return t;
    }
    const char c = FText[FPos];
    if (IsIdentStart(c)) {
      LexIdent(t);
    } else if (IsDigit(c) || c == '$' || (c == '-' && (IsDigit(At(FPos + 1)) || At(FPos + 1) == '$'))) {
      LexNumber(t);
    } else if (c == '\'' || c == '#') {
      LexString(t);
    } else if (c == '{') {
      LexBinary(t);
    } else if (String("=:[](),<>+").find(c) != String::npos) {
      t.Kind = TTokenKind::Symbol;
      t.Text = String(1, c);
      ++FPos;
    } else {
      Fail(FLine, "unexpected " + Describe(c));
    }
    t.End = FBase + FPos;
    return t;
  }

  // A dot joins identifiers into one token when a letter or '_' follows it, so Font.Name or
  // Form2.Button1 is a single Ident that ReadProperty and FindReference split again. A dot
  // followed by anything else ends the token.
  void LexIdent(TToken& t) {
    const size_t start = FPos;
    for (;;) {
      while (IsIdentChar(At(FPos))) ++FPos;
      if (At(FPos) == '.' && IsIdentStart(At(FPos + 1)))
        ++FPos;
      else
        break;
    }
    t.Kind = TTokenKind::Ident;
    t.Text = FText.substr(start, FPos - start);
  }

  // Hex numbers are '$' and up to sixteen digits. Decimal ones take an optional fraction and
  // exponent, each only when a digit follows, then an optional c, d or s suffix that makes the
  // number a Float. Text keeps the decimal form without its suffix: 12.5c gives Text 12.5 and
  // Suffix 'c'.
  void LexNumber(TToken& t) {
    const size_t start = FPos;
    const bool negative = At(FPos) == '-';
    if (negative) ++FPos;
    if (At(FPos) == '$') {
      ++FPos;
      UInt64 value = 0;
      int digits = 0;
      while (HexValue(At(FPos)) >= 0) {
        // Sixteen hex digits fill 64 bits, so a seventeenth digit fails before value can wrap.
        if (++digits > 16) Fail(FLine, "number too large");
        value = value * 16 + static_cast<UInt64>(HexValue(At(FPos)));
        ++FPos;
      }
      if (digits == 0) Fail(FLine, "hexadecimal digits expected");
      // Up to eight digits are a 32-bit pattern ($FF000005 is a system colour).
      Int64 result = digits <= 8 ? static_cast<Int64>(static_cast<int32_t>(static_cast<uint32_t>(value)))
                                 : static_cast<Int64>(value);
      t.Kind = TTokenKind::Integer;
      t.Int = negative ? -result : result;
      // A negated $8000000000000000 has no 64-bit result, so it is refused as too large.
      if (negative && result == std::numeric_limits<Int64>::min()) Fail(FLine, "number too large");
    } else {
      bool isFloat = false;
      while (IsDigit(At(FPos))) ++FPos;
      // A dot belongs to the number only when a digit follows it. In 5. the dot is left, and the
      // check at the end then refuses it.
      if (At(FPos) == '.' && IsDigit(At(FPos + 1))) {
        isFloat = true;
        ++FPos;
        while (IsDigit(At(FPos))) ++FPos;
      }
      if ((At(FPos) == 'e' || At(FPos) == 'E') &&
          (IsDigit(At(FPos + 1)) || ((At(FPos + 1) == '-' || At(FPos + 1) == '+') && IsDigit(At(FPos + 2))))) {
        isFloat = true;
        FPos += 2;
        while (IsDigit(At(FPos))) ++FPos;
      }
      t.Text = FText.substr(start, FPos - start);
      const char s = At(FPos);
      // A suffix letter counts only at the very end of the number. In 1cx the c is followed by an
      // identifier character, so no suffix is taken and the final check fails.
      if ((s == 'c' || s == 'd' || s == 's' || s == 'C' || s == 'D' || s == 'S') && !IsIdentChar(At(FPos + 1))) {
        // OR-ing 0x20 lowers an ASCII capital, so C, D and S are stored as c, d and s.
        t.Suffix = static_cast<char>(s | 0x20);
        isFloat = true;
        ++FPos;
      }
      const char* first = t.Text.data();
      const char* last = first + t.Text.size();
      if (isFloat) {
        t.Kind = TTokenKind::Float;
        // std::from_chars must consume the whole text. A leading '-' is part of that text and is
        // parsed there.
        auto r = std::from_chars(first, last, t.Float);
        if (r.ec != std::errc() || r.ptr != last) Fail(FLine, "invalid number " + t.Text);
      } else {
        t.Kind = TTokenKind::Integer;
        auto r = std::from_chars(first, last, t.Int);
        if (r.ec == std::errc::result_out_of_range) Fail(FLine, "number too large: " + t.Text);
        if (r.ec != std::errc() || r.ptr != last) Fail(FLine, "invalid number " + t.Text);
      }
    }
    // A letter, digit or dot right after the number means it is malformed, as in 12abc or 1.2.3.
    if (IsIdentChar(At(FPos)) || At(FPos) == '.') Fail(FLine, "invalid number");
  }

  // A string literal is found first and its value made once, at its final size: the runs
  // between quotes are views into the text until then.
  void LexString(TToken& t) {
    // FPieces is reused from one literal to the next so its capacity stays. codes holds the UTF-8
    // of every #n in this literal, and pieces name ranges by offset because codes may reallocate
    // as it grows.
    std::vector<TPiece>& pieces = FPieces;
    pieces.clear();
    String codes;
    size_t length = 0;
    auto add = [&](size_t from, size_t count, bool code) {
      pieces.push_back({from, count, code});
      length += count;
    };
    for (;;) {
      if (At(FPos) == '\'') {
        ++FPos;
        for (;;) {
          const size_t end = QuotedRunEnd(FPos);
          if (end > FPos) add(FPos, end - FPos, false);
          FPos = end;
          if (AtEnd() || FText[FPos] == '\r' || FText[FPos] == '\n') Fail(FLine, "unterminated string");
          // A doubled quote stands for one quote: the first is taken as a one-byte piece and both
          // are skipped. So 'It''s' gives the pieces It, ' and s.
          if (At(FPos + 1) == '\'') {
            add(FPos, 1, false);
            FPos += 2;
            continue;
          }
          ++FPos;
          break;
        }
      } else if (At(FPos) == '#') {
        ++FPos;
        // Every digit is read and shown as written; the code stops growing past the last
        // character there is.
        const size_t start = FPos;
        const bool hex = At(FPos) == '$';
        if (hex) ++FPos;
        UInt64 code = 0;
        int digits = 0;
        for (;; ++FPos, ++digits) {
          const int digit = hex ? HexValue(At(FPos)) : (IsDigit(At(FPos)) ? At(FPos) - '0' : -1);
          if (digit < 0) break;
          // Clamping at 0x110000 keeps the code from overflowing however many digits are written.
          // Any clamped value lies above 0x10FFFF, so it still fails below, with the digits shown
          // as written.
          code = std::min<UInt64>(code * (hex ? 16 : 10) + static_cast<UInt64>(digit), UInt64{0x110000});
        }
        if (digits == 0) Fail(FLine, "character code expected after '#'");
        const String written = "#" + FText.substr(start, FPos - start);
        // Codes above U+10FFFF and surrogates have no UTF-8 form of their own.
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) Fail(FLine, "invalid character code " + written);
        // As a NUL in quotes: it would cut the text short wherever it goes next.
        if (code == 0) Fail(FLine, "a quoted string holds a NUL character (" + written + ")");
        const size_t from = codes.size();
        utf8::Append(codes, static_cast<Char>(code));
        // The piece names the bytes just appended to codes; #13#10, for example, adds two one-byte
        // pieces.
        add(from, codes.size() - from, true);
      } else {
        break;
      }
      // Pieces follow each other directly, or across lines joined by '+'.
      if (At(FPos) == '\'' || At(FPos) == '#') continue;
      // Blanks are skipped here only to look for a '+'. Without one, position and line go back, so
      // the token ends at its last quote or code and the next Lex skips the blanks itself.
      const size_t savedPos = FPos;
      const Integer savedLine = FLine;
      SkipBlanks();
      if (At(FPos) == '+') {
        ++FPos;
        SkipBlanks();
        if (At(FPos) == '\'' || At(FPos) == '#') continue;
        Fail(FLine, "string expected after '+'");
      }
      FPos = savedPos;
      FLine = savedLine;
      break;
    }
    t.Kind = TTokenKind::String;
    // Only a single plain run larger than half the text is taken over. A literal with a doubled
    // quote or a #n has several pieces and is always assembled.
    if (pieces.size() == 1 && !pieces[0].Code && pieces[0].Length > FText.size() / 2) {
      t.Text = TakeText(pieces[0].From, pieces[0].Length);
      return;
    }
    t.Text.reserve(length);
    // Each piece is read by offset from codes or the text only now, after codes has stopped
    // growing.
    for (const TPiece& piece : pieces) t.Text.append((piece.Code ? codes : FText).data() + piece.From, piece.Length);
  }

  // A literal that is most of the text (a caption of megabytes) takes the text's own memory,
  // moved down in place, rather than new memory as big; the parser goes on in a copy of the rest.
  String TakeText(size_t from, size_t count) {
    String rest = FText.substr(FPos);
    String value = std::move(FText);
    // memmove, not memcpy: the run and its new place at the front may overlap.
    std::memmove(value.data(), value.data() + from, count);
    value.resize(count);
    FText = std::move(rest);
    // Every token's End stays in original offsets. For example, FPos 911 in a 1000-byte text
    // leaves 89 bytes in the new FText and adds 911 to FBase.
    FBase += FPos;
    FPos = 0;
    return value;
  }

  // The end of the text inside quotes from pos: the next quote, line break or end of the text.
  // A NUL would cut the text short wherever it goes next and bytes that are no UTF-8 are not
  // what an editor showed: both fail the read.
  size_t QuotedRunEnd(size_t pos) const {
    const std::string_view text(FText);
    for (;;) {
      pos = PlainRunEnd(text, pos, true);
      if (pos == text.size()) return pos;
      const auto u = static_cast<unsigned char>(text[pos]);
      if (u == '\'' || u == '\r' || u == '\n') return pos;
      // Only the byte where PlainRunEnd stops is examined. NUL fails, and a byte of 0x80 or more
      // must start a UTF-8 sequence: a replacement result one byte long marks bytes that are no
      // UTF-8. Otherwise the whole sequence is stepped over.
      size_t length = 1;
      if (u == 0 || (u >= 0x80 && utf8::Decode(text.data(), text.size(), pos, length) == utf8::kReplacement && length == 1))
        FailQuotedRun(pos);
      pos += length;
    }
  }

  // The fault at pos, counted in characters from the start of its run as an editor shows it.
  [[noreturn]] void FailQuotedRun(size_t pos) const {
    // The run is bounded by the nearest quote or line break on each side, or by the ends of the
    // text. TextFault then describes the fault within it.
    size_t start = FText.find_last_of("'\r\n", pos);
    start = start == String::npos ? 0 : start + 1;
    size_t end = FText.find_first_of("'\r\n", pos);
    if (end == String::npos) end = FText.size();
    Fail(FLine, "a quoted string holds " + TextFault(std::string_view(FText).substr(start, end - start)) + " of its text");
  }

  // Reads pairs of hex digits between braces, with blanks and line breaks allowed between pairs
  // but not inside one. {0A FF} gives two bytes, and an odd number of digits fails.
  void LexBinary(TToken& t) {
    ++FPos;
    String bytes;
    for (;;) {
      SkipBlanks();
      if (AtEnd()) Fail(FLine, "'}' expected at the end of binary data");
      if (FText[FPos] == '}') {
        ++FPos;
        break;
      }
      const int high = HexValue(FText[FPos]);
      const int low = HexValue(At(FPos + 1));
      if (high < 0 || low < 0) Fail(FLine, "hexadecimal digit pairs expected in binary data");
      bytes += static_cast<char>(high * 16 + low);
      FPos += 2;
    }
    t.Kind = TTokenKind::Binary;
    t.Text = std::move(bytes);
  }

  // A piece of a string literal's value.
  struct TPiece {
    size_t From, Length;
    bool Code;  // in the codes (the UTF-8 of a #n) of its literal, else in the text
  };

  String FText;
  size_t FBase = 0;  // where FText starts in the text first given
  size_t FPos = 0;
  Integer FLine = 1;
  // End of the last token taken by Next, in original offsets.
  size_t FConsumed = 0;
  std::deque<TToken> FAhead;
  std::vector<TPiece> FPieces;  // of the literal being read, kept for the next one
};

}  // namespace detail

using detail::TFormParser;
using detail::TToken;
using detail::TTokenKind;

namespace {

// Nesting deeper than this is refused: it only comes from damaged or hostile text.
constexpr Integer MaxReadDepth = 200;

// Names a token for error messages. Strings and binary data are never shown, however short they
// are.
String Describe(const TToken& t) {
  switch (t.Kind) {
    case TTokenKind::End:
      return "end of text";
    case TTokenKind::Ident:
      return "'" + t.Text + "'";
    case TTokenKind::Integer:
    case TTokenKind::Float:
      return "number " + t.Text;
    case TTokenKind::String:
      return "a string";
    case TTokenKind::Binary:
      return "binary data";
    case TTokenKind::Symbol:
      return "'" + t.Text + "'";
  }
  return "?";
}

// A step of making a component; what the component refuses on its way in (its class made here,
// its name, its place under the parent) fails the read at the line that named it.
template <class Step>
void AtLine(Integer line, Step&& step) {
  // EReadError already carries a line, so it passes unchanged, as EAbort does. Any other Exception
  // becomes a read error at the given line, and exceptions of other types pass through untouched.
  try {
    step();
  } catch (const EReadError&) {
    throw;
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& e) {
    TFormParser::Fail(line, e.Message());
  }
}

// Matches case-insensitively and does not look at the next token. Callers that must tell a
// property named End or Object from the keyword check for a following '=' themselves.
bool IsKeyword(const TToken& t, const char* word) { return t.Kind == TTokenKind::Ident && SameText(t.Text, word); }

// The text without a UTF-8 byte order mark; start moves past the mark.
String WithoutByteOrderMark(String text, Int64& start) {
  // start moves past the three mark bytes, so start plus the parser's offsets still lands on the
  // right stream byte.
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    text.erase(0, 3);
    start += 3;
  }
  return text;
}

// The whole rest of the stream, without a UTF-8 byte order mark.
String ReadRest(TStream* stream, Int64& start) {
  // start is where the text began in the stream; ReadRootComponent later sets the stream position
  // from it.
  start = stream->Position();
  String text;
  char buffer[65536];
  for (;;) {
    const Int64 n = stream->Read(buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  return WithoutByteOrderMark(std::move(text), start);
}

// Currency text with up to four decimals, exactly.
bool ParseCurrency(const String& text, Currency& value) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  Int64 whole = 0;
  bool digits = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Checked before each digit, so whole * 10000 plus a fraction of at most 9999 stays inside
    // Int64. The largest whole accepted is 922337203685469.
    if (whole > (std::numeric_limits<Int64>::max() / 10000 - 9) / 10) return false;
    whole = whole * 10 + (text[i] - '0');
    digits = true;
  }
  Int64 fraction = 0;
  int decimals = 0;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      if (++decimals > 4) return false;
      fraction = fraction * 10 + (text[i] - '0');
    }
  }
  // At least one whole digit is needed, and nothing may follow the fraction.
  if (!digits || i != text.size()) return false;
  for (; decimals < 4; ++decimals) fraction *= 10;
  const Int64 scaled = whole * 10000 + fraction;
  value = Currency::FromScaled(negative ? -scaled : scaled);
  return true;
}

}  // namespace

// ---- TReader: setting up and the root ----------------------------------------------------------

TReader::TReader(TStream* stream) : TFiler(stream) {
  // The whole rest of the stream is read at once. The parser works on that text, and the stream is
  // put back after the read.
  FParser = std::make_unique<TFormParser>(ReadRest(stream, FStart));
}

TReader::TReader(TStream* stream, String text) : TFiler(stream) {
  // The caller supplies the text, so FStart is the stream's current position, moved past a byte
  // order mark if the text starts with one.
  FStart = stream->Position();
  FParser = std::make_unique<TFormParser>(WithoutByteOrderMark(std::move(text), FStart));
}

TReader::~TReader() = default;

// The line of the next token, which is lexed first if needed.
Integer TReader::Line() { return FParser->Peek().Line; }

void TReader::Error(const String& message) { TFormParser::Fail(Line(), message); }

void TReader::Expected(const String& what) { Error(what + " expected but " + Describe(FParser->Peek()) + " found"); }

TComponent* TReader::ReadRootComponent(TComponent* root) {
  // Every per-read list is reset, so one reader can read several roots in turn.
  FRoot = FLookupRoot = FOwner = root;
  FLoaded.clear();
  FCreated.clear();
  FFixups.clear();
  FUnresolved.clear();
  FUnresolvedProperties.clear();
  bool createdRoot = false;
  try {
    // The header is object, inherited or inline, then either Name: Class or just Class. With no
    // colon, the one identifier is the class and the name stays empty.
    if (!IsKeyword(FParser->Peek(), "object") && !IsKeyword(FParser->Peek(), "inherited") &&
        !IsKeyword(FParser->Peek(), "inline"))
      Expected("'object'");
    FParser->Next();
    if (FParser->Peek().Kind != TTokenKind::Ident) Expected("a class name");
    const Integer line = Line();
    String name = FParser->Next().Text;
    String className = name;
    if (FParser->IsSymbol(':')) {
      FParser->Next();
      if (FParser->Peek().Kind != TTokenKind::Ident) Expected("a class name");
      className = FParser->Next().Text;
    } else {
      name.clear();
    }
    // Without a root, the class comes from the registry and the root is made with no owner. The
    // class must be a creatable component.
    if (!root) {
      TClass cls = GetClass(className);
      if (!cls || !cls->InheritsFrom(TComponent::StaticClass()) || !cls->CanCreate<TComponent>())
        TFormParser::Fail(line, "class " + className + " is not a registered component class");
      AtLine(line, [&] { root = cls->Create<TComponent>(nullptr); });
      createdRoot = true;
      FRoot = FLookupRoot = FOwner = root;
    } else {
      TClass c = root->ClassType();
      while (c && !SameText(c->ClassName(), className)) c = c->ClassParent();
      if (!c) TFormParser::Fail(line, "a " + root->ClassName() + " expected but " + className + " found");
    }
    FLoaded.push_back(root);
    root->SetLoadingState(true);
    // The name is set only when the file gives one that differs, so an unnamed header leaves the
    // root's name alone.
    if (!name.empty() && name != root->Name()) AtLine(line, [&] { root->SetName(name); });
    FParent = root;
    ReadComponentBody(root, 0);
    // A reference the text names wrongly fails the read like any other fault of the text.
    ResolveFixups();
  } catch (...) {
    // On any failure, every component read so far leaves the reading and loading states, and those
    // this reader made are freed newest first. The root is freed only if it was made here; a root
    // given by the caller stays, partly set.
    for (TComponent* c : FLoaded) {
      c->SetReadingState(false);
      c->SetLoadingState(false);
    }
    for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it) (*it)->Free();
    FCreated.clear();
    FLoaded.clear();
    if (createdRoot) root->Free();
    throw;
  }
  // The stream ends up just after the last token taken, not after the text read ahead or the
  // lookahead.
  FStream->SetPosition(FStart + static_cast<Int64>(FParser->Consumed()));
  // Loaded runs only after the whole tree is read and its references are set.
  Load();
  return root;
}

// ---- Global loading: one tree read from several streams ----------------------------------------

namespace {

// The components read inside each open BeginGlobalLoading bracket, in reading order.
std::vector<std::vector<TComponent*>>& GlobalLoadedLists() {
  // Each open bracket has one list, innermost last. The vector is allocated once and never freed.
  static auto* lists = new std::vector<std::vector<TComponent*>>();
  return *lists;
}

TLoadedBatchHook& LoadedBatchHook() {
  // Null until SetLoadedBatchHook sets one.
  static TLoadedBatchHook hook = nullptr;
  return hook;
}

// Loaded once per component, in order, each leaving csLoading; the first error is raised at
// the end.
void CallLoaded(const std::vector<TComponent*>& components, std::exception_ptr failure) {
  const TLoadedBatchHook hook = LoadedBatchHook();
  // The hook, if any, sees the batch with true before the first Loaded and with false after the
  // last. A failure of its own counts like one from Loaded.
  if (hook) hook(components, true);
  for (TComponent* c : components) {
    try {
      c->Loaded();
    } catch (...) {
      // Later failures are dropped, so every component still gets its Loaded call.
      if (!failure) failure = std::current_exception();
    }
    c->SetLoadingState(false);
  }
  if (hook) {
    try {
      hook(components, false);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

void SetLoadedBatchHook(TLoadedBatchHook hook) { LoadedBatchHook() = hook; }

// Brackets nest: each Begin pushes a list, and Load adds to the innermost one.
void BeginGlobalLoading() { GlobalLoadedLists().emplace_back(); }

void NotifyGlobalLoading() {
  auto& lists = GlobalLoadedLists();
  if (lists.empty()) return;
  // The list is moved out and cleared first. The bracket stays open but empty, and a Loaded that
  // throws cannot leave it holding components already called. With no bracket open, nothing
  // happens.
  const std::vector<TComponent*> components = std::move(lists.back());
  lists.back().clear();
  CallLoaded(components, nullptr);
}

void EndGlobalLoading() {
  auto& lists = GlobalLoadedLists();
  if (lists.empty()) return;
  // Left over when a stream failed: the components leave the loading state without Loaded.
  for (TComponent* c : lists.back()) {
    c->SetReadingState(false);
    c->SetLoadingState(false);
  }
  // Only the innermost bracket is popped; an End with no bracket open does nothing.
  lists.pop_back();
}

// Loaded once per component (inside a global loading bracket, later, by NotifyGlobalLoading);
// the first error is raised at the end.
void TReader::Load() {
  std::vector<TComponent*> loaded = std::move(FLoaded);
  FLoaded.clear();
  // Once read, the components belong to their owners, so no later failure of this reader frees
  // them.
  FCreated.clear();
  auto& lists = GlobalLoadedLists();
  // With no bracket open, Loaded runs now for this stream's components.
  if (lists.empty()) {
    CallLoaded(loaded, nullptr);
    return;
  }
  std::vector<TComponent*>& global = lists.back();
  std::unordered_set<TComponent*> known(global.begin(), global.end());
  for (TComponent* c : loaded)
    if (known.insert(c).second) global.push_back(c);
}

// ---- Components ----------------------------------------------------------------------------------

void TReader::ReadComponentBody(TComponent* component, Integer depth) {
  // Depth grows by one per nested object. Past MaxReadDepth the read fails instead of recursing
  // further.
  if (depth > MaxReadDepth) Error("components nested too deeply");
  component->SetReadingState(true);
  TComponent* savedParent = FParent;
  // FParent is the component whose body is being read. Handler names are kept against it, children
  // get it as their parent, and it is put back after end.
  FParent = component;
  for (;;) {
    const TToken& t = FParser->Peek();
    if (t.Kind != TTokenKind::Ident) Expected("a property name, 'object' or 'end'");
    // An identifier followed by '=' is always a property, even one spelled end or object.
    if (FParser->IsSymbol('=', 1)) {
      const String name = FParser->Next().Text;
      FParser->Next();
      ReadProperty(component, name, depth);
    } else if (IsKeyword(t, "end")) {
      FParser->Next();
      break;
    } else if (IsKeyword(t, "object") || IsKeyword(t, "inherited") || IsKeyword(t, "inline")) {
      ReadChild(component, depth + 1);
    } else {
      // The stray identifier is taken so the error names what follows it.
      FParser->Next();
      Expected("'='");
    }
  }
  FParent = savedParent;
  component->SetReadingState(false);
}

void TReader::ReadChild(TComponent* parent, Integer depth) {
  if (depth > MaxReadDepth) Error("components nested too deeply");
  const bool inherited = IsKeyword(FParser->Next(), "inherited");
  if (FParser->Peek().Kind != TTokenKind::Ident) Expected("a component name");
  const Integer line = Line();
  String name = FParser->Next().Text;
  String className;
  if (FParser->IsSymbol(':')) {
    FParser->Next();
    if (FParser->Peek().Kind != TTokenKind::Ident) Expected("a class name");
    className = FParser->Next().Text;
  } else {
    className = std::move(name);
    name.clear();
  }
  // The lexer joins dotted names into one identifier, so a dotted component name or class arrives
  // whole and is refused here.
  if (name.find('.') != String::npos || className.find('.') != String::npos)
    TFormParser::Fail(line, "invalid component name or class " + name + ": " + className);

  const TStreamingHooks parentHooks = detail::FindStreamingHooks(parent->ClassType());
  // The parent's class may pick the owner through its hooks; otherwise the root owns the child.
  TComponent* owner = parentHooks.GetChildOwner ? parentHooks.GetChildOwner(parent, FRoot) : nullptr;
  if (!owner) owner = FRoot;

  TComponent* child = nullptr;
  if (inherited) {
    // An inherited child must already exist under that owner. It is used as is, not created, so it
    // is never in FCreated and never freed on failure.
    child = owner->FindComponent(name);
    if (!child) TFormParser::Fail(line, "inherited component " + name + " not found");
  } else {
    // A class named by one of the root's fields, unless the registry holds a same-named
    // descendant of it that replaced it.
    TClass cls = FindPublishedFieldClass(FRoot->ClassType(), className);
    TClass registered = GetClass(className);
    // With a field of class A and a registered class named A that derives from it, the registered
    // class is made. A registered class that does not derive from the field's class is ignored.
    if (!cls || (registered && registered->InheritsFrom(cls))) cls = registered;
    if (!cls) TFormParser::Fail(line, "class " + className + " not found");
    if (!cls->InheritsFrom(TComponent::StaticClass()) || !cls->CanCreate<TComponent>())
      TFormParser::Fail(line, "class " + className + " is not a component class");
    AtLine(line, [&] { child = cls->Create<TComponent>(owner); });
    // Tracked so a failed read frees it; the name may be empty for an unnamed child.
    FCreated.push_back(child);
    AtLine(line, [&] { child->SetName(name); });
  }
  FLoaded.push_back(child);
  child->SetLoadingState(true);
  // Only a child owned by the root fills the root's published field of the same name.
  if (owner == FRoot && !name.empty())
    if (const TFieldInfo* field = FindPublishedField(FRoot->ClassType(), name))
      AtLine(line, [&] { field->Set(FRoot, child); });
  const TStreamingHooks childHooks = detail::FindStreamingHooks(child->ClassType());
  // Placing the child under its parent is left to the child class's hook; without one, no parent
  // is set here.
  if (childHooks.SetParentComponent) AtLine(line, [&] { childHooks.SetParentComponent(child, parent); });
  TComponent* savedOwner = FOwner;
  FOwner = owner;
  ReadComponentBody(child, depth);
  FOwner = savedOwner;
}

// ---- Properties ----------------------------------------------------------------------------------

void TReader::ReadProperties(TPersistent* instance, Integer depth) {
  // Reads name = value pairs up to end. An end followed by '=' is a property called End.
  if (depth > MaxReadDepth) Error("items nested too deeply");
  for (;;) {
    if (IsKeyword(FParser->Peek(), "end") && !FParser->IsSymbol('=', 1)) {
      FParser->Next();
      return;
    }
    if (FParser->Peek().Kind != TTokenKind::Ident) Expected("a property name or 'end'");
    const String name = FParser->Next().Text;
    if (!FParser->IsSymbol('=')) Expected("'='");
    FParser->Next();
    ReadProperty(instance, name, depth);
  }
}

// A dotted path walks object properties first: Font.Style takes Font's object and sets Style on
// it. Each step must be a class property holding a non-nil object.
void TReader::ReadProperty(TObject* instance, const String& path, Integer depth) {
  const Integer line = Line();
  TObject* target = instance;
  size_t start = 0;
  for (size_t dot = path.find('.'); dot != String::npos; dot = path.find('.', start)) {
    const String part = path.substr(start, dot - start);
    PPropInfo prop = GetPropInfo(target->ClassType(), part);
    if (!prop) TFormParser::Fail(line, "property " + part + " does not exist in " + target->ClassName());
    if (prop->Kind() != tkClass) TFormParser::Fail(line, "property " + part + " holds no object");
    TObject* next = GetObjectProp(target, prop);
    if (!next) TFormParser::Fail(line, "property " + part + " of " + target->ClassName() + " is nil");
    target = next;
    start = dot + 1;
  }
  const String name = path.substr(start);
  if (PPropInfo prop = GetPropInfo(target->ClassType(), name)) {
    ReadPropValue(target, prop, depth);
    return;
  }
  // The class's own extra entries, then a component's design info (its Left and Top).
  auto defined = [&](const std::function<void(TObject*, TFiler*)>& define) {
    // FDefinedName makes only the matching DefineProperty call read the value. The previous name
    // is saved and restored around the call.
    const String savedName = FDefinedName;
    FDefinedName = name;
    FDefinedFound = false;
    define(target, this);
    FDefinedName = savedName;
    const bool found = FDefinedFound;
    FDefinedFound = false;
    return found;
  };
  if (auto define = FindDefineProperties(target->ClassType()); define && defined(define)) return;
  // Design info is tried only for a plain name on a component, never for a dotted path.
  if (start == 0 && Is<TComponent>(target) &&
      defined([](TObject* o, TFiler* filer) { detail::DefineDesignInfo(static_cast<TComponent*>(o), filer); }))
    return;
  TFormParser::Fail(line, "property " + name + " does not exist in " + target->ClassName());
}

void TReader::ReadPropValue(TObject* instance, PPropInfo prop, Integer depth) {
  const Integer line = Line();
  const TTypeKind kind = prop->Kind();
  auto fail = [&](const String& message) { TFormParser::Fail(line, message); };
  auto invalid = [&] { fail("invalid value " + Describe(FParser->Peek()) + " for property " + prop->Name()); };
  // Class properties are exempt here because a collection is filled through its getter. A
  // component reference checks writability itself further down.
  if (kind != tkClass && !prop->IsWritable()) fail("property " + prop->Name() + " is read-only");
  try {
    switch (kind) {
      case tkInteger: {
        // An identifier is mapped to a number through the type's own names; otherwise an integer
        // token is needed.
        if (FParser->Peek().Kind == TTokenKind::Ident) {
          Integer value;
          if (!IdentToIntOf(prop->PropType(), FParser->Peek().Text, value)) invalid();
          FParser->Next();
          SetOrdProp(instance, prop, value);
        } else {
          if (FParser->Peek().Kind != TTokenKind::Integer) invalid();
          SetOrdProp(instance, prop, FParser->Next().Int);
        }
        return;
      }
      case tkInt64:
        if (FParser->Peek().Kind != TTokenKind::Integer) invalid();
        SetOrdProp(instance, prop, FParser->Next().Int);
        return;
      case tkChar:
      case tkWChar:
        SetOrdProp(instance, prop, ReadChar());
        return;
      case tkEnumeration: {
        if (FParser->Peek().Kind != TTokenKind::Ident) invalid();
        // GetEnumValue gives a negative value for a name the type lacks.
        const Integer value = GetEnumValue(prop->PropType(), FParser->Peek().Text);
        if (value < 0) invalid();
        FParser->Next();
        SetOrdProp(instance, prop, value);
        return;
      }
      case tkSet: {
        // Each member sets the bit of its ordinal: members with ordinals 0 and 2 give mask 5, []
        // gives 0, and a comma just before ']' is accepted.
        if (!FParser->IsSymbol('[')) invalid();
        FParser->Next();
        UInt64 mask = 0;
        PTypeInfo comp = prop->PropType()->CompType;
        while (!FParser->IsSymbol(']')) {
          if (FParser->Peek().Kind != TTokenKind::Ident) Expected("a set member");
          const Integer value = GetEnumValue(comp, FParser->Peek().Text);
          if (value < 0) fail("invalid set member '" + FParser->Peek().Text + "' of " + prop->PropType()->Name);
          FParser->Next();
          mask |= UInt64{1} << value;
          if (FParser->IsSymbol(','))
            FParser->Next();
          else if (!FParser->IsSymbol(']'))
            Expected("',' or ']'");
        }
        FParser->Next();
        SetOrdProp(instance, prop, static_cast<Int64>(mask));
        return;
      }
      case tkFloat:
        SetFloatProp(instance, prop, ReadFloat());
        return;
      case tkString:
      case tkLString:
      case tkWString:
      case tkUString:
        SetStrProp(instance, prop, ReadString());
        return;
      case tkVariant:
        SetVariantProp(instance, prop, ReadVariant());
        return;
      case tkMethod: {
        if (FParser->Peek().Kind != TTokenKind::Ident) invalid();
        const String name = FParser->Next().Text;
        // nil clears both the handler and any name kept for the event.
        if (SameText(name, "nil")) {
          SetMethodProp(instance, prop, std::any());
          SetDesignHandlerName(FParent, instance, prop->Name(), String());
          return;
        }
        const TMethodInfo* method = FindPublishedMethod(FRoot->ClassType(), name);
        if (!method && detail::IsDesignRoot(FRoot)) {
          // A designer's form names handlers of the program's form class, which this root is
          // not: the name stays with the component for the writer.
          SetMethodProp(instance, prop, std::any());
          SetDesignHandlerName(FParent ? FParent : FRoot, instance, prop->Name(), name);
          return;
        }
        if (!method) fail("method " + name + " not found in " + FRoot->ClassName());
        // The published method's event type must equal the property's method type.
        if (method->EventType != prop->PropType()->MethodType)
          fail("method " + name + " does not fit event " + prop->Name());
        SetMethodProp(instance, prop, method->Bind(FRoot));
        // A handler bound now drops any name kept from an earlier read.
        SetDesignHandlerName(FParent ? FParent : FRoot, instance, prop->Name(), String());
        return;
      }
      case tkClass: {
        if (FParser->IsSymbol('<')) {
          // A collection is read into the object the property already holds. ReadValue takes the
          // '<' and pushes the '>' closer, which ReadCollectionItems pops.
          auto* collection = dynamic_cast<TCollection*>(GetObjectProp(instance, prop));
          if (!collection) fail("property " + prop->Name() + " holds no collection");
          ReadValue();
          ReadCollectionItems(collection, depth + 1);
          return;
        }
        if (FParser->Peek().Kind != TTokenKind::Ident) invalid();
        if (!prop->IsWritable()) fail("property " + prop->Name() + " is read-only");
        if (!prop->PropType()->ClassType->InheritsFrom(TComponent::StaticClass()))
          fail("property " + prop->Name() + " takes no component reference");
        const String name = FParser->Next().Text;
        // Other names are set only after the whole tree is read, since the component named may
        // come later in the text.
        if (SameText(name, "nil"))
          SetObjectProp(instance, prop, nullptr);
        else
          FFixups.push_back(TFixup{instance, prop, name, line});
        return;
      }
      default:
        fail("property " + prop->Name() + " cannot be read");
    }
  } catch (const EReadError&) {
    throw;
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& e) {
    // A setter that refuses the value: the reason, with the line that gave it.
    fail(e.Message());
  }
}

// Entry point at depth 0. The '<' must already be taken, as ReadValue does.
void TReader::ReadCollection(TCollection* collection) { ReadCollectionItems(collection, 0); }

void TReader::ReadCollectionItems(TCollection* collection, Integer depth) {
  if (depth > MaxReadDepth) Error("items nested too deeply");
  if (!collection) Error("no collection to read into");
  collection->BeginUpdate();
  // EndUpdate runs even when an item fails.
  auto end = Finally([collection] { collection->EndUpdate(); });
  // Existing items are removed first, so the file's items replace them rather than add to them.
  collection->Clear();
  while (!FParser->IsSymbol('>')) {
    if (!IsKeyword(FParser->Peek(), "item")) Expected("'item' or '>'");
    FParser->Next();
    TCollectionItem* item = collection->Add();
    ReadProperties(item, depth + 1);
  }
  FParser->Next();
  // The closer is popped only when '>' is on top, so a caller that took '<' some other way leaves
  // the stack alone.
  if (!FClosers.empty() && FClosers.back() == '>') FClosers.pop_back();
}

void TReader::DefineProperty(const String& name, TReaderProc readData, TWriterProc, bool) {
  // Called for each entry a class defines. Only the first entry matching FDefinedName acts, and
  // without a reader its value is skipped; the writer procedure plays no part in reading.
  if (FDefinedFound || FDefinedName.empty() || !SameText(name, FDefinedName)) return;
  FDefinedFound = true;
  // What the class refuses on the way in fails the read at the property's line.
  if (readData)
    AtLine(Line(), [&] { readData(this); });
  else
    SkipValue();
}

void TReader::DefineBinaryProperty(const String& name, TStreamProc readData, TStreamProc, bool) {
  if (FDefinedFound || FDefinedName.empty() || !SameText(name, FDefinedName)) return;
  FDefinedFound = true;
  // The bytes are read even with no reader, so the token is always consumed; a reader gets them
  // through a memory stream.
  TBytes bytes = ReadBinary();
  if (!readData) return;
  TBytesStream stream(std::move(bytes));
  readData(&stream);
}

// ---- References ----------------------------------------------------------------------------------

TComponent* TReader::FindReference(const String& name) const {
  // For Form2.Button1, Form2 is looked up among the root's components or as the root itself, then
  // among the root owner's components or as that owner. Each further part is looked up in the
  // component found, and any miss gives null.
  size_t dot = name.find('.');
  const String first = name.substr(0, dot);
  TComponent* found = FRoot->FindComponent(first);
  if (!found && SameText(first, FRoot->Name())) found = FRoot;
  if (!found)
    if (TComponent* owner = FRoot->Owner()) {
      found = owner->FindComponent(first);
      if (!found && SameText(first, owner->Name())) found = owner;
    }
  while (found && dot != String::npos) {
    const size_t next = name.find('.', dot + 1);
    found = found->FindComponent(name.substr(dot + 1, next == String::npos ? String::npos : next - dot - 1));
    dot = next;
  }
  return found;
}

void TReader::ResolveFixups() {
  // Runs after the whole tree is read. A name with no target is recorded in FUnresolved and
  // FUnresolvedProperties, not raised. Every setter runs even after a failure; only the first
  // failure is rethrown at the end, an Exception as a read error at its reference's line.
  std::vector<TFixup> fixups = std::move(FFixups);
  FFixups.clear();
  std::exception_ptr failure;
  for (const TFixup& fixup : fixups) {
    TComponent* target = FindReference(fixup.Name);
    if (!target) {
      FUnresolved.push_back(fixup.Name);
      FUnresolvedProperties.push_back({fixup.Instance, fixup.Prop->Name(), fixup.Name});
      continue;
    }
    try {
      SetObjectProp(fixup.Instance, fixup.Prop, target);
    } catch (const EAbort&) {
      if (!failure) failure = std::current_exception();
    } catch (const Exception& e) {
      if (!failure)
        failure = std::make_exception_ptr(EReadError("Line " + IntToStr(fixup.Line) + ": " + e.Message()));
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

// ---- Values --------------------------------------------------------------------------------------

TValueType TReader::NextValue() {
  // Classifies the next token without taking it. Integers get the smallest size that holds them:
  // 100 is vaInt8 and 1000 is vaInt16. Symbols other than <, ( and [, and the end of text, give
  // vaNull.
  const TToken& t = FParser->Peek();
  switch (t.Kind) {
    case TTokenKind::End:
      return vaNull;
    case TTokenKind::Symbol:
      if (t.Text[0] == '<') return vaCollection;
      if (t.Text[0] == '(') return vaList;
      if (t.Text[0] == '[') return vaSet;
      return vaNull;
    case TTokenKind::Binary:
      return vaBinary;
    case TTokenKind::String:
      return vaString;
    case TTokenKind::Integer:
      if (t.Int >= -128 && t.Int <= 127) return vaInt8;
      if (t.Int >= -32768 && t.Int <= 32767) return vaInt16;
      if (t.Int >= MinInt && t.Int <= MaxInt) return vaInt32;
      return vaInt64;
    case TTokenKind::Float:
      if (t.Suffix == 'c') return vaCurrency;
      if (t.Suffix == 'd') return vaDate;
      if (t.Suffix == 's') return vaSingle;
      return vaExtended;
    case TTokenKind::Ident:
      if (SameText(t.Text, "True")) return vaTrue;
      if (SameText(t.Text, "False")) return vaFalse;
      if (SameText(t.Text, "nil")) return vaNil;
      if (SameText(t.Text, "Null")) return vaNull;
      return vaIdent;
  }
  return vaNull;
}

TValueType TReader::ReadValue() {
  const TValueType type = NextValue();
  // Only '<' and '(' are taken, with their closer pushed for ReadListEnd or ReadCollectionItems.
  // Any other value is left for its typed Read call.
  if (type == vaCollection || type == vaList) {
    FClosers.push_back(type == vaCollection ? '>' : ')');
    FParser->Next();
  }
  return type;
}

bool TReader::EndOfList() {
  const TToken& t = FParser->Peek();
  // The end of the text also ends a list, so a loop over EndOfList stops there and ReadListEnd
  // reports the missing closer.
  return t.Kind == TTokenKind::End || (t.Kind == TTokenKind::Symbol && (t.Text[0] == ')' || t.Text[0] == '>'));
}

void TReader::ReadListBegin() {
  if (!FParser->IsSymbol('(')) Expected("'('");
  FParser->Next();
  FClosers.push_back(')');
}

void TReader::ReadListEnd() {
  // The expected closer is the innermost one pushed, or ')' when none was pushed.
  const char closer = FClosers.empty() ? ')' : FClosers.back();
  if (!FParser->IsSymbol(closer)) Expected(String("'") + closer + "'");
  FParser->Next();
  if (!FClosers.empty()) FClosers.pop_back();
}

String TReader::ReadString() {
  if (FParser->Peek().Kind != TTokenKind::String) Expected("a string");
  return FParser->Next().Text;
}

Char TReader::ReadChar() {
  if (FParser->Peek().Kind == TTokenKind::Integer) {
    const Int64 code = FParser->Peek().Int;
    // An integer is a character code in 0..$10FFFF; otherwise a one-character string is needed.
    if (code < 0 || code > 0x10FFFF) Expected("a character");
    FParser->Next();
    return static_cast<Char>(code);
  }
  if (FParser->Peek().Kind != TTokenKind::String || Length(FParser->Peek().Text) != 1) Expected("one character");
  return CharAt(FParser->Next().Text, 1);
}

String TReader::ReadIdent() {
  if (FParser->Peek().Kind != TTokenKind::Ident) Expected("an identifier");
  return FParser->Next().Text;
}

Integer TReader::ReadInteger() {
  const Int64 value = ReadInt64();
  // Any integer token is read first, then checked to fit Integer.
  if (value < MinInt || value > MaxInt) Error("integer out of range: " + IntToStr(value));
  return static_cast<Integer>(value);
}

Int64 TReader::ReadInt64() {
  if (FParser->Peek().Kind != TTokenKind::Integer) Expected("an integer");
  return FParser->Next().Int;
}

bool TReader::ReadBoolean() {
  if (FParser->IsIdent("True")) {
    FParser->Next();
    return true;
  }
  if (FParser->IsIdent("False")) {
    FParser->Next();
    return false;
  }
  Expected("True or False");
}

Extended TReader::ReadFloat() {
  const TToken& t = FParser->Peek();
  // An integer is accepted as a float, and a suffix is ignored.
  if (t.Kind == TTokenKind::Integer) return static_cast<Extended>(FParser->Next().Int);
  if (t.Kind != TTokenKind::Float) Expected("a number");
  return FParser->Next().Float;
}

Currency TReader::ReadCurrency() {
  const TToken& t = FParser->Peek();
  if (t.Kind != TTokenKind::Integer && t.Kind != TTokenKind::Float) Expected("a currency value");
  Currency value;
  // The token's text is parsed, not its double, so 0.1c is exactly 1000 in scaled units.
  if (!ParseCurrency(t.Text, value)) Error("invalid currency value " + t.Text);
  FParser->Next();
  return value;
}

// A date is read as its float value; the d suffix matters only to NextValue and ReadVariant.
TDateTime TReader::ReadDate() { return ReadFloat(); }

Variant TReader::ReadVariant() {
  const TToken& t = FParser->Peek();
  switch (t.Kind) {
    case TTokenKind::Integer: {
      const Int64 value = FParser->Next().Int;
      // An integer within Integer range becomes an Integer Variant; a larger one becomes Int64.
      if (value >= MinInt && value <= MaxInt) return Variant(static_cast<Integer>(value));
      return Variant(value);
    }
    case TTokenKind::Float:
      switch (t.Suffix) {
        case 'c':
          // Currency is read exactly from the token's text, while date and single use the parsed
          // double.
          return Variant(ReadCurrency());
        case 'd':
          return Variant::FromDate(FParser->Next().Float);
        case 's':
          return Variant(static_cast<float>(FParser->Next().Float));
        default:
          return Variant(FParser->Next().Float);
      }
    case TTokenKind::String:
      return Variant(FParser->Next().Text);
    case TTokenKind::Ident:
      if (SameText(t.Text, "True") || SameText(t.Text, "False")) return Variant(ReadBoolean());
      if (SameText(t.Text, "Null")) {
        FParser->Next();
        return Null();
      }
      if (SameText(t.Text, "Unassigned")) {
        FParser->Next();
        return Variant();
      }
      // Other identifiers, binary data and lists are no Variant and fail below.
      break;
    default:
      break;
  }
  Expected("a Variant value");
}

TBytes TReader::ReadBinary() {
  if (FParser->Peek().Kind != TTokenKind::Binary) Expected("binary data");
  const String bytes = FParser->Next().Text;
  return TBytes(bytes.begin(), bytes.end());
}

void TReader::SkipValue() { SkipValueAt(0); }

// Skips one value of any form without interpreting it: a single token, a (...) or [...] list with
// commas and nested values, or a collection of items. Each nesting level counts toward
// MaxReadDepth.
void TReader::SkipValueAt(Integer depth) {
  if (depth > MaxReadDepth) Error("values nested too deeply");
  const TToken& t = FParser->Peek();
  if (t.Kind == TTokenKind::End) Expected("a value");
  // Any non-symbol token, an identifier included, is a whole value.
  if (t.Kind != TTokenKind::Symbol) {
    FParser->Next();
    return;
  }
  const char open = t.Text[0];
  if (open == '(' || open == '[') {
    const char close = open == '(' ? ')' : ']';
    FParser->Next();
    while (!FParser->IsSymbol(close)) {
      if (FParser->Peek().Kind == TTokenKind::End) Expected(String("'") + close + "'");
      if (FParser->IsSymbol(',')) {
        FParser->Next();
        continue;
      }
      SkipValueAt(depth + 1);
    }
    FParser->Next();
  } else if (open == '<') {
    FParser->Next();
    while (!FParser->IsSymbol('>')) {
      if (!IsKeyword(FParser->Peek(), "item")) Expected("'item' or '>'");
      FParser->Next();
      // Inside an item, end followed by '=' is a property named End, as in ReadProperties.
      while (!(IsKeyword(FParser->Peek(), "end") && !FParser->IsSymbol('=', 1))) {
        if (FParser->Peek().Kind != TTokenKind::Ident) Expected("a property name or 'end'");
        FParser->Next();
        if (!FParser->IsSymbol('=')) Expected("'='");
        FParser->Next();
        SkipValueAt(depth + 1);
      }
      FParser->Next();
    }
    FParser->Next();
  } else {
    // A closing or any other symbol cannot start a value.
    Expected("a value");
  }
}

}  // namespace vcl
