// Robustness of the filter-expression parser and evaluator: mutated and random texts either
// parse or raise EDatabaseError, and whatever parses evaluates (or raises EDatabaseError) on
// records of every value kind. The sanitizers of CI watch for reads out of bounds.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/db/DBConsts.h"
#include "platform/db/FilterExpression.h"

namespace {
using namespace vcl;

// Starting texts for the mutator; round modulo their count picks one, so each seed is used in turn
// and every construct of the language gets mutated.
const char* const kSeeds[] = {
    "(Amount > 500) AND (Name LIKE 'A%') AND ([First Name] IN ('a','b','c'))",
    "NOT (Name LIKE 'a%' OR Name LIKE '%z') AND ID <> NULL",
    "Created >= '3/1/2024 10:00 AM' AND Created < '3/2/2024'",
    "Price IN (1.5,2.5) OR Price IS NOT NULL OR Qty = -3e2",
    "[Field]]Name] = 'O''Hara' AND Paid AND NOT Flag = FALSE",
    "Name = 'Jo*' OR Code LIKE '_b%c_' OR Note IS NULL",
};

// Pieces the mutator inserts: tokens of the language and bytes that break UTF-8.
const char* const kPieces[] = {"(", ")", "'", "''", "[", "]", ",", " AND ", " OR ", "NOT ", " LIKE ", " IN ",
                               " IS ", "NULL", "=", "<>", "<=", ">", "-", ".", "e", "%", "_", "*", "1",
                               "\xC3", "\xE2\x82", "\xFF", "\0", "é", "日"};

// Applies one to four random edits to its own copy of the text: insert a piece of the language,
// erase a run of one to six characters, copy a piece of the text to another place, or insert any
// byte.
std::string Mutate(std::string text, std::mt19937& rng) {
  const int edits = 1 + static_cast<int>(rng() % 4);
  for (int k = 0; k < edits; ++k) {
    // A place from 0 to size inclusive, so inserts can land after the last character; with size 10
    // it is 0 to 10.
    const size_t at = text.empty() ? 0 : rng() % (text.size() + 1);
    switch (rng() % 4) {
      case 0: {
        const char* piece = kPieces[rng() % std::size(kPieces)];
        // The NUL piece would become an empty std::string through the C-string constructor, so one
        // NUL character is built explicitly.
        text.insert(at, piece[0] ? std::string(piece) : std::string(1, '\0'));
        break;
      }
      case 1:
        // The place may be one past the end, which erase cannot start at, so it is pulled back to
        // the last character; erase trims a count that runs past the end.
        if (!text.empty()) text.erase(std::min(at, text.size() - 1), 1 + rng() % 6);
        break;
      case 2:
        // The copy starts inside the text and is 0 to 11 characters long, and substr shortens it
        // at the end; a length of 0 leaves the text as it was.
        if (!text.empty()) text.insert(at, text.substr(rng() % text.size(), rng() % 12));
        break;
      // Any of the 256 byte values, NUL and bytes that break UTF-8 included.
      default: text.insert(at, 1, static_cast<char>(rng() % 256)); break;
    }
  }
  return text;
}

// One value of each kind the evaluator may be handed: Null, Unassigned, integers, a float,
// Currency, a bool, texts (empty and non-ASCII), a date and an array.
std::vector<Variant> SampleValues() {
  return {Null(), Unassigned(), 5, Int64{-3}, 2.5, Currency::FromScaled(15000), true, "Anna", "", "日本",
          Variant::FromDate(45366.6), VarArrayOf({1, 2})};
}

TEST(FilterExpressionRobustness, MutatedTextsParseOrRaiseAndEvaluateSafely) {
  // A fixed seed repeats the same texts on every run, so a failing round can be reproduced.
  std::mt19937 rng(20240315);
  const std::vector<Variant> values = SampleValues();
  int parsed = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string text = kSeeds[round % std::size(kSeeds)];
    text = Mutate(text, rng);
    // Every third round gets a second mutation, up to eight edits in all.
    if (round % 3 == 0) text = Mutate(text, rng);
    // Each text is parsed with no options and with both options, so both comparison paths are
    // exercised.
    for (TFilterOptions options : {TFilterOptions{}, TFilterOptions{foCaseInsensitive, foNoPartialCompare}}) {
      std::unique_ptr<TFilterExpression> e;
      try {
        e = TFilterExpression::Parse(text, options);
      } catch (const EDatabaseError&) {
        continue;
      }
      ++parsed;
      for (int record = 0; record < 4; ++record) {
        try {
          e->Evaluate([&](size_t i) {
            EXPECT_LT(i, e->FieldNames().size());
            // The value depends on the field index, the record and a fresh random number, so one
            // field can get a different kind on every read, even within one evaluation.
            return values[(i + static_cast<size_t>(record) * 5 + rng()) % values.size()];
          });
        } catch (const EDatabaseError&) {
        }
      }
    }
  }
  EXPECT_GT(parsed, 100);  // the mutations keep enough texts valid to reach evaluation
}

TEST(FilterExpressionRobustness, RandomBytesNeverEscapeAsAnythingButEDatabaseError) {
  // Characters of the language's tokens plus letters and digits, so random texts often form real
  // tokens.
  static const char kAlphabet[] = " ()'[],=<>!-+.%_*aAnNdDoOrRtTlLiIkKesSuU019";
  std::mt19937 rng(7);
  for (int round = 0; round < 3000; ++round) {
    std::string text(rng() % 40, ' ');
    // About seven characters in eight come from the alphabet, the rest are any byte; sizeof minus
    // one leaves out the array's terminating NUL.
    for (char& c : text)
      c = rng() % 8 != 0 ? kAlphabet[rng() % (sizeof(kAlphabet) - 1)] : static_cast<char>(rng() % 256);
    try {
      // Every field reads the text "x"; only EDatabaseError is caught, so any other exception
      // fails the test.
      TFilterExpression::Parse(text, {})->Evaluate([](size_t) { return Variant("x"); });
    } catch (const EDatabaseError&) {
    }
  }
}

}  // namespace
