#include "platform/ide/proc_index.h"

#include <algorithm>
#include <vector>

#include "platform/ide/code_scan.h"
#include "platform/ide/line_words.h"
#include "platform/vb/text.h"

namespace ide {

namespace {
// The name without case, then the kind: written into `key`, which must hold the name and two more.
std::string_view Key(std::string_view name, vbext_ProcKind kind, char* key) {
  char* at = std::transform(name.begin(), name.end(), key, vb::LCaseChar);
  *at++ = '\x01';
  *at++ = static_cast<char>('0' + kind);
  return {key, static_cast<size_t>(at - key)};
}
std::string Key(std::string_view name, vbext_ProcKind kind) {
  std::string key(name.size() + 2, '\0');
  Key(name, kind, key.data());
  return key;
}
}  // namespace

void ProcIndex::Build(const LineStore& lines) {
  procs_.clear();
  byName_.clear();
  last_ = SIZE_MAX;
  const int32_t n = lines.Count();
  int32_t lastDeclaration = 0;  // last line before the first procedure that is neither blank nor comment
  int32_t lastEnd = 0;          // End line of the previous procedure
  int32_t lastCode = 0;         // last line that is neither blank nor comment
  bool inProc = false;
  Block block = Block::None;  // inside a Type or Enum, whose members may be named Sub or Function
  bool continued = false;
  std::string statement;
  int32_t statementLine = 0;
  // The #If lines of the blocks open at a line. A procedure whose header stands in an #If block, once
  // that block reached #Else or #ElseIf, takes the headers of the other branches as its own: one of
  // them is compiled, and the body after #End If is theirs.
  std::vector<int32_t> ifs;
  bool directiveStatement = false;
  bool ending = false;    // in an End statement that goes on over its next lines
  int32_t procBlock = 0;  // the #If line of the block the open procedure's header stands in
  bool procBranched = false;

  auto open = [&](const ProcHeader& header, int32_t body) {
    ProcInfo proc;
    proc.name = header.name;
    proc.kind = header.kind;
    proc.body = body;
    proc.start = procs_.empty() ? lastDeclaration + 1 : lastEnd + 1;
    procs_.push_back(std::move(proc));
    inProc = true;
    procBlock = ifs.empty() ? 0 : ifs.back();
    procBranched = false;
  };
  auto close = [&](int32_t end) {
    auto& proc = procs_.back();
    proc.count = end - proc.start + 1;
    lastEnd = end;
    inProc = false;
    procBlock = 0;
  };
  // Directives right above the first header belong to it, as comments do; one that goes on with or
  // closes a block opened among the declarations ends them.
  auto directive = [&](std::string_view code, int32_t number) {
    const bool declarations = !inProc && procs_.empty();
    switch (DirectiveOf(code)) {
      case Directive::If: ifs.push_back(number); break;
      case Directive::ElseIf:
      case Directive::Else:
        if (ifs.empty()) break;
        if (inProc && ifs.back() == procBlock) procBranched = true;
        if (declarations && ifs.back() <= lastDeclaration) lastDeclaration = number;
        break;
      case Directive::EndIf:
        if (ifs.empty()) {
          if (declarations) lastDeclaration = number;
          break;
        }
        if (ifs.back() == procBlock) procBlock = 0;
        if (declarations && ifs.back() <= lastDeclaration) lastDeclaration = number;
        ifs.pop_back();
        break;
      case Directive::Other: break;
    }
  };

  lines.ForEach([&](int32_t index, std::string_view line) {
    const int32_t number = index + 1;
    const std::string_view code = TrimLeft(line);  // the tests below all skip the indent
    const bool startsStatement = !continued;
    continued = IsContinued(line);
    if (startsStatement) {
      statement.clear();
      statementLine = number;
      directiveStatement = code.starts_with('#');
    }
    // The tests below turn most lines away by their first letter; looking at it first saves calls on
    // every line of the project.
    const char first = code.empty() ? '\0' : vb::LCaseChar(code[0]);
    const bool maybeComment = first == '\0' || first == '\'' || first == 'r';
    if (!startsStatement || !maybeComment || !IsBlankOrComment(code)) lastCode = number;
    // An End statement whose comment goes on over the next lines ends with them.
    if (ending) {
      if (!continued) {
        close(number);
        ending = false;
      }
      return;
    }
    // An End line starts with End, a line number or a label.
    if (inProc && startsStatement &&
        (first == 'e' || (first >= '0' && first <= '9') || code.find(':') != std::string_view::npos) &&
        IsProcEnd(code)) {
      if (continued)
        ending = true;
      else
        close(number);
      return;
    }
    // A statement of one line is read where it stands; continued lines are joined first, without their
    // "_", so that a header broken before its name ("Private _", "Sub Go()") reads as one.
    if (continued || !startsStatement) statement += continued ? line.substr(0, line.find_last_of('_')) : line;
    if (continued) return;
    if (directiveStatement) {
      directive(startsStatement ? code : TrimLeft(statement), number);
      return;
    }
    // Headers start with p, f or s; Type and Enum blocks with p, t or e, and end with e.
    if (startsStatement && first != 'p' && first != 'f' && first != 's' && first != 't' && first != 'e') {
      if (!inProc && procs_.empty() && !(maybeComment && IsBlankOrComment(code))) lastDeclaration = number;
      return;
    }
    std::string_view whole = startsStatement ? code : std::string_view(statement);
    if (!inProc && block == Block::None) block = BlockStart(whole);
    if (!inProc && block != Block::None) {
      if (IsBlockEnd(whole, block)) block = Block::None;
      if (procs_.empty() && !IsBlankOrComment(whole)) lastDeclaration = number;
      return;
    }
    // Only a whole statement can be a header; a header inside an unclosed procedure closes it.
    ProcHeader header = ParseProcHeader(whole);
    if (header.found) {
      if (inProc && procBranched && procBlock != 0) return;  // another branch's header of the open one
      if (inProc) close(statementLine - 1);
      open(header, statementLine);
    } else if (!inProc && procs_.empty() && !IsBlankOrComment(whole)) {
      lastDeclaration = number;
    }
  });
  if (inProc) close(n);  // also an End statement still going on at the end
  // The last procedure also owns the blank and comment lines after its End.
  if (!procs_.empty() && lastCode <= lastEnd) procs_.back().count = n - procs_.back().start + 1;

  if (procs_.empty()) {
    int32_t last = n;
    while (last > 0 && lines[last - 1].find_first_not_of(" \t") == std::string::npos) --last;
    declarationLines_ = last;
  } else {
    declarationLines_ = procs_.front().start - 1;
  }
  byName_.reserve(procs_.size());
  for (size_t i = 0; i < procs_.size(); ++i) byName_.emplace(Key(procs_[i].name, procs_[i].kind), i);
}

const ProcInfo* ProcIndex::OfLine(int32_t line) const {
  auto it = std::upper_bound(procs_.begin(), procs_.end(), line,
                             [](int32_t l, const ProcInfo& p) { return l < p.start; });
  if (it == procs_.begin()) return nullptr;
  --it;
  return line < it->start + it->count ? &*it : nullptr;
}

const ProcInfo* ProcIndex::Find(std::string_view name, vbext_ProcKind kind) const {
  if (last_ < procs_.size()) {
    const ProcInfo& last = procs_[last_];
    if (last.kind == kind && last.name.size() == name.size() &&
        std::equal(name.begin(), name.end(), last.name.begin(),
                   [](char a, char b) { return vb::LCaseChar(a) == vb::LCaseChar(b); }))
      return &last;
  }
  // Asked for every procedure a reader lists: the key of a name of usual length is made on the stack.
  char buffer[128];
  auto it = name.size() + 2 <= sizeof buffer ? byName_.find(Key(name, kind, buffer))
                                             : byName_.find(Key(name, kind));
  if (it == byName_.end()) return nullptr;
  last_ = it->second;
  return &procs_[last_];
}

}  // namespace ide
