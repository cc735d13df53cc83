#pragma once
// The Fragment Builder on the sample project: the add-in connected, a small library of the test's own,
// modMain's code window active with the caret where a test puts it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/fragments/frmFragments.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ui/eventloop.h"
#include "platform/vb/text.h"
#include "tests/support/sample_addin.h"

namespace fragments_test {

class BuilderTest : public tests::SampleAddInTest {
 protected:
  void SetUp() override {
    tests::SampleAddInTest::SetUp();
    Connected();
    // The watcher's first tick builds the project's model, as before any command.
    ui::EventLoop::Advance(500);
  }
  // rel below the library root, "/" between folders.
  void Fragment(const std::string& rel, const std::string& text) const {
    WriteRaw("addin/quillo/Fragments/" + rel, text);
  }
  static std::string Lib(const std::string& rel = {}) {
    return rel.empty() ? FragmentStore::Root() : FragmentStore::Root() + "\\" + rel;
  }
  // The module's code window active, the caret at line, column.
  void Caret(const std::string& module, int32_t line, int32_t column) {
    auto pane = Component(module)->CodeModule()->CodePane();
    vbe->SelectComponent(Component(module));
    pane->Show();
    pane->SetSelection(line, column, line, column);
  }
  std::string Code(const std::string& module) const {
    auto code = Component(module)->CodeModule();
    return code->CountOfLines() ? code->Lines(1, code->CountOfLines()) : std::string();
  }
  std::vector<int32_t> Selection() const {
    int32_t l1, c1, l2, c2;
    vbe->ActiveCodePane()->GetSelection(l1, c1, l2, c2);
    return {l1, c1, l2, c2};
  }
  // The builder loaded and initialised as the menu command opens it, not yet shown.
  frmFragments& Open(const std::string& folder = {}, const std::string& fragment = {}) {
    auto& form = *ui::Default<frmFragments>();
    ui::Load(form);
    form.init(folder, fragment);
    return form;
  }
  // A person clicks a row (by key or text) of the list.
  static void Row(frmFragments& form, const std::string& row) { form.lvList->UserSet(row); }
  static void Folder(frmFragments& form, const std::string& key) { form.tvFiles->UserSet(key); }
};

}  // namespace fragments_test
