// The Line of Code Builder's text steps: what Insert does to the edited line before it is written.
#include "addin/statements/frmCodeLineTLI.h"
#include "platform/vb/text.h"

namespace {

bool BeginsWith(const std::string& text, std::string_view lead) {
  return vb::TextEquals(vb::Left(text, vb::Len(lead)), lead);
}

// "F(a, b)" -> "F a, b": the first "(" a blank, the closing ")" gone. Text without both stays.
std::string ParenthesesDropped(std::string text) {
  // Text without "(" returns before back() is called, which must not happen on an empty string.
  // Only the outer pair goes: "F(a(1), b)" becomes "F a(1), b".
  const int32_t open = vb::InStr(text, "(");
  if (open == 0 || text.back() != ')') return text;
  text[static_cast<size_t>(open - 1)] = ' ';
  text.pop_back();
  return text;
}

}  // namespace

// Copies what stands outside square brackets and counts their depth, so an inner pair goes
// together with the outer one. The commas around a dropped argument stay and hold its position:
// "F(a, [b], c)" becomes "F(a, , c)".
std::string frmCodeLineTLI::RemoveOptional(const std::string& text) {
  std::string kept;
  int32_t depth = 0;
  size_t segment = 0;
  bool keepNext = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (depth == 0) {
      if (c == '[' && !keepNext) {
        depth = 1;
        segment = i;
      } else {
        kept += c;
      }
      keepNext = false;
      continue;
    }
    if (c == '[') ++depth;
    if (c == ']' && --depth == 0) keepNext = true;
  }
  // An unclosed "[": what follows it is kept as typed.
  if (depth > 0) kept += text.substr(segment);
  // Empty positions at the end are not needed and go one per pass: "F(a, [b], [c])" is "F(a, , )"
  // here, then "F(a, )", then "F(a)". For a call without parentheses, "S a, [b]" ends as "S a".
  std::string result = vb::Trim(kept);
  while (vb::Right(result, 3) == ", )" || vb::Right(result, 2) == ",)") {
    result = vb::Replace(result, ",)", ")");
    result = vb::Replace(result, ", )", ")");
  }
  while (vb::Right(result, 1) == ",") result = vb::Trim(vb::Left(result, vb::Len(result) - 1));
  return result;
}

// Works on what RemoveOptional leaves: "F(a, , c)" becomes "F(a, c)" and "F(, b)" becomes "F(b)".
std::string frmCodeLineTLI::ExplicitPositionsRemove(const std::string& text) {
  return vb::Replace(vb::Replace(text, " ,", ""), "(, ", "(");
}

std::string frmCodeLineTLI::ArgumentToVariable(const std::string& text, const std::string& argument,
                                               const std::string& variable) {
  if (argument.empty()) return text;
  const int32_t length = vb::Len(argument);
  // Replaces the first place where the name stands alone, ignoring case. For "str" in "Ret =
  // StrConv(str)" the hit at 7 is refused because "C" follows, and the one at 15 is taken. A hit
  // at the very start of the line is never an argument. Positions count from 1 and string indexes
  // from 0, hence at - 2 for the character in front.
  for (int32_t at = vb::InStr(1, text, argument, vb::vbTextCompare); at > 0;
       at = vb::InStr(at + 1, text, argument, vb::vbTextCompare)) {
    const size_t after = static_cast<size_t>(at - 1 + length);
    const bool freeBefore = at > 1 && !vb::IsCharAlphaNumeric(text[static_cast<size_t>(at - 2)]);
    const bool freeAfter = after >= text.size() || !vb::IsCharAlphaNumeric(text[after]);
    if (freeBefore && freeAfter) return vb::Left(text, at - 1) + variable + text.substr(after);
  }
  return text;
}

std::string frmCodeLineTLI::ArgumentsOnNewLines(const std::string& text, int32_t width) {
  return vb::Replace(text, ", ", ", _" + vb::vbCrLf + vb::Space(width));
}

std::string frmCodeLineTLI::CallAsSub(const std::string& text, int32_t& nameEnd) {
  const int32_t equals = vb::InStr(text, " = ");
  if (equals == 0) return text;
  // nameEnd counts the characters up to and including the "(". In "Ret = F(a, b)" it is 8 and
  // equals is 4; cutting the 6 characters of "Ret = " leaves 2, the length of "F " in "F a, b". A
  // leading "Set" is cut off as well.
  nameEnd -= equals + 2;
  return ParenthesesDropped(vb::Trim(vb::Mid(text, equals + 3)));
}

std::string frmCodeLineTLI::NestedValue(const std::string& text, const std::string& sourceVar,
                                        int32_t& nameEnd) {
  std::string value = vb::Trim(text);
  const int32_t equals = vb::InStr(text, " = ");
  if (BeginsWith(text, "Ret")) {
    if (equals > 0) {
      value = vb::Trim(vb::Mid(text, equals + 3));
      nameEnd -= equals + 4;
    }
    return vb::Trim(ParenthesesDropped(value));
  }
  // Whether sourceVar is empty decides, not its text. A line without " = " has no target to cut
  // and is returned trimmed.
  if (!sourceVar.empty() && equals > 0) {
    value = vb::Trim(vb::Mid(text, equals + 3));
    nameEnd -= equals + 3;
  }
  return value;
}

std::string frmCodeLineTLI::LineWithCall(const std::string& line, int32_t caretColumn, std::string call,
                                         int32_t nameEnd, const std::string& indentUnit,
                                         bool eachArgumentNewLine, bool callOnly) {
  // The caret column counts from 1, so this is the number of characters in front of the caret.
  const int32_t before = caretColumn - 1;
  const std::string after = vb::Mid(line, before + 1);
  if (vb::Trim(line).empty()) {
    // On a blank line the caret's column sets the indentation; at column 1 one indent unit is used
    // instead.
    const std::string indent = before == 0 ? indentUnit : vb::Space(before);
    if (!eachArgumentNewLine) return indent + call;
    return indent + ArgumentsOnNewLines(call, vb::Len(indent) + nameEnd);
  }
  // The text before the caret keeps its indentation: the continuation lines are measured from it.
  const std::string lead = vb::RTrim(vb::Left(line, before));
  const int32_t equals = vb::InStr(call, " = ");
  const std::string last = vb::Right(lead, 1);
  // Where the line already has an expression to complete, the call's own target must go: "x = "
  // with "Ret = F(a)" gives "x = F(a)", not two assignments.
  if ((last == "&" || last == "=" || callOnly || BeginsWith(call, "Ret")) && equals > 0) {
    call = vb::Mid(call, equals + 3);
    nameEnd -= equals + 2;
  }
  if (!eachArgumentNewLine) return vb::Left(line, before) + call + after;
  const std::string tail = vb::Trim(after);
  // The width makes later arguments line up under the first. For "x = " and "Ret = F(a, b)", lead
  // has 3 characters and nameEnd is now 2, so with the blank the width is 6, the length of "x =
  // F(".
  return lead + " " + ArgumentsOnNewLines(call, vb::Len(lead) + 1 + nameEnd) +
         (tail.empty() ? "" : " " + tail);
}
