/*
 * Cuts declaration text into name, type, value, suffix and argument list by scanning characters,
 * with no state kept between calls. SplitName's rest can go to SplitTypeAndValue once any
 * parenthesised part is off it; ReturnTypeText starts from the closing parenthesis that
 * ArgumentListBounds finds.
 */
#include "addin/model/declarator.h"

#include <array>

#include "addin/model/source_lines.h"
#include "platform/vb/code_text.h"
#include "platform/vb/data_types.h"
#include "platform/vb/text.h"

namespace declarator {

void SplitName(std::string_view text, std::string& name, std::string_view& rest) {
  // A name is a few characters: looked at one by one, not each searched for in a set.
  const auto ends_name = [](char c) { return c == '(' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  // A leading blank ends the name at once: " x" gives an empty name and "x" as the rest.
  size_t stop = 0;
  while (stop < text.size() && !ends_name(text[stop])) ++stop;
  name = basGlobal::BlankTrimmed(text.substr(0, stop));
  rest = stop == text.size() ? std::string_view() : basGlobal::BlankTrimmed(text.substr(stop));
}

void SplitTypeAndValue(std::string_view rest, std::string& type, std::string_view& value) {
  value = {};
  if (rest.empty()) {
    type = "Variant";
  } else if (rest.front() == '=') {
    type = "Variant";
    value = basGlobal::BlankTrimmed(rest.substr(1));
  } else {
    // "As Long = 5" leaves "Long = 5" here, then type "Long" and value "5". The min keeps substr
    // from throwing on a one-character rest.
    const std::string_view after_as = basGlobal::BlankTrimmed(rest.substr(std::min<size_t>(2, rest.size())));
    const size_t eq = after_as.find('=');
    type = basGlobal::BlankTrimmed(after_as.substr(0, eq));
    if (eq != std::string_view::npos) value = basGlobal::BlankTrimmed(after_as.substr(eq + 1));
  }
}

char TakeTypeSuffix(std::string& name) {
  if (name.empty() || !vb::DataTypeOf(name.back())) return '\0';
  const char suffix = name.back();
  name.pop_back();
  return suffix;
}

bool ArgumentListBounds(std::string_view header, size_t& open, size_t& close) {
  // Only quotes, apostrophes and parentheses decide: every other character is passed over at once.
  static constexpr auto kDeciding = [] {
    std::array<bool, 256> deciding{};
    for (const unsigned char c : std::string_view("\"'()")) deciding[c] = true;
    return deciding;
  }();
  bool in_string = false;
  int depth = 0;
  for (size_t i = 0; i < header.size(); ++i) {
    const char c = header[i];
    if (!kDeciding[static_cast<unsigned char>(c)]) continue;
    if (c == '"') {
      // A doubled quote inside a literal flips this twice, so the scan is still inside it.
      in_string = !in_string;
    } else if (in_string) {
      continue;
    } else if (c == '\'' && depth == 0) {
      return false;  // a comment before the list
    } else if (c == '(') {
      // In "Sub F(a() As Long)" open is 5; the inner pair takes depth to 2 and back to 1, so close
      // is 17.
      if (depth++ == 0) open = i;
    } else if (c == ')' && depth > 0 && --depth == 0) {
      close = i;
      return true;
    }
  }
  return false;
}

std::string ReturnTypeText(std::string_view header) {
  size_t open = 0, close = 0;
  if (!ArgumentListBounds(header, open, close)) return {};
  const std::string_view after = header.substr(close);
  // The text compared begins with the closing parenthesis itself. Without a match the result is
  // empty, and DeclaredProcAdd falls back on the name's suffix.
  if (vb::StrComp(after.substr(0, 5), ") As ", vb::vbTextCompare) != 0) return {};
  const std::string_view type = after.substr(5);
  return std::string(type.substr(0, vb::CommentStart(type)));
}

}  // namespace declarator
