// The tool windows made at connection and the IDE's events passed on to their documents.
#include <gtest/gtest.h>

#include "addin/commands/Connect.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/tool_windows.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ide/windows.h"
#include "platform/ui/form.h"
#include "platform/ui/scripted_user.h"
#include "platform/win/app.h"
#include "platform/win/profile.h"
#include "platform/win/resources.h"
#include "platform/win/settings.h"
#include "tests/support/sample_addin.h"
#include "tests/support/support.h"

namespace {

// A document that records the calls made on it by name.
class RecordingDoc : public ide::ToolDocument, public ui::Dispatchable {
 public:
  // Writes each call as one string, the member name followed by its arguments, so that tests can
  // compare whole sequences. Objects become "<object>" because they have no text to convert, while
  // a Boolean gives "True" as in "Initialize True". Members not answered below return an empty
  // Variant.
  vb::Variant CallByName(std::string_view member, ui::Args& args) override {
    std::string call(member);
    for (const auto& a : args) {
      call += a.Type() == vb::vbString   ? " " + vb::CStr(a)
              : a.Type() == vb::vbObject ? " <object>"
                                         : " " + vb::CStr(a);
    }
    calls.push_back(call);
    // From here on the document answers Initialized with True, as one whose tree is built, and the
    // add-in starts to pass events to it.
    if (member == "Initialize") initialized = true;
    if (member == "Initialized") return initialized;
    if (member == "OnceOpened") return false;
    return {};
  }
  // Returns the calls since the last time and empties the record, so a test also uses it on its
  // own to discard what connecting caused. The Initialized queries are left out, since how often
  // the add-in asks is not what the tests check.
  std::vector<std::string> Calls() {
    std::vector<std::string> out;
    for (auto& c : calls)
      if (c != "Initialized") out.push_back(c);
    calls.clear();
    return out;
  }
  std::vector<std::string> calls;
  bool initialized = false;
};

// Connects the add-in with recording documents in place of its three tool windows' own. Settings
// and tip files have to be written before a test connects, because start-up acts on them.
class ToolWindowsTest : public tests::SampleAddInTest {
 protected:
  void SetUp() override {
    tests::SampleAddInTest::SetUp();
    for (auto* doc : {&explorer, &shortcuts, &tabOrder}) *doc = std::make_shared<RecordingDoc>();
    // The factory hands out the fixture's own object, so the test and the tool window share one
    // document and its record. It captures the fixture, which is why TearDown resets the classes.
    ide::RegisterDocumentClass("Quillo.docCodeExplorer", [this] { return explorer; });
    ide::RegisterDocumentClass("Quillo.docDirectAccess", [this] { return shortcuts; });
    ide::RegisterDocumentClass("Quillo.docTabOrder", [this] { return tabOrder; });
  }
  void TearDown() override {
    // Disconnects while the recording documents and their classes still exist, and only if the
    // test has left the add-in connected.
    if (addIn->Connect()) vbe->Addins()->Disconnect(addIn);
    ide::ResetDocumentClasses();
    tests::SampleAddInTest::TearDown();
  }
  // An item of the user settings' [Other] section.
  void SetOther(const char* key, const char* value) {
    // The values follow Visual Basic's Booleans as numbers: "-1" switches a window on and "0"
    // switches it off.
    win::WritePrivateProfileStringA("Other", key, value, Root("addin\\qlousr.ini"));
  }
  std::shared_ptr<ide::VBComponent> Module() {
    return vbe->VBProjects()->Item(1)->VBComponents()->Item("modMain");
  }

  // The start-up tip is due: its switch is on and its set has a tip.
  void TipsOn() {
    WriteRaw("addin/Quillo_Startup.txt", "Tips come at start-up.\r\n");
    win::SaveSetting("Quillo", "Quillo", "Show Tips at Startup", "1");
  }

