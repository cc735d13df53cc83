// libFuzzer target for the line reader and the writers that go by it. Whatever a module holds (the
// seeds hold headers written once per #If branch, procedures without an End line, procedures written on
// one line or once per #If branch, End lines continued and jumps to line numbers): reading it never
// crashes and every answer stays within the module; the reader and the code window see the same
// procedures, each line given to the same one both ways; numbering every line twice numbers it as
// once, and taking the numbers off again gives the module back (an empty line as one blank) unless a
// jump names a number, and it never numbers a line between a Select Case and its first Case; and where
// its Type and Enum blocks, procedures, #If blocks and continued statements are all closed, a
// module-level declaration and a procedure added to it land where a statement may start, outside every
// procedure, block and #If, and below every Option line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "addin/fragments/modNumbering.h"
#include "addin/model/module_lines.h"
#include "platform/ide/code_module.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/fixture.h"
#include "platform/ide/proc_index.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/vb/code_text.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "tests/support/fuzzed_module.h"

namespace {

using module_lines::Kind;
using module_lines::Lines;

void Check(bool condition, int line = __builtin_LINE()) {
  if (condition) return;
  fprintf(stderr, "fuzz_lines.cpp:%d: check failed\n", line);
  abort();
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) text += "\r\n";
    text += lines[i];
  }
  return text;
}

void Read(const Lines& lines) {
  for (int32_t n = 1; n <= lines.Count(); ++n) {
    const int32_t first = lines.First(n), last = lines.Last(n);
    Check(first >= 1 && first <= n && n <= last && last <= lines.Count());
    Check(lines.First(first) == first && lines.Last(first) == last && lines.KindOf(first) == lines.KindOf(n));
    const int32_t below = lines.Below(n);
    if (lines.KindOf(n) == Kind::ProcEnd || vb::IsContinued(lines.Text(last)))
      Check(below == first);
    else
      Check(below > last && below <= lines.Count() + 1);
    if (lines.StartsStatement(n)) lines.Statement(n);
  }
  const int32_t slot = lines.DeclarationSlot();
  Check(slot >= 1 && slot <= lines.Count() + 1);
}

// Removal as the command writes it back, of every line.
std::vector<std::string> Removed(const std::vector<std::string>& text) {
  const Lines lines(Joined(text));
  const modNumbering::JumpTargets jumps(lines);
  std::vector<std::string> result;
  for (int32_t n = 1; n <= lines.Count(); ++n)
    result.emplace_back(modNumbering::LineUnnumbered(lines, n, jumps));
  return result;
}

std::vector<std::string> Numbered(std::vector<std::string> text) {
  text = Removed(text);
  const Lines lines(Joined(text));
  for (auto& [n, line] : modNumbering::NumberedLines(lines, 1, lines.Count(), 1).lines)
    text[static_cast<size_t>(n - 1)] = line;
  return text;
}

// A number that a jump names stands in the module (removal kept it), or numbering gave a line a number
// that a jump of its procedure named before any line had it.
bool JumpsNameNumbers(const std::vector<std::string>& bare, const std::vector<std::string>& numbered) {
  const Lines lines(Joined(bare));
  const modNumbering::JumpTargets jumps(lines);
  for (int32_t n = 1; n <= lines.Count(); ++n) {
    const std::string& before = bare[static_cast<size_t>(n - 1)];
    const std::string& after = numbered[static_cast<size_t>(n - 1)];
    if (lines.StartsStatement(n) && !before.empty() && before[0] >= '0' && before[0] <= '9' &&
        jumps.Named(n, before.substr(0, before.find_first_not_of("0123456789"))))
      return true;
    if (after != before && jumps.Named(n, after.substr(0, after.find_first_not_of("0123456789"))))
      return true;
  }
  return false;
}

// Blocks, procedures, #Ifs and statements all end before the module does, each procedure before the
// next begins, and no procedure stands in an #If, but for one whose header is written once per branch
// of an #If block opened right above it.
bool Closed(const Lines& lines) {
  int32_t depth = 0;
  for (int32_t n = 1; n <= lines.Count(); n = lines.Last(n) + 1) {
    const Kind kind = lines.KindOf(n);
    const module_lines::Procedure* procedure = lines.ProcedureOf(n);
    if (procedure && procedure->header == n) {
      if (procedure->end == 0) return false;
      if (lines.DirectiveDepth(n) != 0) {
        int32_t run = n;
        while (run > 1 && (lines.KindOf(run - 1) == Kind::Directive || lines.KindOf(run - 1) == Kind::Blank ||
                           lines.KindOf(run - 1) == Kind::Comment))
          run = lines.First(run - 1);
        if (lines.DirectiveDepth(run) != 0 || lines.KindOf(procedure->headerEnd) != Kind::Directive)
          return false;
      }
    }
    if (kind == Kind::Directive) {
      const std::string s = lines.Statement(n);
      if (vb::StartsWithWords(s.substr(1), {"If"})) ++depth;
      if (vb::StartsWithWords(s.substr(1), {"End", "If"})) --depth;
      if (depth < 0) return false;
    }
  }
  if (depth != 0 || lines.Count() == 0) return depth == 0;
  const int32_t last = lines.Count();
  return !lines.InBlock(last) && !lines.InBody(last) && lines.KindOf(last) != Kind::BlockStart &&
         lines.KindOf(last) != Kind::ProcHeader && !vb::IsContinued(lines.Text(last));
}

