#include "addin/fragments/modNumbering.h"

#include <array>
#include <optional>

#include "addin/services/globals.h"
#include "addin/services/late_bound.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/vbe.h"
#include "platform/ui/dispatch.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace modNumbering {

namespace {

// Lines beginning with one of these (any case, as a prefix: "Dim" also takes "Dimension = 1") carry
// no number.
constexpr std::array<std::string_view, 18> kSkipWords = {
    "Dim",  "Const", "Static", "Case",   "Else", "End If", "End Select", "End With", "Wend",
    "Next", "Exit",  "End",    "Resume", "GoTo", "GoSub",  "Return",     "With",     "Doevents"};

constexpr std::array<std::string_view, 4> kScopes = {"PUBLIC ", "PRIVATE ", "GLOBAL ", "FRIEND "};
constexpr std::array<std::string_view, 3> kProcKinds = {"FUNCTION", "PROPERTY", "SUB"};
constexpr std::array<std::string_view, 3> kProcEnds = {"END SUB", "END FUNCTION", "END PROPERTY"};

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool StartsWithSkipWord(const std::string& trimmed) {
  for (std::string_view word : kSkipWords)
    if (vb::TextEquals(std::string_view(trimmed).substr(0, word.size()), word)) return true;
  return false;
}

// The first apostrophe outside a string literal, from 1; 0 when there is none.
int32_t BeginComment(std::string_view text) {
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"')
      inString = !inString;
    else if (text[i] == '\'' && !inString)
      return static_cast<int32_t>(i) + 1;
  }
  return 0;
}

bool IsLabelLine(const std::string& line) {
  return !line.empty() && line.back() == ':' && vb::Split(line, " ").size() == 1;
}

bool IsHeaderOrComment(const std::string& line) {
  const std::string trimmed = vb::Trim(line);
  return IsProcedureHeader(line) || trimmed.empty() || BeginComment(trimmed) == 1;
}

bool IsProcedureEnd(const std::string& trimmed) {
  const std::string upper = vb::UCase(trimmed);
  for (std::string_view end : kProcEnds)
    if (StartsWith(upper, end)) return true;
  return false;
}

// Line n of the module, "" outside it: reading past the last line finds no header.
std::string CodePaneLine(const ide::CodeModule& code, int32_t n) {
  if (n < 1 || n > code.CountOfLines()) return {};
  std::string line;
  vb::TryCall([&] { line = code.Lines(n, 1); });
  return line;
}

// Where the walk starts from line `first`: whether it lies in a procedure body, and whether it
// continues the statement above. Reads back only as far as the procedure's header or end.
struct WalkStart {
  bool inBody = false;
  bool continued = false;
};
WalkStart StartOf(const ide::CodeModule& code, int32_t first) {
  WalkStart start;
  bool seenCode = false;
  for (int32_t i = first - 1; i >= 1; --i) {
    const std::string line = code.Lines(i, 1);
    const std::string trimmed = vb::Trim(line);
    if (trimmed.empty()) continue;
    if (!seenCode) {
      start.continued = trimmed.back() == '_';
      seenCode = true;
    }
    if (IsProcedureEnd(trimmed)) return start;
    if (IsProcedureHeader(line)) {
      start.inBody = true;
      return start;
    }
  }
  return start;
}

bool Unnumber(const std::shared_ptr<ide::CodePane>& pane) {
  vb::Handler h("modNumbering.UnReplaceLines");
  return h.Trap([&] {
    int32_t startLine, startColumn, endLine, endColumn;
    ObjRef(pane)->GetSelection(startLine, startColumn, endLine, endColumn);
    auto code = ObjRef(pane->CodeModule());
    for (int32_t i = startLine; i <= endLine; ++i) {
      std::string line = GetLineWithoutNumber(code->Lines(i, 1));
      code->ReplaceLine(i, line.empty() ? " " : line);
    }
    pane->SetSelection(startLine, startColumn, endLine, endColumn);
  });
}

