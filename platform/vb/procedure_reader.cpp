#include "platform/vb/procedure_reader.h"

#include "platform/vb/code_text.h"
#include "platform/vb/text.h"

namespace vb {

StatementRead ProcedureReader::ReadAny(std::string_view statement, int32_t first, int32_t last) {
  StatementRead read;
  read.depth = Depth();
  const bool bodyBefore = inProc_;
  // Neither blank nor a comment, which ReadPlain reads; told apart by the first character first.
  std::string_view s = TrimBlanks(statement);
  const char front = LCaseChar(s.front());
  if (front == '#') {
    DirectiveRead(read, s, first, last);
  } else if (block_) {
    // A member, or the block's own End line; a block holds no labels.
    if (IsEndOf(s, block_ == 1 ? "Type" : "Enum")) {
      read.kind = StatementKind::BlockEnd;
      block_ = 0;
    } else {
      read.kind = StatementKind::BlockMember;
    }
  } else {
    // Most statements are body statements, told apart by their first word alone: a label is a name
    // followed by its own colon or a line number, a header and an End line open with their keywords.
    std::string_view word = s.substr(0, WordLength(s));
    if (IsDigit(front) || (word.size() < s.size() && s[word.size()] == ':')) {
      read.label = TakeLabel(s);
      read.labelOnly = read.label && (s.empty() || IsComment(s));
      if (read.label) word = s.substr(0, WordLength(s));
    }
    Header header;
    if (inProc_ && word.size() == 3 && LCaseChar(word[0]) == 'e' && IsProcEnd(s)) {
      read.kind = StatementKind::ProcEnd;
      Close(first, last);
    } else if (!read.label && MayOpenHeader(word) && (header = HeaderOf(s))) {
      read.kind = StatementKind::ProcHeader;
      read.onHeader = true;
      if (inProc_ && procBranched_ && procBlock_ != 0) {
        procedures_.back().headerEnd = last;  // another branch's header of the open procedure
      } else {
        // A header inside an unclosed procedure closes it, the line above it its last; one whose End
        // follows it on its line closes itself.
        if (inProc_) procedures_.back().last = first - 1;
        Open(header, first, last);
        if (EndsOnItsLine(s)) Close(first, last);
      }
    } else if (inProc_) {
      read.kind = StatementKind::Statement;
      gap_ = OpensSelectGap(s);
      if (EndsOnItsLine(s)) {  // "Done: Debug.Print 1: End Sub"
        read.kind = StatementKind::ProcEnd;
        Close(first, last);
      }
      read.opensSelectGap = gap_;
    } else if (IsOption(s)) {
      read.kind = StatementKind::Option;
    } else if (!read.label && !BlockName(s, "Type").empty()) {
      read.kind = StatementKind::BlockStart;
      block_ = 1;
    } else if (!read.label && !BlockName(s, "Enum").empty()) {
      read.kind = StatementKind::BlockStart;
      block_ = 2;
    } else {
      read.kind = StatementKind::Declaration;
    }
  }
  SetPlace(read, bodyBefore);
  return read;
}

void ProcedureReader::DirectiveRead(StatementRead& read, std::string_view s, int32_t first, int32_t last) {
  read.kind = StatementKind::Directive;
  read.directive = DirectiveOf(s);
  const bool headerBlock = inProc_ && procBlock_ != 0 && !ifs_.empty() && ifs_.back() == procBlock_;
  switch (read.directive) {
    case Directive::If:
      ifs_.push_back(first);
      gaps_.push_back({gap_, false, false});
      break;
    case Directive::ElseIf:
    case Directive::Else:
      read.ifLine = ifs_.empty() ? 0 : ifs_.back();
      // Each branch starts where the #If stands; one of them is compiled.
      if (!gaps_.empty()) {
        gaps_.back().atAnEnd = gaps_.back().atAnEnd || gap_;
        gaps_.back().hasElse = gaps_.back().hasElse || read.directive == Directive::Else;
        gap_ = gaps_.back().atIf;
      }
      if (headerBlock) {
        procBranched_ = true;
        read.onHeader = true;
        procedures_.back().headerStart = procBlock_;
        procedures_.back().headerEnd = last;
      }
      break;
    case Directive::EndIf:
      read.ifLine = ifs_.empty() ? 0 : ifs_.back();
      if (headerBlock) {
        if (procBranched_) {
          read.onHeader = true;
          procedures_.back().headerEnd = last;
        }
        procBlock_ = 0;
      }
      if (!ifs_.empty()) ifs_.pop_back();
      // After the block, the end of any branch; without an #Else, where the #If stood too.
      if (!gaps_.empty()) {
        const GapAtIf block = gaps_.back();
        gap_ = gap_ || block.atAnEnd || (!block.hasElse && block.atIf);
        gaps_.pop_back();
      }
      break;
    case Directive::Other: break;
  }
  if (!inProc_) gap_ = false;
  read.selectGap = gap_;
}

StatementRead ProcedureReader::Unfinished() const {
  StatementRead read;
  read.kind = inProc_  ? StatementKind::Statement
              : block_ ? StatementKind::BlockMember
                       : StatementKind::Declaration;
  read.inBody = inProc_;
  read.inBlock = block_ != 0;
  read.inProcedure = inProc_;
  read.depth = Depth();
  return read;
}

void ProcedureReader::Finish(int32_t lastLine) {
  if (inProc_) procedures_.back().last = lastLine;
  inProc_ = false;
}

void ProcedureReader::Open(const Header& header, int32_t first, int32_t last) {
  Procedure opened;
  opened.header = opened.headerStart = first;
  opened.headerEnd = last;
  opened.kind = header.kind;
  opened.property = header.property;
  opened.name = std::string(header.name);
  procedures_.push_back(std::move(opened));
  inProc_ = true;
  procBlock_ = ifs_.empty() ? 0 : ifs_.back();
  procBranched_ = false;
  ForgetGaps();
}

void ProcedureReader::Close(int32_t first, int32_t last) {
  procedures_.back().end = first;
  procedures_.back().last = last;
  inProc_ = false;
  procBlock_ = 0;
  ForgetGaps();
}

void ProcedureReader::ForgetGaps() {
  gap_ = false;
  for (GapAtIf& block : gaps_) block.atIf = block.atAnEnd = false;
}

}  // namespace vb
