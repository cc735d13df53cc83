// libFuzzer target for the IDE's file readers: whatever the bytes, a reader either reads them or
// refuses them with a vb::Error; it never crashes, hangs or reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ide/code_module.h"
#include "platform/ide/component.h"
#include "platform/ide/designer.h"
#include "platform/ide/module_file.h"
#include "platform/ide/project_file.h"
#include "platform/ide/references.h"
#include "platform/vb/error.h"

namespace {

template <class F>
void Refusable(F&& f) {
  try {
    f();
  } catch (const vb::Error&) {
  }
}

void Component(std::string_view text, ide::vbext_ComponentType type) {
  Refusable([&] {
    auto c = ide::VBComponent::FromText({}, text, type, "fuzz");
    // The open checked the designer block; parsed when first asked for, it writes back the same bytes.
    const std::string unread = c->FileText();
    c->Properties();
    if (c->FileText() != unread) __builtin_trap();
    auto module = c->CodeModule();
    ide::vbext_ProcKind kind;
    for (int32_t line = 1; line <= module->CountOfLines(); ++line) module->ProcOfLine(line, kind);
    module->CountOfDeclarationLines();
    int32_t sl = 1, sc = 1, el = -1, ec = -1;
    module->Find("End", sl, sc, el, ec, true);
    if (auto form = c->Designer())
      for (const auto& control : form->VBControls()->Items()) {
        for (const auto& name : control->Properties()->Names())
          Refusable([&] { control->Properties()->Item(name)->Value(); });
        Refusable([&] {
          auto tabs = control->Tabs();
          for (int32_t i = 1; i <= tabs->Count(); ++i) tabs->Item(i)->Caption();
        });
      }
    c->FileText();
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (auto type : {ide::vbext_ct_StdModule, ide::vbext_ct_ClassModule, ide::vbext_ct_VBForm,
                    ide::vbext_ct_UserControl, ide::vbext_ct_ActiveXDesigner})
    Component(text, type);
  Refusable([&] {
    auto file = ide::ProjectFile::Parse(text, "fuzz.vbp");
    for (const auto& line : file.Lines()) {
      ide::Reference::Data data;
      ide::ParseReferenceLine(line.value, data);
    }
    file.Write();
  });
  Refusable([&] { ide::CodeOfFile(text, "fuzz.bas"); });
  return 0;
}
