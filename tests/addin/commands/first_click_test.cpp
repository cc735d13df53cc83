// Tests addin/model/model_upkeep.cpp, with the commands that reach it.
// Commands clicked right after the add-in connected, before the IDE watcher's first tick has read the
// project (model_upkeep.cpp's ProjectModelFollow and ProjectModelSync, through every road into a
// command): they report nothing and show and write what they show and write after a tick.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "addin/model/project_model.h"
#include "addin/services/tool_windows.h"
#include "addin/toolwindows/docCodeExplorer.h"
#include "addin/toolwindows/docDirectAccess.h"
#include "platform/ide/bars_view.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/command_bar.h"
#include "platform/ide/command_bar_control.h"
#include "platform/ide/command_bars.h"
#include "platform/ide/window.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/form.h"
#include "tests/support/sample_addin.h"

namespace {

// The tab-order window's document, which start-up must make before it hears the IDE's events.
class TabOrderStandIn : public ide::ToolDocument {};

class FirstClickTest;

// A road into a command: where the caret stands, what the person does, and how they leave the
// dialogs it opens.
struct Road {
  std::string name;
  std::string component;
  std::string caretLine;  // the caret goes to the start of the first line holding this text
  std::function<void(FirstClickTest&)> go;
  std::function<void(tests::WatchingUser&)> answers;
};

// Every control of a dialog with its value, its whole list and its rows.
std::string Whole(const ui::Form& dialog) {
  std::string out = dialog.Name() + "\n";
  for (const auto& control : dialog.Controls()) {
    out += "  " + control->Name() + " = " + control->ValueText();
    for (const auto& choice : control->Choices()) out += " | " + choice;
    for (const auto& row : control->ShownRows()) out += "\n    " + row;
    out += "\n";
  }
  return out;
}

class FirstClickTest : public tests::SampleAddInTest {
 public:
  void Click(const std::vector<std::string>& path) {
    std::vector<std::string> full = {"Quillo"};
    full.insert(full.end(), path.begin(), path.end());
    ide::Click(*vbe->CommandBars(), full);
  }
  void ExplorerAddProcedure(const std::string& module) {
    CodeExplorerWindow->SetVisible(true);
    auto explorer = std::dynamic_pointer_cast<docCodeExplorer>(CodeExplorerDoc);
    ASSERT_NE(explorer, nullptr);
    const std::string key = "Sample.." + module;
    explorer->tvProject->Nodes().Item(key)->EnsureVisible();
    explorer->tvProject->UserSet(key);
    explorer->tvProject->UserRightClick(key);
    vbe->CommandBars()
        ->Item("CodeExplorerPopUp")
        ->Controls()
        ->Item("A&dd")
        ->Controls()
        ->Item("Pr&ocedure...")
        ->Execute();
  }
  // What a search in the Shortcuts and Search window finds.
  std::string Search(const std::string& words) {
    DirectAccessWindow->SetVisible(true);
    auto window = std::dynamic_pointer_cast<docDirectAccess>(DirectAccessDoc);
    if (!window) return "no window";
    window->cboSearchData->SetText(words);
    window->cmdSearch_Click();
    std::string found;
    for (const auto& row : window->lstSearchResult->Choices()) found += row + "\n";
    return found;
  }

  std::string found;

 protected:
  void AddinFiles() override { tests::CopyShippedAddin(Linux("addin"), {"quillo", "qlotp.ini"}); }
  void SetUp() override {
    tests::SampleAddInTest::SetUp();
    ide::RegisterDocumentClass("Quillo.docTabOrder", [] { return std::make_shared<TabOrderStandIn>(); });
  }
  void TearDown() override {
    tests::SampleAddInTest::TearDown();
    ide::ResetDocumentClasses();
  }

