#pragma once
// The add-in connected in testing mode to a copy of the sample project. The dialogs, modules and tool
// documents that commands reach by name are stand-ins that record each call made on them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "addin/commands/Connect.h"
#include "addin/commands/frmTimer.h"
#include "addin/services/globals.h"
#include "addin/services/late_bound.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/command_bars.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ide/windows.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/form.h"
#include "platform/ui/listbox.h"
#include "tests/support/sample_addin.h"

namespace commands_test {

// The list outlives a single test because it is a function-local static, so SetUp has to empty it.
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Writes a call as object.member followed by its arguments in quotes. Numbers go through CStr and
// are quoted too, so ReplaceLines with 0 on modNumbering reads modNumbering.ReplaceLines "0". An
// object is written as a fixed mark instead of being converted to text.
inline std::string Record(std::string_view object, std::string_view member, const ui::Args& args) {
  std::string call = std::string(object) + "." + std::string(member);
  for (const auto& a : args) {
    if (a.Type() == vb::vbObject)
      call += " <object>";
    else
      call += " \"" + vb::CStr(a) + "\"";
  }
  Calls().push_back(call);
  return call;
}

// A builder or dialog.
class FormStandIn : public ui::Form {
 public:
  explicit FormStandIn(std::string name) : ui::Form(std::move(name)) {
    // Showing is noted from the Activate event, not from a call by name, so it lands in the list
    // when the form really becomes active.
    Activate.Connect([this] { Calls().push_back(Name() + " shown"); });
  }
  vb::Variant CallByName(std::string_view member, ui::Args& args) override {
    Record(Name(), member, args);
    return {};
  }
};

// Adds the text of cboForm at the moment of the call to the recorded member name, so a test can
// check that the form was chosen before the call was made.
class ControlBuilderStandIn : public FormStandIn {
 public:
  ControlBuilderStandIn() : FormStandIn("frmControlBuilder") {}
  std::shared_ptr<ui::ComboBox> cboForm = Add<ui::ComboBox>("cboForm");
  vb::Variant CallByName(std::string_view member, ui::Args& args) override {
    Record(Name(), std::string(member) + " (cboForm \"" + cboForm->Text() + "\")", args);
    return {};
  }
};

// A standard module; modShort's ActiveFormComponent answers as the real one does.
class ModuleStandIn : public ui::Dispatchable {
 public:
  explicit ModuleStandIn(std::string name) : name_(std::move(name)) {}
  vb::Variant CallByName(std::string_view member, ui::Args& args) override {
    Record(name_, member, args);
    if (member == "ActiveFormComponent") {
      auto selected = VBInstance->SelectedVBComponent();
      // A range test on the component type, from VBForm to DocObject; a standard or class module
      // falls outside it.
      if (selected && selected->Type() >= ide::vbext_ct_VBForm && selected->Type() <= ide::vbext_ct_DocObject)
        return selected;
      // A null component pointer rather than an empty variant, so the caller still receives an
      // object value that it can test for nothing.
      return std::shared_ptr<ide::VBComponent>();
    }
    return {};
  }

 private:
  std::string name_;
};

// A tool-window document that has built its tree and was never shown.
class DocStandIn : public ide::ToolDocument, public ui::Dispatchable {
 public:
  explicit DocStandIn(std::string name) : name_(std::move(name)) {}
  void DocumentShow() override { Calls().push_back(name_ + " shown"); }
  vb::Variant CallByName(std::string_view member, ui::Args& args) override {
    // These two state queries are answered before Record, so they never appear among the expected
    // calls.
    if (member == "Initialized") return true;
    if (member == "OnceOpened") return onceOpened;
    Record(name_, member, args);
    return {};
  }
  // A test sets this through the docs map to play a window that was opened before.
  bool onceOpened = false;

 private:
  std::string name_;
};

inline const std::vector<std::string> kBuilders = {"frmProcedure",   "frmConst", "frmVar",      "frmProperty",
                                                   "frmCodeLineTLI", "frmClass", "frmFragments"};
inline const std::vector<std::string> kModules = {"basQuillo", "modNumbering", "modShort"};

class CommandsTest : public tests::SampleAddInTest {
 protected:
  // Testing mode, and an error-handler template chosen for procedures.
  void AddinFiles() override {
    WriteRaw("addin/qlousr.ini",
             std::string(kDeveloper) + "[Error Handling]\r\nAdd Error Handling Procedure=Standard\r\n");
    WriteRaw("addin/testing.txt", "");
    WriteRaw("addin/quillo/Fragments/ErrorHandlers/Standard.bas", "' standard\r\n");
  }
  void SetUp() override {
    SampleAddInTest::SetUp();
    Calls().clear();
    for (const auto& name : kBuilders) {
      builders[name] = std::make_shared<FormStandIn>(name);
      // The factory hands out the same instance every time, the one held in builders.
      LateBound::RegisterForm(name, [form = builders[name]] { return form; });
    }
    // Unlike the builders, a new form is made for each request, and it is not reachable through
    // the builders map.
    LateBound::RegisterForm("frmControlBuilder", [] { return std::make_shared<ControlBuilderStandIn>(); });
    for (const auto& name : kModules)
      LateBound::RegisterModule(name, [module = std::make_shared<ModuleStandIn>(name)] { return module; });
    for (const char* name : {"docCodeExplorer", "docDirectAccess", "docTabOrder"}) {
      docs[name] = std::make_shared<DocStandIn>(name);
      ide::RegisterDocumentClass(std::string("Quillo.") + name, [doc = docs[name]] { return doc; });
    }
  }
  void TearDown() override {
    if (addIn->Connect()) vbe->Addins()->Disconnect(addIn);
    for (const auto& name : kBuilders) LateBound::UnregisterForm(name);
    LateBound::UnregisterForm("frmControlBuilder");
    for (const auto& name : kModules) LateBound::UnregisterModule(name);
    ide::ResetDocumentClasses();
    builders.clear();
    SampleAddInTest::TearDown();
  }

  void ConnectAddIn() { vbe->Addins()->Connect(addIn, ide::vbext_cm_AfterStartup); }
  void Tick() { ui::EventLoop::Advance(500); }
  // The code window of modMain with the caret on the line; 0 puts it in the declarations.
  void CaretInMain(bool inProcedure) {
    auto code = Component("modMain")->CodeModule();
    int32_t line = inProcedure ? code->ProcBodyLine("Main", ide::vbext_pk_Proc) + 1 : 2;
    code->CodePane()->Show();
    code->CodePane()->SetSelection(line, 1, line, 1);
  }
  // Focuses the first window of the type. FAIL only leaves this helper, so the calling test runs
  // on after a miss unless it checks for a fatal failure.
  void ActivateWindow(ide::vbext_WindowType type) {
    for (const auto& w : vbe->Windows()->List())
      if (w->Type() == type) {
        w->SetFocus();
        return;
      }
    FAIL() << "no window of type " << type;
  }

  std::map<std::string, std::shared_ptr<FormStandIn>> builders;
  std::map<std::string, std::shared_ptr<DocStandIn>> docs;
};

}  // namespace commands_test
