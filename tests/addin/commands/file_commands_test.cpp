// Tests addin/commands/basCommands.cpp (ImportFile, ExportFile).
// Importing and exporting each component kind of the sample project through the scripted file
// dialogs, and what a cancelled dialog or a failed save leaves behind.
#include <gtest/gtest.h>

#include "addin/commands/basCommands.h"
#include "addin/services/modCodeFolders.h"
#include "platform/vb/faults.h"
#include "tests/addin/commands/commands_fixture.h"

namespace commands_test {
namespace {

using FileCommandsTest = CommandsTest;
using Filters = std::vector<std::pair<std::string, std::string>>;

TEST_F(FileCommandsTest, ImportsEachKindIntoTheActiveProject) {
  ConnectAddIn();
  // A new, empty project is made the active one, since the import goes there. The sample's own
  // components have the same names and stay out of the way.
  auto project = vbe->VBProjects()->Add(ide::vbext_pt_StandardExe);
  vbe->SetActiveVBProject(project);
  const std::vector<std::pair<std::string, ide::vbext_ComponentType>> files = {
      {"modMain.bas", ide::vbext_ct_StdModule},
      {"clsCustomer.cls", ide::vbext_ct_ClassModule},
      {"frmMain.frm", ide::vbext_ct_VBForm}};
  for (const auto& [file, type] : files) {
    // The answer is queued before the command runs, because the dialog is answered from the script
    // as soon as it opens.
    user->ChooseFile(Root("project\\" + file));
    EXPECT_TRUE(basCommands::ImportFile()) << file;
    // The component is looked up by the file's name up to the dot: "modMain.bas" gives "modMain".
    auto component = project->VBComponents()->Item(file.substr(0, file.find('.')));
    EXPECT_EQ(component->Type(), type);
  }
  const auto& question = user->fileDialogs.front();
  EXPECT_FALSE(question.save);
  EXPECT_EQ(question.title, "Import File");
  EXPECT_EQ(question.initialDir, modCodeFolders::LibraryFolder());
  EXPECT_EQ(question.filters, (Filters{{"VB Files (*.bas, *.frm, *.cls)", "*.bas;*.frm;*.cls"},
                                       {"Basic Files (*.bas)", "*.bas"},
                                       {"Form Files (*.frm)", "*.frm"},
                                       {"Class Files (*.cls)", "*.cls"},
                                       {"All Files (*.*)", "*.*"}}));

  // A cancelled dialog must return false and leave the number of components as it was.
  int32_t before = project->VBComponents()->Count();
  user->CancelFile();
  EXPECT_FALSE(basCommands::ImportFile());
  EXPECT_EQ(project->VBComponents()->Count(), before);
}

TEST_F(FileCommandsTest, ExportsEachKindUnderTheChosenName) {
  ConnectAddIn();
  struct Case {
    std::string component, file, description, pattern, extension;
  };
  const std::vector<Case> cases = {
      {"modMain", "modMain.bas", "Basic Files (*.bas)", "*.bas", "bas"},
      {"clsCustomer", "clsCustomer.cls", "Class Files (*.cls)", "*.cls", "cls"},
      {"frmMain", "frmMain.frm", "Form Files (*.frm)", "*.frm", "frm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.component);
    // Emptied on each pass, so that the size check below counts the dialogs of this export alone.
    user->fileDialogs.clear();
    vbe->SelectComponent(Component(c.component));
    user->ChooseFile(Root("out\\" + c.file));
    // The target folder must exist before ExportFile saves into it.
    std::filesystem::create_directories(Linux("out"));
    EXPECT_TRUE(basCommands::ExportFile());
    // The sample's components have not been changed, so the exported file must match the project's
    // own file byte for byte.
    EXPECT_EQ(ReadRaw("out/" + c.file), ReadRaw("project/" + c.file));
    ASSERT_EQ(user->fileDialogs.size(), 1u);
    const auto& q = user->fileDialogs.front();
    EXPECT_TRUE(q.save);
    EXPECT_EQ(q.title, "Export File");
    // The suggested name has no extension; the dialog gets that separately as its default, for
    // example "modMain" and "bas".
    EXPECT_EQ(q.fileName, c.component);
    EXPECT_EQ(q.defaultExt, c.extension);
    EXPECT_EQ(q.initialDir, modCodeFolders::LibraryFolder());
    EXPECT_EQ(q.filters, (Filters{{c.description, c.pattern}, {"All Files (*.*)", "*.*"}}));
  }

  // Nothing selected, or a kind that is not exported: no dialog at all.
  user->fileDialogs.clear();
  // Both refusals come before any dialog. No answer is queued for them, and the list of dialogs
  // must still be empty afterwards.
  vbe->SelectComponent(nullptr);
  EXPECT_FALSE(basCommands::ExportFile());
  vbe->SelectComponent(Sample()->VBComponents()->Add(ide::vbext_ct_UserControl));
  EXPECT_FALSE(basCommands::ExportFile());
  EXPECT_TRUE(user->fileDialogs.empty());

  vbe->SelectComponent(Component("modMain"));
  user->CancelFile();
  EXPECT_FALSE(basCommands::ExportFile());
}

// The old file goes only when the new one is in its place: a failed save leaves it as it was.
TEST_F(FileCommandsTest, ExportOverAnExistingFileKeepsItWhenTheSaveFails) {
  ConnectAddIn();
  WriteRaw("out/modMain.bas", "old text\r\n");
  vbe->SelectComponent(Component("modMain"));
  tests::ErrorLog log;
  // Makes the save itself fail with error 70, after the user has already agreed to replace the
  // file.
  vb::InjectFault("ide.VBComponent.SaveAs", 70);
  // Two answers in the order they are asked for: the file name, then Yes to overwriting.
  user->ChooseFile(Root("out\\modMain.bas")).Answer(ui::vbYes);  // replace it
  EXPECT_FALSE(basCommands::ExportFile());
  EXPECT_EQ(ReadRaw("out/modMain.bas"), "old text\r\n");
  // The failure reaches the log once, as the error number and the name of the procedure.
  EXPECT_EQ(log.entries, std::vector<std::string>{"70 basCommands.ExportFile"});

  // The fault is lifted so that the same export, with the same two answers, now reaches the real
  // save and replaces the old text.
  vb::ClearFaults();
  user->ChooseFile(Root("out\\modMain.bas")).Answer(ui::vbYes);
  EXPECT_TRUE(basCommands::ExportFile());
  EXPECT_EQ(ReadRaw("out/modMain.bas"), ReadRaw("project/modMain.bas"));
}

}  // namespace
}  // namespace commands_test