  // The road taken on a freshly opened sample with the add-in just connected, after the watcher's
  // first tick or before it: every dialog as it was shown, what the road found, the module after.
  std::string Take(const Road& road, bool tickFirst, std::vector<std::string>& reports) {
    for (ui::Form* form : ui::Forms())
      if (form->Name() != "frmTimer") ui::Unload(*form);
    if (addIn->Connect()) vbe->Addins()->Disconnect(addIn);
    while (vbe->VBProjects()->Count() > 0) vbe->VBProjects()->Remove(vbe->VBProjects()->Item(1));
    vbe->VBProjects()->AddFromFile(Root("project\\Sample.vbp"));
    Connected();
    auto code = Component(road.component)->CodeModule();
    int32_t line = 1, column = 1, endLine = -1, endColumn = -1;
    EXPECT_TRUE(code->Find(road.caretLine, line, column, endLine, endColumn)) << road.caretLine;
    code->CodePane()->Show();
    code->CodePane()->SetSelection(line, 1, line, 1);
    // The watcher follows the caret; without its tick nothing has read the project yet.
    if (tickFirst)
      ui::EventLoop::Advance(500);
    else
      EXPECT_EQ(CurrentProjectFile, "");

    user = std::make_shared<tests::WatchingUser>();
    ui::SetUser(user);
    std::string seen;
    user->watch = [&](ui::Form& dialog) { seen += Whole(dialog); };
    if (road.answers) road.answers(*user);

    const std::string original = code->Lines(1, code->CountOfLines());
    tests::ErrorLog log;
    found.clear();
    road.go(*this);
    reports = log.entries;
    EXPECT_EQ(user->Pending(), 0u) << "the road did not open the dialogs it was to answer";
    EXPECT_FALSE(user->Failure()) << user->Failure()->Description();
    const std::string text = code->Lines(1, code->CountOfLines());
    return seen + "found:\n" + found + "code:\n" + (text == original ? "(unchanged)" : text);
  }
};

auto Cancel = [](tests::WatchingUser& u) { u.Click("cmdCancel"); };

TEST_F(FirstClickTest, EveryRoadIntoACommandSeesTheModelAsAfterTheWatchersFirstTick) {
  using Path = std::vector<std::string>;
  auto click = [](Path path) { return [path](FirstClickTest& t) { t.Click(path); }; };
  const std::vector<Road> roads = {
      {"Procedure Builder", "modMain", "    End Select", click({"&Quillo", "Add P&rocedure..."}), Cancel},
      {"Property Builder", "clsCustomer", "Public Property Get Created",
       click({"&Quillo", "&Property", "&Add Property..."}), Cancel},
      {"Variable Builder", "modMain", "    End Select", click({"&Quillo", "&Variable", "&Add Variable..."}),
       Cancel},
      {"Constant Builder", "modMain", "    End Select", click({"&Quillo", "&Constant", "&Add Constant..."}),
       Cancel},
      {"Line of Code Builder", "modMain", "    End Select", click({"&Quillo", "Insert &Line Of Code..."}),
       Cancel},
      {"Class Builder", "modMain", "    End Select", click({"&Quillo", "Add Cl&ass..."}), Cancel},
      {"Fragment Builder", "modMain", "    End Select", click({"&Quillo", "Insert Fragme&nt..."}), Cancel},
      {"If Then", "modMain", "    End Select", click({"&Quillo", "&If", "&Then"}), {}},
      {"For Next", "modMain", "    End Select", click({"&Quillo", "&For/While", "&Next"}), {}},
      {"Add Error Handling",
       "modMain",
       "    End Select",
       click({"&Quillo", "&Error", "&Add Error Handling"}),
       {}},
      {"Select From Enum", "modMain", "    End Select", click({"&Quillo", "&Select", "&From Enum..."}),
       Cancel},
      {"Insert Variable", "modMain", "    End Select", click({"&Quillo", "Insert Varia&ble..."}), Cancel},
      {"Dim String", "modMain", "    End Select", click({"&Quillo", "&Variable", "&String..."}), Cancel},
      {"Code Explorer Add > Procedure", "modMain", "    End Select",
       [](FirstClickTest& t) { t.ExplorerAddProcedure("modMain"); }, Cancel},
      {"Shortcuts and Search",
       "modMain",
       "    End Select",
       [](FirstClickTest& t) { t.found = t.Search("order"); },
       {}},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    std::vector<std::string> before_reports, after_reports;
    const std::string before = Take(road, false, before_reports);
    const std::string after = Take(road, true, after_reports);
    EXPECT_EQ(before_reports, std::vector<std::string>{});
    EXPECT_EQ(after_reports, std::vector<std::string>{});
    EXPECT_EQ(before, after);
  }
}

}  // namespace
