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

namespace cli {
namespace {

// A small tool-window document: a tree, a list view with a pop-up menu on the right button, and a
// list whose entries are dragged into place.
class docTest : public ui::UserDocument, public ide::ToolDocument {
 public:
  std::vector<std::string> log;
  std::shared_ptr<ui::TreeView> tvItems = Add<ui::TreeView>("tvItems");
  std::shared_ptr<ui::ListView> lvRows = Add<ui::ListView>("lvRows");
  std::shared_ptr<ui::ListBox> lstOrder = Add<ui::ListBox>("lstOrder");
  std::shared_ptr<ui::Menu> mnuRows = Add<ui::Menu>("mnuRows");
  std::shared_ptr<ui::Menu> mnuRename = Add<ui::Menu>("mnuRename", mnuRows.get());

  docTest() : ui::UserDocument("docTest") {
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
    mnuRename->Click.Connect([this] { log.push_back("mnuRename_Click " + lvRows->SelectedItem()->Key()); });
    lstOrder->MouseMove.Connect([this](int16_t button, int16_t, float, float) {
      if (button == ui::vbLeftButton) lstOrder->Drag();
    });
    lstOrder->DragDrop.Connect([this](ui::Control&, float, float y) {
      int32_t old = lstOrder->ListIndex();
      std::string text = lstOrder->Text();
      int32_t target =
          std::min(static_cast<int32_t>(y) / static_cast<int32_t>(TextHeight(text)), lstOrder->ListCount());
      lstOrder->AddItem(text, target);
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
  for (const char* line :
       {"window \"Test Window\"", "set tvItems p", "keys {RIGHT}{RIGHT}", "set lvRows r2", "rclick lvRows r2",
        "press \"Rename\"", "drag lstOrder 0 -390 C", "print dialog", "window", "press tvItems"})
    source.AddLine(line, "test");
  std::ostringstream out, err;
  {
    Session session(source, out, err);
    std::shared_ptr<ide::ToolDocument> document;
    auto window = session.Ide()->Windows()->CreateToolWindow(session.Ide()->Addins()->Item(1), "Test.docTest",
                                                             "Test Window", "TestKey", document);
    window->SetVisible(true);
    EXPECT_FALSE(session.RunAll());
    EXPECT_EQ(static_cast<docTest&>(*document).log,
              (std::vector<std::string>{"NodeClick p", "NodeClick p..Module1", "mnuRename_Click r2"}));
  }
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
    session.Ide()->VBProjects()->Add(ide::vbext_pt_StandardExe);
    EXPECT_TRUE(session.RunAll()) << err.str();
  }
  EXPECT_NE(out.str().find("[ide] dialog Print - Project1\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("[ide] dialog Project1 - Project Properties\n"), std::string::npos) << out.str();
  ui::ResetUi();
  win::Reset();
}

}  // namespace
}  // namespace cli
