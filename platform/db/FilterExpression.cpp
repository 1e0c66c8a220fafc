/*
 * Defines the LIKE wildcards and the message formats that the lexer and parser share, along with
 * the compiled expression. The expression owns the referenced field names and the root node, and
 * it answers Evaluate by passing the caller's value reader to that root.
 */
#include "platform/db/FilterExpression.h"

#include "platform/db/FilterNodes.h"

namespace vcl {

// TParser copies these into its own members when it is constructed, so a change made here reaches
// only texts parsed afterwards.
Char FilterLikeAnyChars = U'%';
Char FilterLikeOneChar = U'_';

// DatabaseErrorFmt fills the placeholders in argument order, so each caller must pass token and
// position in the order its format names them: TParser::Fail passes token then position, and
// FailHere passes position then token.
String SFilterUnknownToken = "Unknown token %s at position %d";
String SFilterBadBytes = "The filter expression holds %s";
String SFilterIncorrectlyTerminated = "Filter expression incorrectly terminated: unexpected %s at position %d";
String SFilterUnterminatedText =
    "Filter expression incorrectly terminated: the text at position %d has no closing quote";
String SFilterUnterminatedName =
    "Filter expression incorrectly terminated: the field name at position %d has no closing ']'";
String SFilterMissingParen = "Missing ')' at position %d, found %s";
String SFilterOpenParenExpected = "'(' expected at position %d, found %s";
String SFilterOperandExpected = "Field name or value expected at position %d, found %s";
String SFilterLiteralExpected = "Value expected at position %d, found %s";
String SFilterNullExpected = "NULL expected at position %d, found %s";
String SFilterComparisonExpected = "Comparison expected at position %d, found %s";
String SFilterInvalidNumber = "Invalid number %s at position %d";
String SFilterTooDeep = "Filter expression nested too deeply at position %d";
String SFilterTypeMismatch = "Type mismatch in filter expression: %s is not a valid %s";
String SFilterNotBoolean = "Type mismatch in filter expression: field %s is not a Boolean";
String SFilterNotComparable = "Type mismatch in filter expression: a value of kind %s cannot be compared with %s";

TFilterExpression::TFilterExpression(std::vector<String> fieldNames,
                                     std::unique_ptr<filter::TNode> root)
    : FFieldNames(std::move(fieldNames)), FRoot(std::move(root)) {}

TFilterExpression::~TFilterExpression() = default;

bool TFilterExpression::Evaluate(const std::function<Variant(size_t)>& value) const {
  // For a blank text, Run gives a constant-true node, so every record passes.
  return FRoot->Test(value);
}

}  // namespace vcl
