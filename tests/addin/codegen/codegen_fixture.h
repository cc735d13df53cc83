#pragma once
// The codegen tests' fixture: an add-in folder of the test's own with the default settings, a fixed
// clock, and an IDE built from inline modules with the caret where a test puts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "addin/codegen/clsProperty.h"
#include "addin/codegen/globals.h"
#include "addin/model/project_model.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/fixture.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/vb/date.h"
#include "platform/win/app.h"
#include "platform/win/registry.h"
#include "tests/support/support.h"

namespace tests {

class CodegenTest : public Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    std::filesystem::create_directories(Linux("addin"));
    win::App::SetLinuxPath(Linux("addin"));
    modIniVarsQuillo::SetDefaultValues();
    previousClock_ = vb::SetClock([] { return vb::Date{46000.5}; });  // 12/9/2025 12:00:00 PM
  }
  void TearDown() override {
    basGlobal::CodegenStateReset();
    vb::SetClock(previousClock_);
    Sandbox::TearDown();
  }

  static void Set(int32_t item, const std::string& text) {
    SettingValues[static_cast<size_t>(item)] = vb::Variant(text);
  }
  static void TabWidth(uint32_t width) {
    win::registry::SetDword("Software\\Microsoft\\VBA\\Microsoft Visual Basic", "TabWidth", width);
  }
  // A file of the add-in's folder.
  void WriteAddin(const std::string& rel, const std::string& text) const { WriteRaw("addin/" + rel, text); }

  // One module "basMain" holding code, the caret or selection in it.
  void Open(const std::string& code,
            ide::FixtureSelection selection = {.component = "basMain", .startLine = 1}) {
    selection.component = "basMain";
    VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "basMain", code}}, selection);
  }
  std::shared_ptr<ide::CodeModule> Module(const std::string& name = "basMain") const {
    return VBInstance->ActiveVBProject()->VBComponents()->Item(name)->CodeModule();
  }
  std::string Code(const std::string& name = "basMain") const {
    auto code = Module(name);
    return code->CountOfLines() == 0 ? std::string() : code->Lines(1, code->CountOfLines());
  }
  std::vector<int32_t> Caret() const {
    int32_t l1, c1, l2, c2;
    VBInstance->ActiveCodePane()->GetSelection(l1, c1, l2, c2);
    return {l1, c1, l2, c2};
  }
  std::vector<std::string> Components() const {
    std::vector<std::string> names;
    for (const auto& c : *VBInstance->ActiveVBProject()->VBComponents()) names.push_back(c->Name());
    return names;
  }

 private:
  vb::Clock previousClock_;
};

// A Public Long property Count of basMain, Get only, as the Property Builder fills it.
inline clsProperty CountProperty() {
  clsProperty p;
  p.Name = "Count";
  p.datatype = "Long";
  p.AccessibleType = "Public";
  p.SetPart = false;
  p.ModuleName = "basMain";
  return p;
}

}  // namespace tests
