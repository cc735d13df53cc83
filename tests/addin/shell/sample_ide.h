#pragma once
// The emulated IDE with the sample project open and the add-in registered, ready to be connected; the
// add-in's folder is a temporary one whose settings files are complete, so connecting asks nothing.
#include <memory>
#include <string>

#include "addin/shell/Connect.h"
#include "addin/shell/globals.h"
#include "addin/shell/modIniVarsQuillo.h"
#include "platform/ide/vbe.h"
#include "platform/ui/form.h"
#include "platform/ui/scripted_user.h"
#include "platform/win/app.h"
#include "platform/win/resources.h"
#include "tests/platform/win/sandbox.h"

class SampleIdeTest : public win::Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    ui::ResetUi();
    TestingMode = false;
    ModalFlag = 1;
    WriteRaw("addin/qlousr.ini",
             "[Developer]\r\nDeveloper=Ann Dev\r\nInitials=AD\r\nOrganization=Shop\r\nCopyright=(c) Shop\r\n");
    WriteRaw("addin/qlotp.ini", "[Prefix]\r\nLong=lng\r\nString=str\r\n");
    win::App::SetLinuxPath(Linux("addin"));
    modIniVarsQuillo::InitializeGlobalVars(false);  // every key written: no first-use questions
    win::SetResourceFolder(std::string(QUILLO_FIXTURES) + "/../../addin/resources");
    user = std::make_shared<ui::ScriptedUser>();
    previousUser = ui::SetUser(user);
    vbe = ide::VBE::Create();
    vbe->VBProjects()->AddFromFile(win::WindowsPath(std::string(QUILLO_FIXTURES) + "/../../examples/sample/Sample.vbp"));
    addIn = vbe->Addins()->Register("Quillo.Connect", "Quillo IDE Add-In", [] { return std::make_shared<Connect>(); });
  }
  void TearDown() override {
    if (addIn->Connect()) vbe->Addins()->Disconnect(addIn);
    ui::SetUser(previousUser);
    TimerForm.reset();
    ui::ResetUi();
    Sandbox::TearDown();
  }
  std::shared_ptr<Connect> Connected(ide::vbext_ConnectMode mode = ide::vbext_cm_AfterStartup) {
    vbe->Addins()->Connect(addIn, mode);
    return std::dynamic_pointer_cast<Connect>(addIn->Instance());
  }

  std::shared_ptr<ui::ScriptedUser> user;
  std::shared_ptr<ui::User> previousUser;
  std::shared_ptr<ide::VBE> vbe;
  std::shared_ptr<ide::AddIn> addIn;
};
