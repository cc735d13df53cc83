#include "addin/model/proc_areas.h"

#include <optional>

#include "addin/model/active_ide.h"
#include "addin/model/module_lines.h"
#include "addin/services/text_utilities.h"
#include "platform/vb/code_statements.h"
#include "platform/vb/code_text.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace basGlobal {

namespace {

bool IsBlockIf(std::string_view statement) {
  const std::string_view code = vb::WithoutComment(statement);
  return vb::StartsWithWords(code, {"If"}) && code.size() >= 5 &&
         vb::TextEquals(code.substr(code.size() - 5), " Then");
}

}  // namespace

void ProcDeclAreaGet(int32_t& area_start, int32_t& area_end, int32_t header_line, int32_t& header_count,
                     bool with_on_error, std::string& text) {
  vb::Handler h("basGlobal.ProcDeclAreaGet");
  h.Trap([&] {
    std::optional<module_lines::Lines> read;
    if (header_line >= 1) {
      // The procedure holding the line, not the first of its name, to the last line the IDE gives it.
      std::optional<module_lines::Framed> framed = module_lines::FramedAt(*active_ide::Module(), header_line);
      if (!framed) vb::Raise(vb::errSubscript);
      text = active_ide::ModuleLines(header_line, framed->last - header_line + 1);
      read.emplace(std::move(framed->lines));
    } else {
      header_line = 1;
      read.emplace(text);
    }
    const module_lines::Lines& lines = *read;
    // The header runs to the #End If of the #If block whose branches each give one; the area ends
    // before the End line, or with a procedure that has none, at its last line.
    int32_t headerEnd = header_line, stop = lines.LastLine() + 1;
    if (header_line <= lines.LastLine()) {
      headerEnd = lines.Last(header_line);
      if (const module_lines::Procedure* procedure = lines.ProcedureOf(header_line)) {
        headerEnd = procedure->headerEnd;
        stop = procedure->end ? procedure->end : procedure->last + 1;
      }
    }
    // Blanks and tabs indent, and part a keyword from what follows it.
    auto blank = [&](int32_t n) { return vb::TrimBlanks(lines.Text(n)).empty(); };
    // Blank, or a local declaration with the lines it continues over.
    auto declaration = [&](int32_t n) {
      if (blank(n) || !lines.StartsStatement(n)) return true;
      const std::string_view t = lines.Text(n);
      return vb::StartsWithWords(t, {"Const"}) || vb::StartsWithWords(t, {"Dim"}) ||
             vb::StartsWithWords(t, {"Static"});
    };
    // The comments after the header: lines that begin with a quote and the lines they go on over.
    auto comment = [&](int32_t n) {
      return lines.KindOf(n) == module_lines::Kind::Comment &&
             vb::TrimBlanks(lines.Text(lines.First(n))).starts_with('\'');
    };

    int32_t n = headerEnd + 1;
    header_count = n - header_line;
    // A body of no lines declares nothing: the area ends with the header, all its lines.
    area_end = headerEnd;
    area_start = n;
    if (n >= stop) return;

    while (n < stop && (blank(n) || comment(n))) ++n;
    area_start = n;

    while (n < stop && declaration(n)) ++n;
    area_end = n - 1;
    int32_t last = n - 1;

    if (n < stop && vb::StartsWithWords(lines.Text(n), {"On", "Error"})) {
      const int32_t onErrorLast = lines.Last(n);
      if (with_on_error) area_end = last = onErrorLast;
      int32_t lastDeclaration = 0;
      for (int32_t j = onErrorLast + 1; j < stop && declaration(j); ++j)
        if (!blank(j)) lastDeclaration = j;
      if (lastDeclaration > 0) area_end = last = lastDeclaration;
    }

    while (last > headerEnd && blank(last)) {
      --area_end;
      --last;
    }
    // Nothing declared yet: the first declaration goes right below the comments that open the body,
    // or the header; the lines that part them from the code stay below it.
    if (area_end < area_start) area_start = area_end + 1;
  });
}

int32_t ProcExitLineGet(int32_t start_line, int32_t end_line, const std::string& kind, std::string& text,
                        bool check_if) {
  int32_t result = 0;
  vb::Handler h("basGlobal.ProcExitLineGet");
  h.Trap([&] {
    if (start_line > 0) text = active_ide::ModuleLines(start_line, end_line - start_line + 1);
    text = StrTrimChars(text, vb::vbCrLf, 1);
    const module_lines::Lines lines(text);
    const int32_t last = lines.Count();
    auto numbered = [&](int32_t n) { return start_line > 0 ? start_line + n - 1 : n; };
    result = numbered(last);
    const std::string exit = "Exit " + kind;
    for (int32_t n = last - 1; n >= 1; n = lines.First(n) - 1) {
      // A header's own words are no Exit statement, however it is broken over its lines.
      const std::string statement = lines.Statement(n);
      if (lines.OnHeader(n) || !vb::HoldsStatement(statement, exit)) continue;
      // An Exit in an If, a block or one line, runs only on its condition: the End line then. So too
      // one in a one-line If after a colon ("x = 1: If a Then Exit Sub").
      if (check_if &&
          (IsInIfBlock(lines, n) || (!vb::StartsWithWords(statement, {"Exit", kind}) &&
                                     vb::StatementAfterColonAt(statement, exit) == std::string::npos)))
        return;
      // Text goes in before the statement the Exit stands in, never between its lines.
      if (lines.First(n) >= 2) result = numbered(lines.First(n));
      return;
    }
  });
  return result;
}

bool EndIfCloses(const module_lines::Lines& lines, int32_t line) {
  if (!IsBlockIf(lines.Statement(line))) return false;
  int32_t open = 1;
  for (int32_t n = lines.Last(line) + 1; n <= lines.Count() && lines.InBody(n); n = lines.Last(n) + 1) {
    const std::string statement = lines.Statement(n);
    if (IsBlockIf(statement))
      ++open;
    else if (vb::StartsWithWords(statement, {"End", "If"}) && --open == 0)
      return true;
  }
  return false;
}

bool IsInIfBlock(const module_lines::Lines& lines, int32_t line) {
  // A one-line If, also one continued over several lines ("If x Then _" and "Exit Sub" below).
  if (vb::StartsWithWords(lines.Statement(line), {"If"})) return true;
  // Walk up to the block that encloses the line: each End If met closes one more block.
  int32_t open_ends = 0;
  for (int32_t n = lines.First(line) - 1; n >= 1; n = lines.First(n) - 1) {
    const std::string statement = lines.Statement(n);
    if (vb::StartsWithWords(statement, {"End", "If"})) {
      ++open_ends;
    } else if (IsBlockIf(statement)) {
      if (open_ends == 0) return true;
      --open_ends;
    }
  }
  return false;
}

}  // namespace basGlobal
