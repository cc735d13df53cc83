#pragma once
// What a statement is by VB's rules: the label or line number in front of it, a procedure's header
// and End line, the first and End lines of a Type or Enum block, an Option or Def line, and the
// conditional compilation directives. Each takes one whole statement (continued lines joined, see
// Joiner), trimmed or not.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vb {

// A word VB reserves: no label, variable or procedure is named so (any case).
bool IsReserved(std::string_view name);
// A declared name as code names it: as it is where it reads as a name, in brackets where it is none or
// a word VB reserves ([Dark Red], [Next]).
std::string NameInCode(std::string_view name);
// A word VB refuses as the name of a variable, constant, procedure or member: a reserved word, but
// for the library procedures that read as statements (Randomize, Reset) and the 64-bit words VB6
// does not know (LongPtr, LongLong and theirs), which it takes as names.
bool IsRefusedName(std::string_view name);

// The label or line number in front of a statement, taken off s with the blanks after it; false when
// there is none. A label is a name VB does not reserve followed by its own ":" ("GoTo Done:" has none,
// nor has "DoEvents: Refresh"); a line number is digits followed by a blank, a ":" or nothing.
bool TakeLabel(std::string_view& s);
// The label or line number that opens a statement, without its colon; "" when none does.
std::string_view LabelAt(std::string_view statement);
// Whether the text, whole, is a label or line number that a GoTo or Resume may name: what LabelAt
// takes from a statement that opens with it.
bool IsLabel(std::string_view text);

// A procedure's header: [Public|Private|Friend] [Static] Sub|Function|Property Get|Let|Set name, the
// keywords as whole words, then a name (or any text in brackets).
struct Header {
  std::string_view kind;      // "Sub", "Function" or "Property"; "" when the statement is no header
  std::string_view property;  // "Get", "Let" or "Set" for a Property, "" otherwise
  std::string_view name;      // a view of the statement
  std::string_view scope;     // "Public", "Private" or "Friend" when the header opens with it, "" otherwise
  bool isStatic = false;      // Static, after the scope word or alone
  explicit operator bool() const { return !kind.empty(); }
};
Header HeaderOf(std::string_view statement);
// Whether a statement whose first word is `word` may be a header, by the length and first two letters
// of Public, Private, Friend, Static, Sub, Function and Property: asked of nearly every statement read.
inline bool MayOpenHeader(std::string_view word) {
  if (word.size() < 3) return false;
  // Letters fold to lower case by their 0x20 bit; no other byte becomes a letter of a keyword.
  const unsigned two =
      (static_cast<unsigned char>(word[0]) | 0x20u) << 8 | (static_cast<unsigned char>(word[1]) | 0x20u);
  constexpr auto kOf = [](const char* w) {
    return static_cast<unsigned>(w[0]) << 8 | static_cast<unsigned>(w[1]);
  };
  switch (word.size()) {
    case 3: return two == kOf("su");
    case 6: return two == kOf("pu") || two == kOf("fr") || two == kOf("st");
    case 7: return two == kOf("pr");
    case 8: return two == kOf("fu") || two == kOf("pr");
    default: return false;
  }
}

// End `word`, followed by nothing, a ":" or a comment: IsEndOf(s, "Type") for End Type.
bool IsEndOf(std::string_view statement, std::string_view word);
// End Sub, End Function or End Property.
bool IsProcEnd(std::string_view statement);
// A statement after which its procedure's End line follows on the same line, a later statement of it
// being End Sub, End Function or End Property ("Function F(): F = 1: End Function").
bool EndsOnItsLine(std::string_view statement);
// Where in such a statement the later statement that is the End line begins (from 0, past the colon
// and the blanks after it; a label in front of the End belongs to it): 8 for "F6 = 1: End Function";
// npos when the statement ends on no End line after a colon.
size_t EndAfterColonAt(std::string_view statement);

// Where in a line (or statement) a later statement of it, after a colon, begins that opens with the
// words of `opening` (as HoldsStatement reads them; from 0, past the colon and the blanks after it): 8
// for "Exit Sub" in "Case 1: Exit Sub", the line's label or line number not counted. npos when none
// does: when the line holds none, holds it first ("Done: Exit Sub"), or only after an If, a one-line
// If taking every statement after it on the line ("x = 1: If a Then y = 2: Exit Sub", "If a Then:
// Exit Sub").
size_t StatementAfterColonAt(std::string_view line, std::string_view opening);

// Whether, once the statement is read (a whole line of statements, its label or line number in front
// or not), VB has read a Select Case and not yet its first Case: the statement is a Select Case, or one
// follows a colon ("x = 1: Select Case y"), and no Case or End Select follows it on the line. Below it
// VB takes no statement before that Case ("Statements and labels invalid between Select Case and first
// Case").
bool OpensSelectGap(std::string_view statement);

// Whether a line or statement holds a statement that opens with the words of `opening` (whole, any
// case, apart by blanks or tabs; "On Local Error" read as "On Error"): one that begins it, past a label or
// line number, or follows a colon or the Then or Else of a one-line If; never one in its comment or in a
// literal. Given found, only one for which found(rest), the statement's text after those words, says true
// counts; each is asked in turn.
bool HoldsStatement(std::string_view code, std::string_view opening,
                    const std::function<bool(std::string_view rest)>& found = {});

// The name of the block a statement opens, [Public|Private] keyword name with keyword "Type" or
// "Enum" as whole words; "" when it opens none of that keyword.
std::string_view BlockName(std::string_view statement, std::string_view keyword);
// Option ... or Def<type> ...
bool IsOption(std::string_view statement);

// The directive a statement that begins with "#" is: #If, #ElseIf, #Else, #End If, or any other.
enum class Directive { If, ElseIf, Else, EndIf, Other };
Directive DirectiveOf(std::string_view statement);

}  // namespace vb
