#pragma once
// Which procedure each statement of a module belongs to, read statement by statement in order as VB
// reads it. A header opens a procedure and its End line closes it, on the header's own line too
// ("Function F(): F = 1: End Function") or after a colon on a body line ("Debug.Print 1: End Sub",
// then the procedure's End line); a header met before the End line closes the open procedure
// above it; a label or line number stands only in a body, so a labelled header opens nothing; the
// members of a Type or Enum block are no headers; and a procedure whose header is written once per
// branch of an #If block has the whole block as its header, its body after #End If. It also tells
// where VB takes no statement in a body: between a Select Case and its first Case, where only blank,
// comment and directive lines stand.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/code_statements.h"
#include "platform/vb/code_text.h"
#include "platform/vb/text.h"

namespace vb {

enum class StatementKind : uint8_t {
  Blank,        // blanks and tabs only
  Comment,      // ' or Rem, with the lines a comment continues over
  Directive,    // #If, #ElseIf, #Else, #End If, #Const
  Option,       // Option ... or Def<type> ...
  Declaration,  // any other statement outside procedures and Type or Enum blocks
  BlockStart,   // [Public|Private] Type name, [Public|Private] Enum name
  BlockMember,  // a statement inside a Type or Enum block
  BlockEnd,     // End Type, End Enum
  ProcHeader,   // [Public|Private|Friend] [Static] Sub|Function|Property Get|Let|Set name
  ProcEnd,      // End Sub, End Function, End Property, alone or after a colon on a body line
  Statement,    // any other statement inside a procedure
};

// A procedure in the line numbers its statements were given in.
struct Procedure {
  int32_t header = 0;         // the first line of its (first) header statement
  int32_t headerStart = 0;    // the first line of its header: header, or the #If line of the #If block
                              // whose branches each hold a header of it
  int32_t headerEnd = 0;      // the last line of its header: of the header statement, or the #End If of
                              // the #If block whose branches each hold a header of it
  int32_t end = 0;            // the first line of its End statement (the header's line for a procedure
                              // written on one line); 0 when it has none
  int32_t last = 0;           // the last line of its End statement, or without one the line above the
                              // next header or the last line read
  std::string_view kind;      // "Sub", "Function" or "Property"
  std::string_view property;  // "Get", "Let" or "Set" for a Property
  std::string name;
  // Written on one line, its End on its header's line: it has no line for a body.
  bool OneLine() const { return end != 0 && end <= headerEnd; }
};

// What one statement is and where it stands.
struct StatementRead {
  StatementKind kind = StatementKind::Blank;
  bool label = false;        // opens with a label or a line number
  bool labelOnly = false;    // ... and nothing but a comment follows
  bool onHeader = false;     // a header statement, or a directive of the #If block of a procedure's headers
  bool inBody = false;       // after its procedure's header and before its End line
  bool inBlock = false;      // inside a Type or Enum block (its first and End lines not included)
  bool inProcedure = false;  // one of the lines of the last procedure read, header through End
  uint16_t depth = 0;        // how many #If blocks are open where the statement begins
  Directive directive = Directive::Other;  // for a directive
  int32_t ifLine = 0;  // for #ElseIf, #Else and #End If: the #If line of its block, 0 without one
  // A blank, comment or directive line of a body after which, in some configuration of the #If blocks,
  // VB has read a Select Case and not yet its first Case: a statement in its place or right below it
  // would stand where VB takes none ("Statements and labels invalid between Select Case and first
  // Case").
  bool selectGap = false;
  // A statement of a body after which VB has read a Select Case and not yet its first Case ("Select
  // Case y", "x = 1: Select Case y"; vb::OpensSelectGap): the gap begins below it.
  bool opensSelectGap = false;
};

class ProcedureReader {
 public:
  // The statement from physical line first to last, its lines joined as Joiner joins them.
  StatementRead Read(std::string_view statement, int32_t first, int32_t last) {
    StatementRead read;
    read.depth = Depth();
    const bool bodyBefore = inProc_;
    if (!ReadPlain(statement, first, last, read)) return ReadAny(statement, first, last);
    SetPlace(read, bodyBefore);
    return read;
  }
  // A statement still continued at the end of the lines.
  StatementRead Unfinished() const;
  // After the last statement: a procedure still open runs to the last line.
  void Finish(int32_t lastLine);

