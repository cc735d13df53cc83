/*
 * Turns the argument list of a procedure header into one record per argument. The list parser cuts
 * out the text between the parentheses, splits it at commas outside quotes, and has each piece
 * parse itself by taking keywords off its front until the name is reached. The records then supply
 * the short form of the list.
 */
#include "addin/model/Ky_ProcArgument.h"

#include "addin/model/declarator.h"
#include "addin/model/source_lines.h"
#include "platform/vb/text.h"

namespace {

// A leading keyword, written as the IDE writes it, followed by a blank. A name that merely begins
// with the keyword (ByValue, OptionalArgs) is not the keyword.
bool TakeKeyword(std::string_view& text, std::string_view keyword) {
  // With nothing after the keyword there is no next character to test, so a lone "ByVal" is left
  // in the text.
  if (text.size() <= keyword.size() || !text.starts_with(keyword)) return false;
  const char next = text[keyword.size()];
  if (next != ' ' && next != '\t') return false;
  text = basGlobal::BlankTrimmed(text.substr(keyword.size()));
  return true;
}

}  // namespace

void Ky_ProcArgument::init(std::string_view argument) {
  arg_def_ = argument;
  // A blank argument keeps its text but gets no name, and PassedBy stays empty rather than
  // "ByRef".
  if (basGlobal::BlankTrimmed(argument).empty()) return;
  std::string_view text = argument;
  if (TakeKeyword(text, "Optional")) is_optional_ = true;
  is_passed_by_val_ = TakeKeyword(text, "ByVal");
  passed_by_ = is_passed_by_val_ ? "ByVal" : "ByRef";
  // ByRef is already recorded as the default; this only removes the word so that the name comes
  // first.
  if (!is_passed_by_val_) TakeKeyword(text, "ByRef");
  if (TakeKeyword(text, "ParamArray")) is_param_array_ = true;

  std::string_view after_name;
  declarator::SplitName(text, name_, after_name);
  if (!after_name.empty() && after_name.front() == '(') {
    is_array_ = true;
    const size_t close = after_name.find(')');
    // For "(1 To 3) As Long" this leaves "As Long" for the type.
    if (close != std::string_view::npos) after_name = basGlobal::BlankTrimmed(after_name.substr(close + 1));
  }
  std::string_view value;
  declarator::SplitTypeAndValue(after_name, type_, value);
  if (!value.empty()) default_value_ = value;
}

void Ky_ProcArguments::init(std::string_view header) {
  size_t open = 0, close = 0;
  std::string_view list;
  // Empty parentheses, as in "Sub A()", give close = open + 1, so no nameless record is added.
  if (declarator::ArgumentListBounds(header, open, close) && close > open + 1) {
    list = header.substr(open + 1, close - open - 1);
    std::vector<std::string_view> pieces;
    ArgumentListSplit(list, pieces);
    for (const std::string_view piece : pieces) {
      auto argument = std::make_shared<Ky_ProcArgument>();
      argument->init(basGlobal::BlankTrimmed(piece));
      // Add keys the record by its name, so init must run first.
      Add(argument);
    }
  }
  std::string names;
  // Walks the whole collection, so records from an earlier init appear here too, while
  // StringOfArguments holds only the latest list.
  for (const auto& argument : items_) {
    if (!names.empty()) names += ", ";
    if (argument->IsOptional()) names += '[';
    names += argument->Name();
    if (argument->IsOptional()) names += ']';
  }
  ShortStringOfArguments = std::move(names);
  StringOfArguments = list;
}

int32_t Ky_ProcArguments::ArgumentListSplit(std::string_view list, std::vector<std::string_view>& pieces) {
  return basGlobal::CommaSplitOutsideQuotes(list, pieces);
}
