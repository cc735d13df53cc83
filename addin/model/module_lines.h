#pragma once
// What each line of a module is, read the way VB reads it: every reader and writer asks here whether a
// line is a procedure header, a declaration, a member of a Type or Enum, a directive, a label, the
// first or a later physical line of a continued statement, an Option or Def line, or part of the
// comment block that opens the module; where its comment begins and how it splits into statements;
// and which procedure it belongs to, from its header to its End line. One pass over the lines; each
// answer after it is a look-up.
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

// A character of a name (a letter, a digit or "_"), and a digit.
bool IsNameChar(char c);
bool IsDigit(char c);

// A physical line whose text ends in " _" (or is "_") goes on in the next one.
bool IsContinued(std::string_view line);

// Whether the words (whole, any case, apart by blanks or tabs) open the text: {"Select", "Case"}.
bool StartsWithWords(std::string_view text, std::initializer_list<std::string_view> words);

// Where the comment of a line or statement begins (from 0): its first "'" outside a string literal, or
// a Rem that opens a statement; the text's size when it has none.
size_t CommentStart(std::string_view text);
// The text in front of its comment, blanks and tabs trimmed off its end.
std::string_view WithoutComment(std::string_view text);

// Hands each statement of a line (or of a continued statement joined into one line), untrimmed, to
// statement(view): colons outside literals part statements, except the ":=" of a named argument, and
// the comment ends the line. A line of nothing but a comment gives one empty statement.
template <class F>
void ForEachStatement(std::string_view line, F&& statement) {
  const size_t end = CommentStart(line);
  // Most lines hold one statement: no colon, nothing to part.
  if (line.substr(0, end).find(':') == std::string_view::npos) {
    statement(line.substr(0, end));
    return;
  }
  bool inString = false;
  size_t start = 0;
  for (size_t i = 0; i < end; ++i) {
    const char c = line[i];
    if (c == '"') {
      inString = !inString;
    } else if (c == ':' && !inString && (i + 1 >= line.size() || line[i + 1] != '=')) {
      statement(line.substr(start, i - start));
      start = i + 1;
    }
  }
  // The rest after the last colon counts when it holds anything, blanks included.
  if (start < end || start == 0) statement(line.substr(start, end - start));
}

// Physical lines joined into statements as VB reads them: a line that ends in " _" goes on in the
// next, and a comment runs to the end of its statement. Lines are given in order; Add says when one
// ends a statement, whose lines Joined() then holds joined by one blank without their " _" marks (a
// statement of one line is the line itself, a view of it).
class Joiner {
 public:
  bool Add(std::string_view line);
  std::string_view Joined() const { return joined_.empty() ? single_ : std::string_view(joined_); }
  // The statement is one line: Joined() views the line given, not the joiner's own text.
  bool OneLine() const { return joined_.empty(); }
  // A statement still goes on after the last line given.
  bool Pending() const { return pending_; }
  // Hands the joined text over (to be kept by a reader whose statements are views of it).
  std::string Take();

 private:
  std::string joined_;
  std::string_view single_;
  bool pending_ = false;
};

// The header's kind word, "Sub", "Function" or "Property", when the statement is a procedure header
// by VB's rule (the keywords as whole words, then a name); "" otherwise.
std::string_view HeaderKind(std::string_view statement);
// The procedure's name when the statement is a header, "" otherwise.
std::string HeaderName(std::string_view statement);
// The label or line number that opens a statement, without its colon; "" when none does. A label is
// a name that itself ends in ":" ("GoTo Done:" has none), or a line number.
std::string_view LabelAt(std::string_view statement);
// The name of the block a statement opens, [Public|Private] keyword name with keyword "Type" or
// "Enum" as whole words; "" when it opens none of that keyword.
std::string_view BlockName(std::string_view statement, std::string_view keyword);

// A procedure as the lines tell it, in the line numbers of the reading.
struct Procedure {
  int32_t header = 0;       // the first line of its (first) header statement
  int32_t headerStart = 0;  // the first line of its header: header, or the #If line of the #If block
                            // whose branches each hold a header of it
  int32_t headerEnd = 0;    // the last line of its header: of the header statement, or the #End If of
                            // the #If block whose branches each hold a header of it
  int32_t end = 0;          // its End line; 0 when it has none
  int32_t last = 0;         // its End line, or without one the line above the next header or the last line
  std::string_view kind;    // "Sub", "Function" or "Property"
  std::string name;
};

