#pragma once
// The sample project open in the emulated IDE with the add-in loaded as quillo loads it
// (addin::RegisterWith: its error reporter, its classes, its entry in the IDE), ready to be connected.
// The project is a copy and the add-in's folder the test's own, with complete settings, so connecting
// asks nothing.
#include <filesystem>
#include <memory>
#include <string>

#include "addin/commands/Connect.h"
#include "addin/commands/addin_classes.h"
#include "addin/commands/frmTimer.h"
#include "addin/commands/startup.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "platform/ide/addins.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ui/form.h"
#include "platform/vb/error.h"
#include "platform/win/app.h"
#include "tests/support/support.h"
#include "tests/support/watching_user.h"

namespace tests {

class SampleAddInTest : public Sandbox {
 protected:
  static constexpr const char* kDeveloper =
      "[Developer]\r\nDeveloper=Ann Dev\r\nInitials=AD\r\nOrganization=Shop\r\nCopyright=(c) Shop\r\n";

  void SetUp() override {
    Sandbox::SetUp();
    ui::ResetUi();
    TestingMode = false;
    ModalFlag = 1;
    HostLibraryName.clear();
    WriteRaw("addin/qlousr.ini", kDeveloper);
    WriteRaw("addin/qlotp.ini", "[Prefix]\r\nLong=lng\r\nString=str\r\n");
    AddinFiles();
    win::App::SetLinuxPath(Linux("addin"));
    modIniVarsQuillo::InitializeGlobalVars(false);  // every key written: no first-use questions
    tests::UseAddinResources();
    std::filesystem::copy(RepositoryPath("examples/sample"), Linux("project"));
    user = std::make_shared<WatchingUser>();
    previousUser_ = ui::SetUser(user);
    vbe = ide::VBE::Create();
    vbe->VBProjects()->AddFromFile(Root("project\\Sample.vbp"));
    previousSink_ = vb::SetErrorSink(nullptr);
    addIn = addin::RegisterWith(*vbe);
  }
  void TearDown() override {
    if (addIn->Connect()) vbe->Addins()->Disconnect(addIn);
    vb::SetErrorSink(previousSink_);
    ui::SetUser(previousUser_);
    basGlobal::AddInStateReset();
    ui::ResetUi();
    Sandbox::TearDown();
  }

  // What the test's add-in folder holds beyond the developer settings and the type prefixes, written
  // before the settings are loaded.
  virtual void AddinFiles() {}

  std::shared_ptr<::Connect> Connected(ide::vbext_ConnectMode mode = ide::vbext_cm_AfterStartup) {
    vbe->Addins()->Connect(addIn, mode);
    return std::dynamic_pointer_cast<::Connect>(addIn->Instance());
  }
  std::shared_ptr<ide::VBProject> Sample() const { return vbe->VBProjects()->Item(1); }
  std::shared_ptr<ide::VBComponent> Component(const std::string& name) const {
    return Sample()->VBComponents()->Item(name);
  }

  std::shared_ptr<WatchingUser> user;
  std::shared_ptr<ide::VBE> vbe;
  std::shared_ptr<ide::AddIn> addIn;

 private:
  std::shared_ptr<ui::User> previousUser_;
  vb::ErrorSink previousSink_;
};

}  // namespace tests
