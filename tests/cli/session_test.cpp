// Tests cli/session.cpp: a tool window and the IDE's undrawn dialogs driven through a session, and
// quillo shell run in the test's own process: its greeting, its help, how it ends and how it leaves.
#include "cli/session.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/ide/addins.h"
#include "platform/ide/vbe.h"
#include "platform/ide/windows.h"
#include "platform/ui/listbox.h"
#include "platform/ui/listview.h"
#include "platform/ui/menu.h"
#include "platform/ui/treeview.h"
#include "platform/win/reset.h"
#include "tests/cli/run_fixture.h"

namespace cli {
namespace {

// A small tool-window document: a tree, a list view with a pop-up menu on the right button, and a
// list whose entries are dragged into place.
class docTest : public ui::UserDocument, public ide::ToolDocument {
 public:
  // Holds the events in the order they arrive. The test compares the whole list, so an extra or
  // repeated event fails it just as a missing one does.
  std::vector<std::string> log;
  std::shared_ptr<ui::TreeView> tvItems = Add<ui::TreeView>("tvItems");
  std::shared_ptr<ui::ListView> lvRows = Add<ui::ListView>("lvRows");
  std::shared_ptr<ui::ListBox> lstOrder = Add<ui::ListBox>("lstOrder");
  std::shared_ptr<ui::Menu> mnuRows = Add<ui::Menu>("mnuRows");
  std::shared_ptr<ui::Menu> mnuRename = Add<ui::Menu>("mnuRename", mnuRows.get());

  docTest() : ui::UserDocument("docTest") {
    // The controls are filled when Initialize fires, not while the constructor runs, so a document
    // that has only been constructed still has an empty tree and empty lists.
    Initialize.Connect([this] {
      auto& nodes = tvItems->Nodes();
      nodes.Add({}, ui::tvwLast, "p", "Project")->SetBold(true);
      nodes.Add("p", ui::tvwChild, "p..Module1", "Module1");
      lvRows->ListItems().Add(0, "r1", "First");
      lvRows->ListItems().Add(0, "r2", "Second");
      for (const char* entry : {"A", "B", "C"}) lstOrder->AddItem(entry);
    });
    tvItems->NodeClick.Connect(
        [this](std::shared_ptr<ui::Node> n) { log.push_back("NodeClick " + n->Key()); });
    lvRows->MouseUp.Connect([this](int16_t button, int16_t, float x, float y) {
      if (button == ui::vbRightButton && lvRows->HitTest(x, y)) PopupMenu(*mnuRows);
    });
    // Needs a selected row: the script sets lvRows to r2 before it opens the menu, and that key
    // ends the logged line.
    mnuRename->Click.Connect([this] { log.push_back("mnuRename_Click " + lvRows->SelectedItem()->Key()); });
    lstOrder->MouseMove.Connect([this](int16_t button, int16_t, float, float) {
      if (button == ui::vbLeftButton) lstOrder->Drag();
    });
    // The drop row is the number of whole text heights in y, capped at ListCount so that a drop
    // below the last entry appends. If a line were 200 high, y = 450 would give row 2, and y = 900
    // in a list of three would give 3, not 4.
    lstOrder->DragDrop.Connect([this](ui::Control&, float, float y) {
      int32_t old = lstOrder->ListIndex();
      std::string text = lstOrder->Text();
      int32_t target =
          std::min(static_cast<int32_t>(y) / static_cast<int32_t>(TextHeight(text)), lstOrder->ListCount());
      lstOrder->AddItem(text, target);
      // The copy goes in before the old entry comes out, so an insertion above the old entry has
      // pushed it down by one. C at 2 dropped on 0 gives C, A, B, C and entry 3 goes; A at 0
      // dropped on 2 gives A, B, A, C and entry 0 goes, leaving B, A, C.
      lstOrder->RemoveItem(old <= target ? old : old + 1);
    });
  }