  std::shared_ptr<RecordingDoc> explorer, shortcuts, tabOrder;
};

TEST_F(ToolWindowsTest, WindowsAreMadeAndTheCodeExplorerBuildsItsTree) {
  SetOther("View Code Explorer Window", "-1");
  vbe->Addins()->Connect(addIn, ide::vbext_cm_AfterStartup);
  ASSERT_TRUE(CodeExplorerWindow && DirectAccessWindow && TabOrderWindow);
  EXPECT_EQ(CodeExplorerWindow->Caption(), "Code Explorer");
  EXPECT_EQ(DirectAccessWindow->Caption(), "Shortcuts and Search");
  EXPECT_EQ(TabOrderWindow->Caption(), "TabOrder");
  // The cast is needed because the recorder has two base classes, and the comparison must be made
  // on its ToolDocument part.
  EXPECT_EQ(CodeExplorerDoc.get(), static_cast<ide::ToolDocument*>(explorer.get()));
  EXPECT_EQ(explorer->Calls(), (std::vector<std::string>{"Initialize True", "OnceOpened"}));
  EXPECT_TRUE(CodeExplorerWindow->Visible());
  EXPECT_EQ(TabOrderVBInstance, vbe);
}

TEST_F(ToolWindowsTest, WithSettingOffTheCodeExplorerStaysHidden) {
  SetOther("View Code Explorer Window", "0");
  vbe->Addins()->Connect(addIn, ide::vbext_cm_Startup);
  EXPECT_FALSE(CodeExplorerWindow->Visible());
}

TEST_F(ToolWindowsTest, RenamesArePassedOnAsARemovalAndAnAddition) {
  vbe->Addins()->Connect(addIn, ide::vbext_cm_AfterStartup);
  explorer->Calls();
  // The module already bears its new name when the event comes, so the removal has to be given the
  // old one, "modOld", to find the entry; the addition needs just the object.
  vbe->Events()->ComponentRenamed(Module(), "modOld");
  vbe->Events()->ProjectRenamed(vbe->VBProjects()->Item(1), "OldProject");
  // The project itself, which two projects of one name do not share.
  EXPECT_EQ(explorer->Calls(),
            (std::vector<std::string>{"VBComponentRemove <object> modOld", "VBComponentAdd <object>",
                                      "VBProjectRemove <object>", "VBProjectAdd <object>"}));
}

TEST_F(ToolWindowsTest, TheTabOrderWindowHearsEventsOnlyWhileVisible) {
  vbe->Addins()->Connect(addIn, ide::vbext_cm_AfterStartup);
  explorer->Calls();
  auto project = vbe->VBProjects()->Item(1);
  vbe->Events()->ComponentSelected(Module());
  vbe->Events()->ControlRenamed(nullptr, "Text1", 2);
  vbe->Events()->ProjectRemoved(project);
  // Nothing was cleared from this record beforehand, so it also shows that connecting makes no
  // call on the hidden window's document.
  EXPECT_EQ(tabOrder->Calls(), std::vector<std::string>{});
  EXPECT_EQ(explorer->Calls(), std::vector<std::string>{"VBProjectRemove <object>"});

  TabOrderWindow->SetVisible(true);
  vbe->Events()->ComponentSelected(Module());
  vbe->Events()->ComponentActivated(Module());
  vbe->Events()->ControlAdded(nullptr);
  vbe->Events()->ControlRenamed(nullptr, "Text1", 2);
  vbe->Events()->ControlRemoved(nullptr);
  vbe->Events()->ProjectRemoved(project);
  // Six events give six calls in the same order. Selecting or activating a component and removing
  // a project refresh the whole list, whereas the control events are passed on one by one with
  // their arguments.
  EXPECT_EQ(tabOrder->Calls(),
            (std::vector<std::string>{"RefreshList 0", "RefreshList 0", "ControlAdded <object>",
                                      "ControlRenamed <object> Text1 2", "ControlRemoved <object>",
                                      "RefreshList 0"}));
  EXPECT_EQ(explorer->Calls(), std::vector<std::string>{"VBProjectRemove <object>"});
}

TEST_F(ToolWindowsTest, EventsBeforeTheTreeIsBuiltAreDropped) {
  explorer->initialized = false;
  vbe->Addins()->Connect(addIn, ide::vbext_cm_AfterStartup);
  // Has to be repeated after connecting, because the Initialize call made there has set the flag
  // to true.
  explorer->initialized = false;  // as though the first build had found no project
  explorer->Calls();
  vbe->Events()->ComponentAdded(Module());
  EXPECT_EQ(explorer->Calls(), std::vector<std::string>{});
}

TEST_F(ToolWindowsTest, ConnectedFromOutsideWhileAnotherTabOrderAddinIsConnected) {
  // Does nothing in any callback: its being connected under the name "TabOrder.Connect" is what
  // keeps the add-in from making its own tab-order window.
  class Idle : public ide::IDTExtensibility {
    void OnConnection(const std::shared_ptr<ide::VBE>&, ide::vbext_ConnectMode,
                      const std::shared_ptr<ide::AddIn>&, ide::Custom&) override {}
    void OnDisconnection(ide::vbext_DisconnectMode, ide::Custom&) override {}
    void OnAddInsUpdate(ide::Custom&) override {}
    void OnStartupComplete(ide::Custom&) override {}
  };
  auto other = vbe->Addins()->Register("TabOrder.Connect", "", [] { return std::make_shared<Idle>(); });
  vbe->Addins()->Connect(other, ide::vbext_cm_AfterStartup);
  vbe->Addins()->Connect(addIn, ide::vbext_cm_External);
  EXPECT_EQ(TabOrderWindow, nullptr);
  explorer->Calls();
  vbe->Events()->ComponentSelected(Module());  // no tab-order window: nothing to refresh
  vbe->Events()->ComponentAdded(Module());
  EXPECT_EQ(explorer->Calls(), std::vector<std::string>{"VBComponentAdd <object>"});
}

TEST_F(ToolWindowsTest, StartupCompleteShowsTheWindowsAsSetAndOffersTheTip) {
  SetOther("View Quillo Window", "-1");
  SetOther("View Code Explorer Window", "0");
  TipsOn();
  // The answer is queued before connecting. It must still be pending after the connection and be
  // used up by StartupComplete, which proves at which of the two moments the tip appears.
  user->Click("cmdOK");
  vbe->Addins()->Connect(addIn, ide::vbext_cm_Startup);
  EXPECT_FALSE(DirectAccessWindow->Visible());
  EXPECT_EQ(user->Pending(), 1u);
  vbe->Addins()->StartupComplete();
  EXPECT_TRUE(DirectAccessWindow->Visible());
  EXPECT_FALSE(CodeExplorerWindow->Visible());
  EXPECT_EQ(user->Pending(), 0u);  // the tip was shown and closed
  EXPECT_FALSE(user->Failure());
}

TEST_F(ToolWindowsTest, AfterStartupEveryUpdateOfTheAddinsShowsThemAgain) {
  SetOther("View Quillo Window", "-1");
  SetOther("View Code Explorer Window", "0");
  TipsOn();
  // One click is for the tip shown while connecting, the other for the tip shown by the update, so
  // the pending count goes from 2 to 1 and then to 0.
  user->Click("cmdOK").Click("cmdOK");
  vbe->Addins()->Connect(addIn, ide::vbext_cm_AfterStartup);
  EXPECT_TRUE(DirectAccessWindow->Visible());
  EXPECT_EQ(user->Pending(), 1u);
  // Hidden again so that only the update can account for the window being visible afterwards.
  DirectAccessWindow->SetVisible(false);
  auto connect = std::dynamic_pointer_cast<Connect>(addIn->Instance());
  ide::Custom custom;
  connect->OnAddInsUpdate(custom);
  EXPECT_TRUE(DirectAccessWindow->Visible());
  EXPECT_EQ(user->Pending(), 0u);
  EXPECT_FALSE(user->Failure());
}

TEST_F(ToolWindowsTest, ConnectedAsTheIdeStartsAnUpdateChangesNothing) {
  TipsOn();
  // No click is queued although the tip is due, so a dialog raised by the update would be recorded
  // as a failure. In this mode the tip waits for StartupComplete, which the test does not call.
  vbe->Addins()->Connect(addIn, ide::vbext_cm_Startup);
  ide::Custom custom;
  std::dynamic_pointer_cast<Connect>(addIn->Instance())->OnAddInsUpdate(custom);
  EXPECT_FALSE(user->Failure());  // no dialog came up
}

}  // namespace