  const std::vector<Procedure>& Procedures() const noexcept { return procedures_; }
  std::vector<Procedure> TakeProcedures() { return std::move(procedures_); }

 private:
  // Reads the statements most are, told apart by their first word in a few steps: a blank line, a
  // comment, and in a body a statement that is no label, line number, directive or header (an End
  // line, or one with an End statement after a colon, closing the procedure); false for any other, read.kind
  // then unset.
  bool ReadPlain(std::string_view statement, int32_t first, int32_t last, StatementRead& read) {
    const std::string_view s = statement.substr(LeadingBlanks(statement));
    const char front = s.empty() ? '\0' : LCaseChar(s.front());
    if (s.empty() || front == '\'' || (front == 'r' && IsComment(s))) {
      read.kind = s.empty() ? StatementKind::Blank : StatementKind::Comment;
      read.selectGap = gap_;
      return true;
    }
    if (!inProc_ || front == '#' || IsDigit(front)) return false;
    const size_t word = WordLength(s);
    if ((word < s.size() && s[word] == ':') || MayOpenHeader(s.substr(0, word))) return false;
    read.kind = StatementKind::Statement;
    // A Select Case opens the statement, or follows a colon.
    gap_ = ((word == 6 && front == 's') || s.find(':') != std::string_view::npos) && OpensSelectGap(s);
    if ((word == 3 && front == 'e' && IsProcEnd(s)) || EndsOnItsLine(s)) {
      read.kind = StatementKind::ProcEnd;
      Close(first, last);
    }
    read.opensSelectGap = gap_;
    return true;
  }
  // Where a statement read stands: in a body, a Type or Enum block, a procedure.
  void SetPlace(StatementRead& read, bool bodyBefore) const {
    read.inBody = bodyBefore && !read.onHeader && read.kind != StatementKind::ProcEnd;
    read.inBlock =
        read.kind == StatementKind::BlockMember ||
        (block_ != 0 && read.kind != StatementKind::BlockStart && read.kind != StatementKind::BlockEnd);
    read.inProcedure = inProc_ || read.onHeader || read.kind == StatementKind::ProcEnd;
  }
  // Reads any other statement, apart from Read: the common path stays small enough to be inlined.
  StatementRead ReadAny(std::string_view statement, int32_t first, int32_t last);
  uint16_t Depth() const noexcept { return static_cast<uint16_t>(std::min<size_t>(ifs_.size(), 0xFFFF)); }
  void Open(const Header& header, int32_t first, int32_t last);
  // The open procedure ends with the End statement from line first to last.
  void Close(int32_t first, int32_t last);
  void DirectiveRead(StatementRead& read, std::string_view statement, int32_t first, int32_t last);
  // The gap after a Select Case through the branches of an #If block: where its #If stands, and at the
  // end of a branch read so far.
  struct GapAtIf {
    bool atIf = false, atAnEnd = false, hasElse = false;
  };
  // A procedure opens or closes: no gap reaches into it or out of it, through an #If block left open
  // either.
  void ForgetGaps();

  std::vector<Procedure> procedures_;
  bool inProc_ = false;
  int block_ = 0;  // 1 inside a Type, 2 inside an Enum
  // The #If lines of the blocks open where a statement begins. A procedure whose header stands in an
  // #If block, once that block reached #Else or #ElseIf, takes the headers of the other branches as
  // its own: one branch is compiled, and the body after #End If is theirs.
  std::vector<int32_t> ifs_;
  int32_t procBlock_ = 0;  // the #If line of the block the open procedure's header stands in
  bool procBranched_ = false;
  // In some configuration a Select Case was read and its first Case not yet: the gap VB takes no
  // statement in. With the #If blocks open, one entry each (as ifs_).
  bool gap_ = false;
  std::vector<GapAtIf> gaps_;
};

}  // namespace vb