 protected:
  void Design() override {
    tvItems->Move(0, 0, 2000, 1500);
    lvRows->Move(0, 1500, 2000, 1500);
    lvRows->SetView(ui::lvwReport);
    lvRows->SetHideColumnHeaders(true);
    lstOrder->Move(2000, 0, 1000, 1500);
    mnuRows->SetVisible(false);
    mnuRename->SetCaption("&Rename");
  }
};

TEST(SessionTest, AToolWindowIsDrivenAndPrinted) {
  ide::RegisterDocumentClass("Test.docTest", [] { return std::make_shared<docTest>(); });
  ListSource source;
  // Setting the tree to p logs its NodeClick. The first {RIGHT} expands the node and logs nothing;
  // the second moves to the child and logs p..Module1. The closing press fails, which is why
  // RunAll returns false below although the earlier steps took effect.
  for (const char* line :
       {"window \"Test Window\"", "set tvItems p", "keys {RIGHT}{RIGHT}", "set lvRows r2", "rclick lvRows r2",
        "press \"Rename\"", "drag lstOrder 0 -390 C", "print dialog", "window", "press tvItems"})
    source.AddLine(line, "test");
  std::ostringstream out, err;
  {
    // The block destroys the window, the document and then the session before the shared state
    // they were made from is reset below.
    Session session(source, out, err);
    std::shared_ptr<ide::ToolDocument> document;
    auto window = session.Ide()->Windows()->CreateToolWindow(session.Ide()->Addins()->Item(1), "Test.docTest",
                                                             "Test Window", "TestKey", document);
    window->SetVisible(true);
    EXPECT_FALSE(session.RunAll());
    EXPECT_EQ(static_cast<docTest&>(*document).log,
              (std::vector<std::string>{"NodeClick p", "NodeClick p..Module1", "mnuRename_Click r2"}));
  }
  // Indentation is part of the check: the child must follow its parent directly, two spaces
  // deeper.
  EXPECT_NE(out.str().find("    TreeView tvItems = \"Module1\"\n"
                           "        \"Project\" key=\"p\" bold expanded\n"
                           "          \"Module1\" selected\n"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("        [r2] \"Second\" selected current\n"), std::string::npos) << out.str();
  // Each step is said, as a dialog's are.
  EXPECT_NE(out.str().find("  window \"Test Window\": set tvItems \"p\"\n  window \"Test Window\": keys"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("ListBox lstOrder = \"\" of [C, A, B]"), std::string::npos) << out.str();
  // After `window` alone the last press has nowhere to act.
  EXPECT_NE(err.str().find("test: press tvItems: 'press' acts in an open dialog"), std::string::npos)
      << err.str();
  // Registered classes and the UI and Windows state outlive the session, so they are cleared for
  // whatever test runs next in this process.
  ide::ResetDocumentClasses();
  ui::ResetUi();
  win::Reset();
}

// The IDE's dialogs that are not drawn (Print..., the project's Properties) are shown by their captions.
TEST(SessionTest, TheIdesUndrawnDialogsAreShownByCaption) {
  ListSource source;
  for (const char* line : {"click File \"&Print...\"", "click Project \"Project1 Propert&ies...\""})
    source.AddLine(line, "test");
  std::ostringstream out, err;
  {
    Session session(source, out, err);
    // The new project gets the name Project1 without being told; the second menu line and both
    // expected captions depend on it.
    session.Ide()->VBProjects()->Add(ide::vbext_pt_StandardExe);
    EXPECT_TRUE(session.RunAll()) << err.str();
  }
  EXPECT_NE(out.str().find("[ide] dialog Print - Project1\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("[ide] dialog Project1 - Project Properties\n"), std::string::npos) << out.str();
  ui::ResetUi();
  win::Reset();
}

TEST_F(RunTest, TheShellGreetsHelpsListsAndConfirms) {
  options_.command = "shell";
  options_.projects = {CopySample(dir_ / "shell").string()};
  // No exit is typed: the shell ends when this input does. A tick without a number moves the clock
  // by 500 ms.
  input_ = "help\nprint projects\ntick\nclick Quillo Hel&p &Contents...\nsave\ndisconnect\nconnect\n";
  Go();
  for (const char* shown : {"shell: type help for the commands", "click [BAR] CAPTION...", "  modMain  ",
                            "500 ms later", "[help] Contents of ", "clicked Quillo Hel&p &Contents...",
                            "saved Sample", "disconnected the add-in", "connected the add-in"})
    EXPECT_TRUE(Says(out_, shown)) << shown << "\n" << out_.str();
}

TEST_F(RunTest, AShellSessionEndsWithTheStatusOfItsLastCommand) {
  options_.command = "shell";
  // The same two commands in both orders, one misspelt: an error followed by a good command ends
  // in kOk, a good command followed by the error in kCommandFailed.
  struct Case {
    const char* typed;
    int code;
  } cases[] = {{"prnt projects\nprint projects\n", kOk}, {"print projects\nprnt projects\n", kCommandFailed}};
  for (const Case& c : cases) {
    EXPECT_EQ(Go(c.typed), c.code) << c.typed << err_.str();
    EXPECT_TRUE(out_.str().ends_with("quillo> \n")) << out_.str();  // Ctrl-D ends the prompt's line
  }
}

TEST_F(RunTest, LeavingTheShellWithChangesNotSavedNamesTheFilesAndAsks) {
  options_.command = "shell";
  const fs::path vbp = CopySample(dir_ / "leave");
  const std::string module = Bytes(vbp.parent_path() / "modMain.bas");
  const std::string edit = "code modMain\ncaret 3 1\nkeys x\n";
  struct Case {
    std::string typed;
    int code;
    bool saved;
    const char* says;
  } cases[] = {
      {edit + "exit\nanswer Yes\n", kOk, false, "Leave without saving these changes?"},
      {edit + "answer Yes\nquit\n", kOk, false, "changes not saved:"},  // answered ahead
      // No stays; once saved, leaving asks nothing.
      {edit + "exit\nanswer No\nsave\nexit\n", kOk, true, "-> No"},
      // The input ends with nobody to answer: the session ends, and fails.
      {edit, kCommandFailed, false, "end of input: exit: the script has no answer for message box"},
  };
  for (const auto& c : cases) {
    // The third case saves its edit, so each case starts from a fresh copy. Without that, the
    // fourth would find the module already changed and seem to have saved it.
    fs::remove_all(vbp.parent_path());
    CopySample(vbp.parent_path());
    options_.projects = {vbp.string()};
    EXPECT_EQ(Go(c.typed), c.code) << c.typed << err_.str();
    EXPECT_TRUE(Says(out_, "changes not saved:\n  " + (vbp.parent_path() / "modMain.bas").string() + "\n"))
        << out_.str();
    EXPECT_FALSE(Says(out_, "Sample.vbp\n")) << out_.str();
    // The question and the answer are printed to the output, the failure at the end of input to
    // the error stream, so either may hold the text.
    EXPECT_TRUE(Says(out_, c.says) || Says(err_, c.says)) << c.says << "\n" << out_.str() << err_.str();
    EXPECT_EQ(Bytes(vbp.parent_path() / "modMain.bas") != module, c.saved) << c.typed;
    // One listing per session, even where exit is typed twice: the second exit follows a save and
    // has nothing left to list.
    EXPECT_EQ(Occurrences(out_.str(), "changes not saved:"), 1u) << out_.str();
  }
}

}  // namespace
}  // namespace cli
