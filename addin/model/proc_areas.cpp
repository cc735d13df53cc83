#include "addin/model/proc_areas.h"

#include "addin/model/active_ide.h"
#include "addin/model/module_lines.h"
#include "addin/services/text_utilities.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace basGlobal {

namespace {

bool StartsWithWord(std::string_view text, std::string_view word) {
  return text.size() > word.size() && vb::TextEquals(text.substr(0, word.size()), word) &&
         text[word.size()] == ' ';
}

// The code of a statement without a trailing comment, trimmed.
std::string CodeOf(std::string_view line) {
  bool in_string = false;
  size_t end = line.size();
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') in_string = !in_string;
    if (line[i] == '\'' && !in_string) {
      end = i;
      break;
    }
  }
  return vb::Trim(line.substr(0, end));
}

bool IsBlockIf(std::string_view statement) {
  const std::string code = CodeOf(statement);
  return module_lines::StartsWithWords(code, {"If"}) && code.size() >= 5 &&
         vb::TextEquals(std::string_view(code).substr(code.size() - 5), " Then");
}

}  // namespace

void ProcDeclAreaGet(int32_t& area_start, int32_t& area_end, int32_t header_line, int32_t& header_count,
                     bool with_on_error, std::string& text) {
  vb::Handler h("basGlobal.ProcDeclAreaGet");
  h.Trap([&] {
    int32_t count = 0;
    if (header_line >= 1) {
      text = active_ide::ProcText(header_line, count);
    } else {
      header_line = 1;
      count = static_cast<int32_t>(vb::Split(text, vb::vbCrLf).size());
    }
    const module_lines::Lines lines(text);
    // Lines are read by index (from 0) without a bound: a text that ends inside the header or the
    // declarations fails here, and the failure is reported.
    auto line = [&](int32_t i) { return lines.Text(i + 1); };
    auto blank = [&](int32_t i) { return vb::Trim(line(i)).empty(); };
    // Blank, or a local declaration with the lines it continues over.
    auto declaration = [&](int32_t i) {
      if (blank(i) || !lines.StartsStatement(i + 1)) return true;
      const std::string t = vb::Trim(line(i));
      return StartsWithWord(t, "Const") || StartsWithWord(t, "Dim") || StartsWithWord(t, "Static");
    };
    // The comments after the header: lines that begin with a quote and the lines they go on over.
    auto comment = [&](int32_t i) {
      return lines.KindOf(i + 1) == module_lines::Kind::Comment &&
             vb::Left(vb::Trim(lines.Text(lines.First(i + 1))), 1) == "'";
    };

    int32_t i = lines.Count() > 0 ? lines.Last(1) : 1;
    header_count = i;
    area_end = header_line;
    area_start = header_line + i;
    if (i >= count) return;

    while (blank(i) || comment(i)) ++i;
    area_start = header_line + i;

    while (declaration(i)) ++i;
    area_end = header_line + i - 1;
    int32_t last = i - 1;

    if (module_lines::StartsWithWords(line(i), {"On", "Error"})) {
      const int32_t on_error_last = lines.Last(i + 1) - 1;
      if (with_on_error) {
        area_end = header_line + on_error_last;
        last = on_error_last;
      }
      int32_t last_declaration = -1;
      for (int32_t j = on_error_last + 1; declaration(j); ++j)
        if (!blank(j)) last_declaration = j;
      if (last_declaration >= 0) {
        area_end = header_line + last_declaration;
        last = last_declaration;
      }
    }

    while (area_end >= 1 && blank(last)) {
      --area_end;
      --last;
    }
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
    for (int32_t n = last - 1; n >= 1; --n) {
      const std::string_view l = lines.Text(n);
      const int32_t p = vb::InStr(l, exit, vb::vbTextCompare);
      if (p == 0) continue;
      if (check_if && IsInIfBlock(lines, n)) return;
      const std::string_view before = l.substr(0, static_cast<size_t>(p - 1));
      if (before.find('\'') == std::string_view::npos && before.find("Rem") == std::string_view::npos) {
        // Text goes in before the statement the Exit stands in, never between its lines.
        if (n >= 2) result = numbered(lines.First(n));
        return;
      }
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
    else if (module_lines::StartsWithWords(statement, {"End", "If"}) && --open == 0)
      return true;
  }
  return false;
}

bool IsInIfBlock(const module_lines::Lines& lines, int32_t line) {
  // A one-line If, also one continued over several lines ("If x Then _" and "Exit Sub" below).
  if (module_lines::StartsWithWords(lines.Statement(line), {"If"})) return true;
  // Walk up to the block that encloses the line: each End If met closes one more block.
  int32_t open_ends = 0;
  for (int32_t n = lines.First(line) - 1; n >= 1; n = lines.First(n) - 1) {
    const std::string statement = lines.Statement(n);
    if (module_lines::StartsWithWords(statement, {"End", "If"})) {
      ++open_ends;
    } else if (IsBlockIf(statement)) {
      if (open_ends == 0) return true;
      --open_ends;
    }
  }
  return false;
}

}  // namespace basGlobal
