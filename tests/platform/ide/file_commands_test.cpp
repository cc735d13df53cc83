/*
 * Runs the IDE's menu commands by their numbers and checks what happens to the project, its files
 * and the state of the menus. Answers to the dialogs are queued on a scripted user before a
 * command runs, and the command takes them in the order it asks; an empty queue afterwards shows
 * that it asked no less than expected. Files go to a temporary folder. Commands on a component act
 * on the one selected in the project window, so a test selects it first.
 */
#include "platform/ide/file_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ide/fixture.h"
#include "platform/ide/ide.h"
#include "platform/ui/scripted_user.h"
#include "platform/vb/error.h"
#include "tests/support/support.h"

namespace ide {
namespace {

// The IDE's file commands as the person runs them, answering through a scripted User.
struct IdeCommands : ::testing::Test {
  // The user is installed before the IDE is made, so that questions go to the script from the
  // start. It already exists at this point, because the members' own initialisers run before this
  // body.
  IdeCommands() {
    ui::SetUser(user);
    vbe = MakeVBE(
        {{vbext_ct_StdModule, "modMain", "Sub Go()\r\nEnd Sub"}, {vbext_ct_ClassModule, "clsItem", ""}});
    project = vbe->ActiveVBProject();
  }
  // The user is set for the whole process, not for this fixture, so it is taken out again here;
  // otherwise the next test would find this one's script.
  ~IdeCommands() override { ui::SetUser(nullptr); }
  // Goes through the control on the command bars and not straight to the command, so the id has to
  // belong to a control that exists: the result of the search is used unchecked.
  void Run(int32_t id) { vbe->CommandBars()->FindControl({.id = id})->Execute(); }
  bool Enabled(int32_t id) { return vbe->CommandBars()->FindControl({.id = id})->Enabled(); }
  bool Exists(const std::string& name) { return std::filesystem::exists(folder.Linux(name)); }

