#pragma once
// What each line of a module is, read the way VB reads it: every reader and writer asks here whether a
// line is a procedure header, a declaration, a member of a Type or Enum, a directive, a label, the
// first or a later physical line of a continued statement, an Option or Def line, or part of the
// comment block that opens the module; where its comment begins and how it splits into statements;
// and which procedure it belongs to, from its header to its End line. One pass over the lines; each
// answer after it is a look-up.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ide/enums.h"
#include "platform/vb/procedure_reader.h"

namespace ide {
class CodeModule;
}

namespace module_lines {

// What a statement is, and a procedure as the lines tell it in the line numbers of the reading: by the
// language's statement rules, which the code window reads by too.
using Kind = vb::StatementKind;
using Procedure = vb::Procedure;

// What a writer puts at module level: a declaration (a variable, constant, Enum or Type), or a
// procedure, which VB takes only after every declaration.
enum class ModuleText { Declaration, Procedure };

// The lines of a module or of a text, read once.
class Lines {
 public:
  // Text of lines apart by CR LF, as CodeModule.Lines gives them; its first line is line `first` of
  // the reading (a part of a module keeps the module's line numbers).
  explicit Lines(std::string text = std::string(), int32_t first = 1);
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
  // Every procedure read, in order.
  const std::vector<Procedure>& Procedures() const { return procedures_; }

  // The statement a line belongs to: its physical lines joined by a blank without their " _", the
  // label or line number in front taken off, trimmed.
  std::string Statement(int32_t line) const;

  // The line at which text written below the statement at `line` goes: below its last physical line,
  // below a procedure's whole header, below a Select Case line (or a line of the gap after it, see
  // InSelectGap) below the first Case that follows, where VB takes the first statement (FirstCase),
  // and on a procedure's End line above it, still inside the procedure (so too on a statement still
  // continued at the end of the lines, which text below would join).
  int32_t Below(int32_t line) const;
  // A blank, comment or directive line between a Select Case and its first Case in some configuration
  // of the #If blocks, where VB takes no statement in its place nor right below it
  // (vb::StatementRead::selectGap).
  bool InSelectGap(int32_t line) const { return At(line).selectGap; }
  // The statement at the line leaves VB between a Select Case and its first Case: a Select Case, alone
  // or after a colon ("x = 1: Select Case y"; vb::StatementRead::opensSelectGap).
  bool OpensSelectGap(int32_t line) const { return At(line).opensSelectGap; }
  // The line at which a module-level declaration goes after the Option lines and the opening comments:
  // below the last Option or Def line and past the comment block that opens the module, never inside
  // a statement or block, nor inside an #If (as OutsideIfs moves it).
  int32_t DeclarationSlot() const;
  // A line at which module-level text would go, moved out of the #If blocks open there that it does
  // not belong to: from a block that holds a procedure a declaration goes above its #If, as the block
  // may be compiled out; a procedure goes below the #End If of any block, after the declarations
  // in it. A declaration in a block of declarations only goes below its #End If.
  int32_t OutsideIfs(int32_t slot, ModuleText what) const;

 private:
  struct Info {
    int32_t first = 0, last = 0;
    int32_t procedure = -1;  // index into procedures_
    Kind kind = Kind::Blank;
    bool inBody = false, onHeader = false, inBlock = false, label = false, labelOnly = false, opening = false,
         selectGap = false, opensSelectGap = false;
    uint16_t depth = 0;
  };
  const Info& At(int32_t line) const;
  void Read();
  void MarkOpening();
  // The first statement below the line's, past blank, comment and directive lines; 0 when none.
  int32_t NextStatement(int32_t line) const;
  // For a line that opens the gap after a Select Case or stands in it: the Case (or End Select) below
  // which VB takes the first statement. The first Case outside the #If blocks opened below the line
  // when there is one, as every build compiles it; else the first Case below, in an #If branch as it
  // stands. 0 when a statement other than a Case comes first (a Select Case with no Case yet).
  int32_t FirstCase(int32_t line) const;

  std::string text_;
  int32_t offset_ = 0;
  std::vector<std::string_view> lines_;
  std::vector<Info> info_;
  std::vector<Procedure> procedures_;
  // An #Else, #ElseIf or #End If of an #If opened above the first line stood in a procedure: read with
  // the lines above, its header may take the other branch's, and its lines stand in other #If blocks.
  bool branchesAbove_ = false;
};

// A procedure of the module found from a line of it, not from its name: one written once per #If
// branch has its name twice, and the code window's look-up by name finds the first.
struct Framed {
  std::string name;
  ide::vbext_ProcKind kind = ide::vbext_pk_Proc;
  int32_t start = 0, last = 0;  // the first and last line the code window gives it
  Procedure procedure;          // as the reader reads it: its header, End line and last line
  Lines lines;                  // a reading that holds it (Lines::OfProcedure)
};
// The procedure the code window gives the line; empty when it gives it none.
std::optional<Framed> FramedAt(const ide::CodeModule& module, int32_t line);

// Whether the body of the procedure holds a statement that opens with the words of `opening`
// (vb::HoldsStatement, found given or not): read statement by statement, continued lines joined, so a
// comment continued over lines or a statement after a colon is read as VB reads it.
bool BodyHolds(const Lines& lines, const Procedure& procedure, std::string_view opening,
               const std::function<bool(std::string_view rest)>& found = {});

// The line at which module-level text goes in the module: a declaration below its declarations, a
// procedure above its first procedure (where the code window adds a string), either outside the #If
// blocks it does not belong to (Lines::OutsideIfs). The one place every writer of module-level lines
// asks.
int32_t ModuleSlot(const ide::CodeModule& module, ModuleText what);

// Lines::Below for a line of the module, reading only the procedure that holds it.
int32_t BelowIn(const ide::CodeModule& module, int32_t line);
// The line of the module begins a statement: it is no later line of one continued from the line above
// (so a blank line there is one a command may take). Lines outside the module begin none of them.
bool StartsStatement(const ide::CodeModule& module, int32_t line);
// Lines::InSelectGap for a line of the module, reading only the procedure that holds it.
bool InSelectGap(const ide::CodeModule& module, int32_t line);
// A blank line there is one a statement command may write its statement on: it begins a statement
// and stands where VB takes one (not in the gap between a Select Case and its first Case).
bool TakesStatement(const ide::CodeModule& module, int32_t line);

// Where text typed at the caret (line, and column from 1) would begin or break a statement VB refuses:
// SelectGap in front of the text of a line between a Select Case and its first Case (InSelectGap),
// Directive inside a directive, in front of its comment ("#If |DBG Then"); None anywhere else.
enum class Untypable { None, SelectGap, Directive };
Untypable UntypableAt(const ide::CodeModule& module, int32_t line, int32_t column);

}  // namespace module_lines
