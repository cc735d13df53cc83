#include "addin/model/proc_areas.h"

#include "addin/model/active_ide.h"
#include "addin/services/text_utilities.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace basGlobal {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool StartsWithWord(std::string_view text, std::string_view word) {
  return text.size() > word.size() && vb::TextEquals(text.substr(0, word.size()), word) &&
         text[word.size()] == ' ';
}

// The code of a line without a trailing comment, trimmed.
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

bool IsBlockIf(std::string_view line) {
  const std::string code = CodeOf(line);
  return StartsWith(code, "If ") && (code.size() >= 5 && code.compare(code.size() - 5, 5, " Then") == 0);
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
    const auto lines = vb::Split(text, vb::vbCrLf);
    // Lines are read by index without a bound: a text that ends inside the header or the
    // declarations fails here, and the failure is reported.
    auto line = [&](int32_t i) -> const std::string& {
      if (i < 0 || i >= static_cast<int32_t>(lines.size())) vb::Raise(vb::errSubscript);
      return lines[static_cast<size_t>(i)];
    };
    auto trimmed = [&](int32_t i) { return vb::Trim(line(i)); };

    int32_t i = 0;
    while (vb::Right(trimmed(i), 1) == "_") ++i;
    ++i;
    header_count = i;
    area_end = header_line;
    area_start = header_line + i;
    if (i >= count) return;

    while (trimmed(i).empty() || StartsWith(trimmed(i), "'")) ++i;
    area_start = header_line + i;

    while (IsDeclarationLine(line(i), line(i - 1))) ++i;
    area_end = header_line + i - 1;
    int32_t last = i - 1;

    if (vb::StrComp(vb::Left(trimmed(i), 9), "On error ", vb::vbTextCompare) == 0) {
      if (with_on_error) {
        area_end = header_line + i;
        last = i;
      }
      int32_t last_declaration = -1;
      for (int32_t j = i + 1; IsDeclarationLine(line(j), line(j - 1)); ++j)
        if (!trimmed(j).empty()) last_declaration = j;
      if (last_declaration >= 0) {
        area_end = header_line + last_declaration;
        last = last_declaration;
      }
    }

    while (area_end >= 1 && trimmed(last).empty()) {
      --area_end;
      --last;
    }
  });
}

bool IsDeclarationLine(std::string_view line, std::string_view previous) {
  const std::string t = vb::Trim(line);
  return t.empty() || vb::Right(previous, 2) == " _" || StartsWithWord(t, "Const") ||
         StartsWithWord(t, "Dim") || StartsWithWord(t, "Static");
}

int32_t ProcExitLineGet(int32_t start_line, int32_t end_line, const std::string& kind, std::string& text,
                        bool check_if) {
  int32_t result = 0;
  vb::Handler h("basGlobal.ProcExitLineGet");
  h.Trap([&] {
    if (start_line > 0) text = active_ide::ModuleLines(start_line, end_line - start_line + 1);
    text = StrTrimChars(text, vb::vbCrLf, 1);
    const auto lines = vb::Split(text, vb::vbCrLf);
    const int32_t last = static_cast<int32_t>(lines.size()) - 1;
    result = last + (start_line > 0 ? start_line : 1);
    const std::string exit = "Exit " + kind;
    for (int32_t i = last - 1; i >= 0; --i) {
      const std::string& l = lines[static_cast<size_t>(i)];
      const int32_t p = vb::InStr(l, exit, vb::vbTextCompare);
      if (p == 0) continue;
      if (check_if && IsInIfBlock(lines, i)) return;
      const std::string before = vb::Left(l, p - 1);
      if (before.find('\'') == std::string::npos && before.find("Rem") == std::string::npos) {
        if (i >= 1) result = start_line > 0 ? start_line + i : i + 1;
        return;
      }
    }
  });
  return result;
}

bool IsInIfBlock(const std::vector<std::string>& lines, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(lines.size())) vb::Raise(vb::errSubscript);
  if (StartsWith(vb::Trim(lines[static_cast<size_t>(index)]), "If ")) return true;
  // Walk up to the block that encloses the line: each End If met closes one more block.
  int32_t open_ends = 0;
  for (int32_t i = index - 1; i >= 0; --i) {
    const std::string code = CodeOf(lines[static_cast<size_t>(i)]);
    if (StartsWith(code, "End If")) {
      ++open_ends;
    } else if (IsBlockIf(code)) {
      if (open_ends == 0) return true;
      --open_ends;
    }
  }
  return false;
}

}  // namespace basGlobal
