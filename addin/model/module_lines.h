#pragma once
// What each line of a module is, read the way VB reads it: every writer asks here whether a line is a
// procedure header, a declaration, a member of a Type or Enum, a directive, a label, the first or a
// later physical line of a continued statement, an Option or Def line, or part of the comment block
// that opens the module. One pass over the lines; each answer after it is a look-up.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace ide {
class CodeModule;
}

namespace module_lines {

enum class Kind : uint8_t {
  Blank,        // blanks and tabs only
  Comment,      // ' or Rem, with the lines a comment continues over
  Directive,    // #If, #ElseIf, #Else, #End If, #Const
  Option,       // Option ... or Def<type> ...
  Declaration,  // any other statement outside procedures and Type or Enum blocks
  BlockStart,   // [Public|Private] Type name, [Public|Private] Enum name
  BlockMember,  // a statement inside a Type or Enum block
  BlockEnd,     // End Type, End Enum
  ProcHeader,   // [Public|Private|Friend] [Static] Sub|Function|Property Get|Let|Set name
  ProcEnd,      // End Sub, End Function, End Property
  Statement,    // any other statement inside a procedure
};

// A physical line whose text ends in " _" (or is "_") goes on in the next one.
bool IsContinued(std::string_view line);

// Whether the words (whole, any case, apart by blanks or tabs) open the text: {"Select", "Case"}.
bool StartsWithWords(std::string_view text, std::initializer_list<std::string_view> words);

// The header's kind word, "Sub", "Function" or "Property", when the statement is a procedure header
// by VB's rule (the keywords as whole words, then a name); "" otherwise.
std::string_view HeaderKind(std::string_view statement);
// The procedure's name when the statement is a header, "" otherwise.
std::string HeaderName(std::string_view statement);
// The label or line number that opens a statement, without its colon; "" when none does.
std::string_view LabelAt(std::string_view statement);

// The lines of a module or of a text, read once.
class Lines {
 public:
  // Text of lines apart by CR LF, as CodeModule.Lines gives them.
  explicit Lines(std::string text);
  // Every line of the module.
  static Lines Of(const ide::CodeModule& module);

  int32_t Count() const { return static_cast<int32_t>(info_.size()); }
  std::string_view Text(int32_t line) const;  // a physical line, lines from 1

  // The kind of the statement a line belongs to; a continuation line shares its statement's kind.
  Kind KindOf(int32_t line) const { return At(line).kind; }
  // The first and last physical line of the statement a line belongs to.
  int32_t First(int32_t line) const { return At(line).first; }
  int32_t Last(int32_t line) const { return At(line).last; }
  bool StartsStatement(int32_t line) const { return At(line).first == line; }
  // Inside a procedure's body: after its header's last line and before its End line.
  bool InBody(int32_t line) const { return At(line).inBody; }
  // Inside a Type or Enum block (its first and End lines not included).
  bool InBlock(int32_t line) const { return At(line).inBlock; }
  // How many #If blocks are open where the line begins.
  int32_t DirectiveDepth(int32_t line) const { return At(line).depth; }
  // The statement opens with a label or a line number; LabelOnly when nothing but a comment follows.
  bool HasLabel(int32_t line) const { return At(line).label; }
  bool LabelOnly(int32_t line) const { return At(line).labelOnly; }
  // Part of the comment block that opens the module (its comments and the blank lines among them).
  bool Opening(int32_t line) const { return At(line).opening; }

  // The statement a line belongs to: its physical lines joined by a blank without their " _", the
  // label or line number in front taken off, trimmed.
  std::string Statement(int32_t line) const;

  // The line at which text written below the statement at `line` goes: below its last physical line,
  // below a Select Case line below its first Case line, where VB takes the first statement, and on a
  // procedure's End line above it, still inside the procedure.
  int32_t Below(int32_t line) const;
  // The line at which a module-level declaration goes after the Option lines and the opening comments:
  // below the last Option or Def line and past the comment block that opens the module, never inside
  // a statement, block or #If.
  int32_t DeclarationSlot() const;

 private:
  struct Info {
    int32_t first = 0, last = 0;
    Kind kind = Kind::Blank;
    bool inBody = false, inBlock = false, label = false, labelOnly = false, opening = false;
    uint16_t depth = 0;
  };
  const Info& At(int32_t line) const;
  void Read();
  void MarkOpening();
  int32_t NextStatement(int32_t line) const;

  std::string text_;
  std::vector<std::string_view> lines_;
  std::vector<Info> info_;
};

// Lines::Below for a line of the module, reading only the procedure that holds it from its header to
// its end (the whole module for any other line): writing below the caret of a large module reads one
// procedure, not every line.
int32_t BelowIn(const ide::CodeModule& module, int32_t line);

}  // namespace module_lines