class Module : public ui::Dispatchable {
 public:
  vb::Variant CallByName(std::string_view member, ui::Args& args) override {
    static const auto table = ui::DispatchTable<Module>()
                                  .Add("ReplaceLines", 1,
                                       [](Module&, ui::Args& a) {
                                         int32_t base =
                                             vb::IsEmpty(ui::Arg(a, 0)) ? 0 : vb::CLng(ui::Arg(a, 0));
                                         ReplaceLines(base);
                                         if (!a.empty()) a[0] = vb::Variant(base);  // ByRef
                                         return vb::Variant();
                                       })
                                  .Add("UnReplaceLines", 0, [](Module&, ui::Args&) {
                                    UnReplaceLines();
                                    return vb::Variant();
                                  });
    return table.Call(*this, member, args);
  }
};

}  // namespace

std::string GetLineWithoutNumber(std::string_view line) {
  size_t at = 0;
  while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
  if (at > 0) {
    if (at < line.size() && line[at] == ':') ++at;
    if (at < line.size() && line[at] == ' ') ++at;
  }
  return std::string(line.substr(at));
}

bool IsProcedureHeader(std::string_view line) {
  std::string upper = vb::UCase(vb::Trim(line));
  std::string_view rest = upper;
  for (std::string_view scope : kScopes)
    if (StartsWith(rest, scope)) {
      rest.remove_prefix(scope.size());
      break;
    }
  if (StartsWith(rest, "STATIC ")) rest.remove_prefix(7);
  for (std::string_view kind : kProcKinds)
    if (StartsWith(rest, kind)) return true;
  return false;
}

void UnReplaceLines() {
  Unnumber(VBInstance ? VBInstance->ActiveCodePane() : nullptr);
}

void ReplaceLines(int32_t& base) {
  vb::Handler h("modNumbering.ReplaceLines");
  h.Trap([&] {
    auto pane = ObjRef(VBInstance)->ActiveCodePane();
    // Numbers on top of numbers left behind by a failed removal would be wrong: stop there.
    if (!Unnumber(pane)) return;
    int32_t startLine, startColumn, endLine, endColumn;
    pane->GetSelection(startLine, startColumn, endLine, endColumn);
    if (base == 0) base = startLine;
    if (startLine >= 1) {
      auto code = ObjRef(pane->CodeModule());
      WalkStart state = StartOf(*code, startLine);
      bool continued = state.continued;
      bool inBody = state.inBody;
      // Line i + 1 is read for the header test of line i and kept for the next round.
      std::optional<std::string> ahead;
      for (int32_t i = startLine; i <= endLine; ++i) {
        const std::string line = ahead ? std::move(*ahead) : code->Lines(i, 1);
        ahead.reset();
        const std::string trimmed = vb::Trim(line);
        if (trimmed.empty()) continue;
        const bool wasContinued = continued;
        continued = trimmed.back() == '_';
        const bool header = IsProcedureHeader(line);
        const bool bodyLine = inBody && !header && !IsProcedureEnd(trimmed);
        if (header)
          inBody = true;
        else if (IsProcedureEnd(trimmed))
          inBody = false;
        if (wasContinued || !bodyLine) continue;
        if (StartsWithSkipWord(trimmed) || IsLabelLine(line)) continue;
        ahead = CodePaneLine(*code, i + 1);
        if (IsProcedureHeader(*ahead) || IsHeaderOrComment(line)) continue;
        int32_t number = 0;
        if (__builtin_add_overflow(base, i, &number)) vb::Raise(vb::errOverflow);
        code->ReplaceLine(i, vb::CStr(number) + "0 " + line);
      }
    }
    pane->SetSelection(startLine, startColumn, endLine, endColumn);
  });
}

void Register() {
  LateBound::RegisterModule("modNumbering", [] {
    static const auto module = std::make_shared<Module>();
    return module;
  });
}

}  // namespace modNumbering