// The lines of a module or of a text, read once.
class Lines {
 public:
  // Text of lines apart by CR LF, as CodeModule.Lines gives them; its first line is line `first` of
  // the reading (a part of a module keeps the module's line numbers).
  explicit Lines(std::string text, int32_t first = 1);
  // The lines are views of the text the reading holds: moved with it, never copied.
  Lines(Lines&& other) noexcept;
  Lines& operator=(Lines&& other) noexcept;
  Lines(const Lines&) = delete;
  Lines& operator=(const Lines&) = delete;
  // Every line of the module.
  static Lines Of(const ide::CodeModule& module);
  // The procedure of the module that holds the line, read alone from the line the code window starts
  // it on to its last line: a procedure of a large module is read without the rest. The whole module
  // when the line is in no procedure.
  static Lines OfProcedure(const ide::CodeModule& module, int32_t line);

  int32_t Count() const { return static_cast<int32_t>(info_.size()); }
  int32_t FirstLine() const { return offset_ + 1; }
  int32_t LastLine() const { return offset_ + Count(); }
  std::string_view Text(int32_t line) const;  // a physical line

  // The kind of the statement a line belongs to; a continuation line shares its statement's kind.
  Kind KindOf(int32_t line) const { return At(line).kind; }
  // The first and last physical line of the statement a line belongs to.
  int32_t First(int32_t line) const { return At(line).first; }
  int32_t Last(int32_t line) const { return At(line).last; }
  bool StartsStatement(int32_t line) const { return At(line).first == line; }
  // Inside a procedure's body: after its header and before its End line. The statements of an #If
  // branch that holds a header of the procedure are in the body, the branch's directives are not.
  bool InBody(int32_t line) const { return At(line).inBody; }
  // Part of a procedure's header: a header statement, or a directive of the #If block whose branches
  // each hold a header of the procedure.
  bool OnHeader(int32_t line) const { return At(line).onHeader; }
  // Inside a Type or Enum block (its first and End lines not included).
  bool InBlock(int32_t line) const { return At(line).inBlock; }
  // How many #If blocks are open where the line begins.
  int32_t DirectiveDepth(int32_t line) const { return At(line).depth; }
  // The statement opens with a label or a line number; LabelOnly when nothing but a comment follows.
  bool HasLabel(int32_t line) const { return At(line).label; }
  bool LabelOnly(int32_t line) const { return At(line).labelOnly; }
  // Part of the comment block that opens the module (its comments and the blank lines among them).
  bool Opening(int32_t line) const { return At(line).opening; }
  // The procedure from whose header to whose last line the line stands; nullptr for any other line.
  const Procedure* ProcedureOf(int32_t line) const;

  // The statement a line belongs to: its physical lines joined by a blank without their " _", the
  // label or line number in front taken off, trimmed.
  std::string Statement(int32_t line) const;

  // The line at which text written below the statement at `line` goes: below its last physical line,
  // below a procedure's whole header, below a Select Case line below its first Case line, where VB
  // takes the first statement, and on a procedure's End line above it, still inside the procedure (so
  // too on a statement still continued at the end of the lines, which text below would join).
  int32_t Below(int32_t line) const;
  // The line at which a module-level declaration goes after the Option lines and the opening comments:
  // below the last Option or Def line and past the comment block that opens the module, never inside
  // a statement, block or #If.
  int32_t DeclarationSlot() const;

 private:
  struct Info {
    int32_t first = 0, last = 0;
    int32_t procedure = -1;  // index into procedures_
    Kind kind = Kind::Blank;
    bool inBody = false, onHeader = false, inBlock = false, label = false, labelOnly = false, opening = false;
    uint16_t depth = 0;
  };
  const Info& At(int32_t line) const;
  void Read();
  void MarkOpening();
  int32_t NextStatement(int32_t line) const;

  std::string text_;
  int32_t offset_ = 0;
  std::vector<std::string_view> lines_;
  std::vector<Info> info_;
  std::vector<Procedure> procedures_;
};

// Lines::Below for a line of the module, reading only the procedure that holds it.
int32_t BelowIn(const ide::CodeModule& module, int32_t line);
// The line of the module begins a statement: it is no later line of one continued from the line above
// (so a blank line there is one a command may take). Lines outside the module begin none of them.
bool StartsStatement(const ide::CodeModule& module, int32_t line);

}  // namespace module_lines
