#include "addin/fragments/modNumbering.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "addin/model/module_lines.h"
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

// What removal changes of the lines first..last of the reading (clamped to it): each line with its
// new text (a view of the reading's), in order.
std::vector<std::pair<int32_t, std::string_view>> Removed(const module_lines::Lines& lines, int32_t first,
                                                          int32_t last) {
  std::vector<std::pair<int32_t, std::string_view>> removed;
  const JumpTargets jumps(lines);
  for (int32_t i = std::max(first, lines.FirstLine()); i <= std::min(last, lines.LastLine()); ++i) {
    const std::string_view line = LineUnnumbered(lines, i, jumps);
    if (line != lines.Text(i)) removed.emplace_back(i, line);
  }
  return removed;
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
                                       })
                                  .Add("UnReplaceLines", &UnReplaceLines);
    return table.Call(*this, member, args);
  }
};

}  // namespace

void UnReplaceLines() {
  vb::Handler h("modNumbering.UnReplaceLines");
  h.Trap([&] {
    auto pane = ObjRef(ObjRef(VBInstance)->ActiveCodePane());
    int32_t startLine, startColumn, endLine, endColumn;
    pane->GetSelection(startLine, startColumn, endLine, endColumn);
    auto code = ObjRef(pane->CodeModule());
    const module_lines::Lines lines = module_lines::Lines::Of(*code);
    for (const auto& [line, text] : Removed(lines, startLine, endLine)) code->ReplaceLine(line, text);
    pane->SetSelection(startLine, startColumn, endLine, endColumn);
  });
}

void ReplaceLines(int32_t& base) {
  vb::Handler h("modNumbering.ReplaceLines");
  h.Trap([&] {
    auto pane = ObjRef(ObjRef(VBInstance)->ActiveCodePane());
    int32_t startLine, startColumn, endLine, endColumn;
    pane->GetSelection(startLine, startColumn, endLine, endColumn);
    if (base == 0) base = startLine;
    auto code = ObjRef(pane->CodeModule());
    // The module is read once. Numbers go on what removal leaves, read again only when removal took a
    // number off a line (an empty line it gives one blank reads the same); each line is then written
    // once, with what both leave of it.
    const module_lines::Lines lines = module_lines::Lines::Of(*code);
    const std::vector<std::pair<int32_t, std::string_view>> removed = Removed(lines, startLine, endLine);
    std::optional<module_lines::Lines> bare;
    if (std::any_of(removed.begin(), removed.end(),
                    [&](const auto& r) { return !lines.Text(r.first).empty(); })) {
      std::string text;
      auto next = removed.begin();
      for (int32_t n = 1; n <= lines.Count(); ++n) {
        if (n > 1) text += "\r\n";
        text += next != removed.end() && next->first == n ? (next++)->second : lines.Text(n);
      }
      bare.emplace(std::move(text));
    }
    Numbered numbered = NumberedLines(bare ? *bare : lines, startLine, endLine, base);
    // Both lists are in line order: a line numbered takes its new text, one only removal changed its own.
    auto taken = removed.begin();
    auto write = [&](int32_t line, std::string_view text) {
      if (text != lines.Text(line)) code->ReplaceLine(line, text);
    };
    for (const auto& [line, text] : numbered.lines) {
      for (; taken != removed.end() && taken->first < line; ++taken) write(taken->first, taken->second);
      if (taken != removed.end() && taken->first == line) ++taken;
      write(line, text);
    }
    for (; taken != removed.end(); ++taken) write(taken->first, taken->second);
    if (numbered.overflow) vb::Raise(vb::errOverflow);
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