// A statement may start at the line: not a later line of a statement, not in a procedure, block or #If.
bool Boundary(const Lines& lines, int32_t n) {
  if (n > lines.Count()) return true;
  return lines.StartsStatement(n) && !lines.InBody(n) && !lines.InBlock(n) && lines.DirectiveDepth(n) == 0 &&
         lines.KindOf(n) != Kind::BlockEnd && lines.KindOf(n) != Kind::ProcEnd;
}

// The code window and the reader see the same procedures, both ways. Each line the reader gives a
// procedure, from its header to its last line, the window gives the procedure with that header; and
// each line the window gives a procedure is the reader's procedure with that header, but for the lines
// the window gives it above its header (comments, blank lines, the #If of a block of headers), which
// the reader gives none, and the blank and comment lines after the last procedure's End.
void SameProcedures(const std::vector<std::string>& text) {
  try {
    auto vbe = ide::MakeVBE({{ide::vbext_ct_StdModule, "basFuzz", Joined(text)}});
    auto module = vbe->ActiveVBProject()->VBComponents()->Item("basFuzz")->CodeModule();
    // The module as the code window holds it (a last line break dropped, attribute lines hidden).
    const Lines whole = Lines::Of(*module);
    // One procedure read alone gives what the whole module's reading gives.
    for (int32_t n = 1; n <= whole.Count(); ++n) Check(module_lines::BelowIn(*module, n) == whole.Below(n));
    ide::ProcIndex window;
    window.Build(module->Store());
    const std::vector<ide::ProcInfo>& framed = window.Procs();
    std::map<int32_t, const module_lines::Procedure*> byHeader;
    const module_lines::Procedure* lastRead = nullptr;
    for (int32_t n = 1; n <= whole.Count(); ++n)
      if (const module_lines::Procedure* p = whole.ProcedureOf(n); p && p->header == n)
        byHeader[n] = lastRead = p;
    Check(byHeader.size() == framed.size());
    for (int32_t n = 1; n <= whole.Count(); ++n) {
      const module_lines::Procedure* read = whole.ProcedureOf(n);
      const ide::ProcInfo* frame = window.OfLine(n);
      if (read) {
        Check(frame && frame->body == read->header && vb::TextEquals(frame->name, read->name));
        ide::vbext_ProcKind kind = ide::vbext_pk_Proc;
        Check(vb::TextEquals(module->ProcOfLine(n, kind), read->name) && kind == frame->kind);
      }
      if (!frame) continue;
      if (n < frame->body) {
        Check(!read);
        continue;
      }
      const auto own = byHeader.find(frame->body);
      Check(own != byHeader.end());
      if (n <= own->second->last)
        Check(read == own->second);
      else
        Check(own->second == lastRead && frame == &framed.back() &&
              (whole.KindOf(n) == Kind::Blank || whole.KindOf(n) == Kind::Comment));
    }
  } catch (const vb::Error&) {
  }
}

void Place(const std::vector<std::string>& text) {
  const Lines lines(Joined(text));
  if (!Closed(lines)) return;
  const int32_t slot = lines.DeclarationSlot();
  Check(Boundary(lines, slot));
  for (int32_t n = slot; n <= lines.Count() && lines.KindOf(n) != Kind::ProcHeader; ++n)
    Check(lines.KindOf(n) != Kind::Option || lines.InBlock(n) || lines.DirectiveDepth(n) != 0);
  std::vector<std::string> with = text;
  with.insert(with.begin() + (slot - 1), "Private Const cstrModule As String = \"basFuzz\"");
  const Lines after(Joined(with));
  Check(after.KindOf(slot) == Kind::Declaration && Boundary(after, slot));

  // The procedure the Procedure Builder hands the code window.
  try {
    auto vbe = ide::MakeVBE({{ide::vbext_ct_StdModule, "basFuzz", Joined(text)}});
    auto module = vbe->ActiveVBProject()->VBComponents()->Item("basFuzz")->CodeModule();
    const Lines whole = Lines::Of(*module);
    if (!Closed(whole)) return;
    module->AddFromString("Public Function QuilloFuzzAdded() As Long\r\nEnd Function");
    const Lines added = Lines::Of(*module);
    for (int32_t n = 1; n <= added.Count(); ++n)
      if (added.Text(n) == "Public Function QuilloFuzzAdded() As Long") {
        Check(added.KindOf(n) == Kind::ProcHeader && !added.InBlock(n) && added.StartsStatement(n) &&
              added.DirectiveDepth(n) == 0);
        Check(n == 1 || added.KindOf(n - 1) != Kind::Statement);
        return;
      }
    Check(false);
  } catch (const vb::Error&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> text = tests::FuzzedModule(data, size);

  Read(Lines(Joined(text)));
  const std::vector<std::string> bare = Removed(text);
  if (Removed(bare) == bare) {
    // Numbering twice numbers as once; removal gives the module back, but for the numbers jumps name,
    // which stay (renumbered, their jumps following).
    const std::vector<std::string> numbered = Numbered(bare);
    Check(Numbered(numbered) == numbered);
    // No line between a Select Case and its first Case gets a number, a label there.
    const Lines bareLines(Joined(bare));
    for (int32_t n = 1; n <= bareLines.Count(); ++n) {
      const std::string& line = bare[static_cast<size_t>(n - 1)];
      if (bareLines.InSelectGap(n) && (line.empty() || !vb::IsDigit(line[0])))
        Check(numbered[static_cast<size_t>(n - 1)] == line);
    }
    if (!JumpsNameNumbers(bare, numbered)) Check(Removed(numbered) == bare);
  }
  SameProcedures(text);
  Place(text);
  return 0;
}