  tests::TempFolder folder;
  std::shared_ptr<ui::ScriptedUser> user = std::make_shared<ui::ScriptedUser>();
  std::shared_ptr<VBE> vbe;
  std::shared_ptr<VBProject> project;
};

TEST_F(IdeCommands, SaveProjectAsksForEveryNewFileThenTheProject) {
  // The order of the answers matters: the components' files are asked for in project order, and
  // the project file comes last, once the names it has to list are known.
  user->ChooseFile(folder.Root("modMain.bas"))
      .ChooseFile(folder.Root("Item.cls"))
      .ChooseFile(folder.Root("Main.vbp"));
  Run(3005);
  EXPECT_EQ(user->Pending(), 0u);
  EXPECT_EQ(project->FileName(), folder.Root("Main.vbp"));
  EXPECT_TRUE(Exists("Item.cls"));
  // The project file pairs the component's name with the file chosen for it, and the two may
  // differ: clsItem is kept in Item.cls.
  EXPECT_NE(folder.ReadRaw("Main.vbp").find("Class=clsItem; Item.cls\r\n"), std::string::npos);
  // Saved once, a project saves in place without asking; Save As asks again.
  project->VBComponents()->Item("modMain")->CodeModule()->InsertLines(1, "'changed");
  Run(3005);
  EXPECT_EQ(folder.ReadRaw("modMain.bas").find("Attribute VB_Name = \"modMain\"\r\n'changed"), 0u);
  user->CancelFile();
  Run(3006);
  EXPECT_EQ(project->FileName(), folder.Root("Main.vbp"));
}

// The Save As caption follows the component: it shows the name while there is no file, then the
// file's name. A cancelled first save leaves the component without a file.
TEST_F(IdeCommands, SaveAndSaveAsOfTheSelectedComponent) {
  auto item = project->VBComponents()->Item("clsItem");
  vbe->SelectComponent(item);
  EXPECT_EQ(vbe->CommandBars()->FindControl({.id = 3092})->Caption(), "Save clsItem &As...");
  user->CancelFile();
  Run(3091);
  EXPECT_EQ(item->FileNames(1), "");
  user->ChooseFile(folder.Root("Item"));  // the dialog adds the extension
  Run(3091);
  EXPECT_EQ(item->FileNames(1), folder.Root("Item.cls"));
  EXPECT_EQ(vbe->CommandBars()->FindControl({.id = 3092})->Caption(), "Save Item.cls &As...");
  user->ChooseFile(folder.Root("Other.cls"));
  Run(3092);
  EXPECT_TRUE(Exists("Other.cls"));
  // Save As moves the component over to the new file, so a later plain save would write Other.cls.
  EXPECT_EQ(item->FileNames(1), folder.Root("Other.cls"));
}

// Takes the question's three answers in turn. The inserted lines matter, because they give each
// component a change to ask about.
TEST_F(IdeCommands, RemoveAsksWhetherToSaveAndLeavesTheFile) {
  auto item = project->VBComponents()->Item("clsItem");
  item->CodeModule()->InsertLines(1, "Public Name As String");
  vbe->SelectComponent(item);
  user->Answer(ui::vbCancel);
  Run(3094);
  // Cancel calls off the removal itself, not just the saving, so both components are still there.
  EXPECT_EQ(project->VBComponents()->Count(), 2);
  EXPECT_NE(user->Transcript().front().find("Save changes to clsItem?"), std::string::npos)
      << user->Transcript().front();
  // Yes saves first, asking for a file when it has none.
  user->Answer(ui::vbYes).ChooseFile(folder.Root("Item.cls"));
  Run(3094);
  EXPECT_EQ(project->VBComponents()->Count(), 1);
  EXPECT_TRUE(Exists("Item.cls"));
  // No removes without saving.
  auto main = project->VBComponents()->Item("modMain");
  main->CodeModule()->InsertLines(1, "'changed");
  // clsItem was the selected component and is gone, so the next one has to be selected before the
  // command can act on it.
  vbe->SelectComponent(main);
  user->Answer(ui::vbNo);
  Run(3094);
  EXPECT_EQ(project->VBComponents()->Count(), 0);
  EXPECT_FALSE(Exists("modMain.bas"));
  EXPECT_EQ(user->Pending(), 0u);
}

TEST_F(IdeCommands, RemoveProjectClosesItAfterTheQuestion) {
  Run(3004);  // nothing changed: no question
  EXPECT_EQ(vbe->VBProjects()->Count(), 0);
  // The old pointer belongs to the project just closed, so the member is given the new one for the
  // checks below.
  project = vbe->VBProjects()->Add(vbext_pt_StandardExe);
  // Adding a module counts as a change, which makes the command ask this time.
  project->VBComponents()->Add(vbext_ct_StdModule);
  user->Answer(ui::vbCancel);
  Run(3004);
  EXPECT_EQ(vbe->VBProjects()->Count(), 1);
  // Yes on a project without files leads to the same questions as a save: first the new module's
  // file, then the project's.
  user->Answer(ui::vbYes).ChooseFile(folder.Root("Module1.bas")).ChooseFile(folder.Root("Main.vbp"));
  Run(3004);
  EXPECT_EQ(vbe->VBProjects()->Count(), 0);
  EXPECT_TRUE(Exists("Main.vbp"));
}

// Print... and the project's Properties open dialogs not drawn here: each is kept by its caption and
// told to the observer.
TEST_F(IdeCommands, PrintAndProjectPropertiesAreAskedForByCaption) {
  std::vector<std::string> told;
  vbe->OnDialogAsked([&](const std::string& caption) { told.push_back(caption); });
  // With no component selected yet, the caption names the project alone.
  Run(3007);
  vbe->SelectComponent(project->VBComponents()->Item("clsItem"));
  Run(3007);
  // Showing a code pane makes its module the current one, in place of clsItem selected before.
  project->VBComponents()->Item("modMain")->CodeModule()->CodePane()->Show();
  Run(3007);
  Run(2578);
  const std::vector<std::string> asked = {"Print - Project1", "Print - Project1, current module clsItem",
                                          "Print - Project1, current module modMain",
                                          "Project1 - Project Properties"};
  EXPECT_EQ(vbe->DialogsAsked(), asked);
  EXPECT_EQ(told, asked);
}

TEST_F(IdeCommands, RunModeDisablesTheCommandsThatChangeProjects) {
  // This is the first item of the File menu, kept in a variable so that the same control can be
  // asked before, during and after the run.
  auto file = vbe->CommandBars()->Item("File")->Controls()->Item(1);
  EXPECT_TRUE(file->Enabled());
  EXPECT_FALSE(Enabled(3053));  // End
  vbe->SetRunning(true);
  EXPECT_FALSE(file->Enabled());
  EXPECT_FALSE(Enabled(3038));
  EXPECT_TRUE(Enabled(3053));
  vbe->SetRunning(false);
  EXPECT_TRUE(file->Enabled());
}

TEST_F(IdeCommands, TheAddItemsFollowWhatTheProjectCanHold) {
  // The submenu is fetched once, and its items are asked again after each change, so their state
  // has to follow the project without the menu being built anew.
  auto add = vbe->CommandBars()->Item("Project Window")->Controls()->Item("Add")->Controls();
  auto state = [&] {
    return std::make_pair(add->Item("MDI Form")->Enabled(), add->Item("User Document")->Enabled());
  };
  EXPECT_EQ(state(), std::make_pair(true, false));  // a Standard EXE holds no user document
  project->VBComponents()->Add(vbext_ct_VBMDIForm);
  // The project now has its one MDI form, so a second can't be added. Changing the type below
  // opens User Document but leaves this item off, since that form is still there.
  EXPECT_EQ(state(), std::make_pair(false, false));
  project->SetType(vbext_pt_ActiveXExe);
  EXPECT_EQ(state(), std::make_pair(false, true));
}

// A host's document has code but no designer and no file, and saving the project neither gives it
// a file nor lists it. It can come in with the project, as here, but Add refuses to make one.
TEST(HostDocuments, CodeOnlyWithoutAFileAndNeverInTheProjectFile) {
  tests::TempFolder folder;
  auto vbe = MakeVBE(
      {{vbext_ct_Document, "Form_Orders", "Option Compare Database\r\nPrivate Sub Form_Load()\r\nEnd Sub"},
       {vbext_ct_StdModule, "modMain", ""}});
  auto project = vbe->ActiveVBProject();
  auto document = project->VBComponents()->Item("Form_Orders");
  EXPECT_EQ(document->Type(), vbext_ct_Document);
  EXPECT_EQ(document->CodeModule()->CountOfLines(), 3);
  EXPECT_EQ(document->Designer(), nullptr);
  EXPECT_EQ(document->FileNames(1), "");
  project->SaveAs(folder.Root("Host.vbp"));
  EXPECT_EQ(document->FileNames(1), "");
  EXPECT_EQ(folder.ReadRaw("Host.vbp").find("Form_Orders"), std::string::npos);
  // TryCall returns a pair, and its second part is the error that the call raised.
  EXPECT_EQ(vb::TryCall([&] { project->VBComponents()->Add(vbext_ct_Document); }).second.Number(),
            vb::errInvalidCall);
  // The Project window can't save or remove it.
  vbe->SelectComponent(document);
  EXPECT_FALSE(vbe->CommandBars()->FindControl({.id = 3094})->Enabled());
}

}  // namespace
}  // namespace ide
