#include "addin/fragments/modNumbering.h"

#include <algorithm>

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

// The lines first..last of the module, clamped to it, as removal writes them back; only lines that
// change are written.
bool Unnumber(const std::shared_ptr<ide::CodePane>& pane) {
  vb::Handler h("modNumbering.UnReplaceLines");
  return h.Trap([&] {
    int32_t startLine, startColumn, endLine, endColumn;
    ObjRef(pane)->GetSelection(startLine, startColumn, endLine, endColumn);
    auto code = ObjRef(pane->CodeModule());
    const module_lines::Lines lines = module_lines::Lines::Of(*code);
    const JumpTargets jumps(lines);
    for (int32_t i = std::max(startLine, 1); i <= std::min(endLine, lines.Count()); ++i) {
      std::string line = LineUnnumbered(lines, i, jumps);
      if (line != lines.Text(i)) code->ReplaceLine(i, line);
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
                                       })
                                  .Add("UnReplaceLines", &UnReplaceLines);
    return table.Call(*this, member, args);
  }
};

}  // namespace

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
      const module_lines::Lines lines = module_lines::Lines::Of(*code);
      const Numbered numbered = NumberedLines(lines, startLine, endLine, base);
      for (const auto& [line, text] : numbered.lines) code->ReplaceLine(line, text);
      if (numbered.overflow) vb::Raise(vb::errOverflow);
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
