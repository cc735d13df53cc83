// The Code Explorer's tree: the full build, its keys and texts, the updates on project and component
// events, and a module's procedures filled in when it opens.
#include <gtest/gtest.h>

#include "platform/ide/code_module.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ui/screen.h"
#include "platform/vb/faults.h"
#include "tests/addin/toolwindows/code_explorer_fixture.h"

namespace {

using ide::vbext_ct_ClassModule;
using ide::vbext_ct_Document;
using ide::vbext_ct_StdModule;
using ide::vbext_ct_VBForm;

class CodeExplorerTreeTest : public tests::CodeExplorerTest {};

TEST_F(CodeExplorerTreeTest, TheFullBuildShowsFoldersInOrderOfFirstUseAndModulesSorted) {
  Built({{vbext_ct_VBForm, "frmMain", ""},
         {vbext_ct_StdModule, "modB", "Option Explicit\r\nSub B()\r\nEnd Sub"},
         {vbext_ct_StdModule, "modBroken", "Sub X()\r\nEnd Sub"},
         {vbext_ct_StdModule, "modA", "Sub A()\r\nEnd Sub"},
         {vbext_ct_StdModule, "Modules", "Sub M()\r\nEnd Sub"},
         {vbext_ct_ClassModule, "clsEmpty", ""}},
        {}, {.failingCodeModules = {"modBroken"}});

  EXPECT_EQ(Rows(), (std::vector<std::string>{
                        R"("Project1" bold expanded)",
                        R"(  "Forms" key="Project1..<Forms>" collapsed)",
                        R"(  "Modules" key="Project1..<Modules>" collapsed)",
                        R"(  "Class Modules" key="Project1..<Class Modules>" collapsed)",
                    }));
  EXPECT_EQ(Node("Project1")->Tag(), "Project");
  EXPECT_EQ(Node("Project1..<Class Modules>")->Tag(), "Folder");
  // A module named like a folder keeps its own node; the one whose code cannot be reached is left out.
  EXPECT_EQ(Children("Project1..<Modules>"), (std::vector<std::string>{"modA", "modB", "Modules"}));
  EXPECT_EQ(Node("Project1..Modules")->Tag(), "CodeModule");
  EXPECT_EQ(vb::CStr(Node("Project1..Modules")->Image()), "Modules");
  EXPECT_EQ(vb::CStr(Node("Project1..frmMain")->Image()), "Forms");
  EXPECT_EQ(vb::CStr(Node("Project1..<Forms>")->ExpandedImage()), "FolderOpen");
  // Modules with code show a placeholder so that they can be opened; an empty one has none.
  EXPECT_EQ(Children("Project1..modA"), (std::vector<std::string>{"(Declaration)"}));
  EXPECT_EQ(Node("Project1..modA")->Child()->Key(), "Project1..modA.(Declaration)");
  EXPECT_EQ(Node("Project1..modA")->Child()->Tag(), "");
  EXPECT_EQ(Node("Project1..clsEmpty")->Children(), 0);

  // The watcher's timer has its interval back and the pointer is the arrow. The window was built
  // hidden: the caret following starts only when it shows.
  EXPECT_TRUE(explorer->Initialized());
  EXPECT_EQ(watch->Timer1->Interval(), 500);
  EXPECT_EQ(ui::Screen::MousePointer(), ui::vbArrow);
  EXPECT_EQ(explorer->Timer1->Interval(), 0);
  Show();
  EXPECT_EQ(explorer->Timer1->Interval(), 100);
}

TEST_F(CodeExplorerTreeTest, NoProjectBuildsNothing) {
  Open({{vbext_ct_StdModule, "modA", "Sub A()\r\nEnd Sub"}});
  vbe->VBProjects()->Remove(vbe->VBProjects()->Item(1));
  explorer->Initialize(true);
  EXPECT_FALSE(explorer->Initialized());
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(explorer->Timer1->Interval(), 0);
}

TEST_F(CodeExplorerTreeTest, AForcedBuildWithTheSameProjectsKeepsTheTree) {
  Built({{vbext_ct_StdModule, "modA", "Sub A()\r\nEnd Sub"}});
  Node("Project1..modA")->SetExpanded(true);
  ASSERT_EQ(Children("Project1..modA"), (std::vector<std::string>{"A"}));

  explorer->Initialize(true);
  explorer->Initialize(false);
  EXPECT_TRUE(Node("Project1..modA")->Expanded());
  EXPECT_EQ(Children("Project1..modA"), (std::vector<std::string>{"A"}));

  // Another project open: the tree is built again, every module closed with its placeholder.
  vbe->VBProjects()->Add(ide::vbext_pt_StandardExe);
  explorer->Initialize(true);
  EXPECT_EQ(Children("Project1..modA"), (std::vector<std::string>{"(Declaration)"}));
  EXPECT_TRUE(explorer->tvProject->Nodes().Exists("Project2"));
}

// Two open projects of one name (in any case) both show, each under a key of its own, and every
// update reaches the right one.
TEST_F(CodeExplorerTreeTest, TwoProjectsOfOneNameBothShow) {
  Open({{vbext_ct_StdModule, "modA", "Sub A()\r\nEnd Sub"}});
  auto first = vbe->VBProjects()->Item(1);
  auto second = vbe->VBProjects()->Add(ide::vbext_pt_StandardExe);
  second->SetName("PROJECT1");
  second->VBComponents()->Add(vbext_ct_StdModule)->SetName("modA");
  tests::ErrorLog log;
  explorer->Initialize(true);
  EXPECT_EQ(Rows(), (std::vector<std::string>{
                        R"("Project1" bold expanded)",
                        R"(  "Modules" key="Project1..<Modules>" collapsed)",
                        R"("PROJECT1" key="PROJECT1<2>" bold expanded)",
                        R"(  "Modules" key="PROJECT1<2>..<Modules>" collapsed)",
                    }));
  EXPECT_EQ(explorer->VBComponentGet("Project1..modA"), first->VBComponents()->Item("modA"));
  EXPECT_EQ(explorer->VBComponentGet("PROJECT1<2>..modA"), second->VBComponents()->Item("modA"));
  // The same projects: no build again.
  Node("PROJECT1<2>..<Modules>")->SetExpanded(true);
  explorer->Initialize(true);
  EXPECT_TRUE(Node("PROJECT1<2>..<Modules>")->Expanded());
  // Updates named by the project itself reach its own node.
  auto added = second->VBComponents()->Add(vbext_ct_ClassModule);
  explorer->VBComponentAdd(added);
  explorer->VBComponentRemove(second, "modA");
  EXPECT_EQ(Children("PROJECT1<2>..<Modules>"), std::vector<std::string>{});
  EXPECT_TRUE(explorer->tvProject->Nodes().Exists("PROJECT1<2>..<Class Modules>"));
  EXPECT_EQ(Children("Project1..<Modules>"), (std::vector<std::string>{"modA"}));
  explorer->VBProjectRemove(second);
  EXPECT_EQ(Rows().front(), R"("Project1" bold expanded)");
  EXPECT_FALSE(explorer->tvProject->Nodes().Exists("PROJECT1<2>"));
  explorer->VBProjectAdd(second);
  explorer->VBProjectRemove(first);
  EXPECT_EQ(explorer->VBComponentGet("PROJECT1<2>..modA"), second->VBComponents()->Item("modA"));
  EXPECT_FALSE(explorer->tvProject->Nodes().Exists("Project1"));
  EXPECT_EQ(log.entries, std::vector<std::string>{});
}

TEST_F(CodeExplorerTreeTest, AProjectShowsItsFileNameAndATmpProjectOnlyInAFullBuild) {
  Built({{vbext_ct_StdModule, "modA", "Sub A()\r\nEnd Sub"}});
  auto project = vbe->VBProjects()->Item(1);
  EXPECT_EQ(Node("Project1")->Text(), "Project1");

  project->SaveAs(Root("Demo.vbp"));
  explorer->VBProjectRemove("Project1");
  explorer->VBProjectAdd(project);
  EXPECT_EQ(Node("Project1")->Text(), "Project1 (Demo.vbp)");
  EXPECT_TRUE(Node("Project1")->Bold());

  project->SaveAs(Root("Scratch.TMP"));
  explorer->VBProjectRemove("Project1");
  explorer->VBProjectAdd(project);
  EXPECT_FALSE(explorer->tvProject->Nodes().Exists("Project1"));
  explorer->Initialize(true);
  EXPECT_EQ(Node("Project1")->Text(), "Project1 (Scratch.TMP)");
}

TEST_F(CodeExplorerTreeTest, HostDocumentsGoUnderTheHostsFolderWithAnImageByName) {
  struct Case {
    const char* host;
    const char* name;
    const char* folder;
    const char* image;
  };
  const Case cases[] = {
      {"Excel", "Sheet1", "Microsoft Excel Objects", "Worksheet"},
      {"Excel", "sheet2", "Microsoft Excel Objects", "Object"},  // patterns are case-sensitive
      {"Excel", "ThisWorkbook", "Microsoft Excel Objects", "Workbook"},
      {"Excel", "Chart1", "Microsoft Excel Objects", "Chart"},
      {"Word", "ThisDocument", "Microsoft Word Objects", "WordDocument"},
      {"Access", "Report_Orders", "Microsoft Access Class Objects", "Report"},
      {"Access", "Form_Orders", "Microsoft Access Class Objects", "Object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostLibraryName = c.host;
    Built({{vbext_ct_Document, c.name, "Sub X()\r\nEnd Sub"}});
    EXPECT_EQ(Node(std::string("Project1..<") + c.folder + ">")->Text(), c.folder);
    EXPECT_EQ(vb::CStr(Node(std::string("Project1..") + c.name)->Image()), c.image);
  }
}

TEST_F(CodeExplorerTreeTest, ComponentEventsChangeSingleNodes) {
  Built({{vbext_ct_VBForm, "frmMain", ""},
         {vbext_ct_StdModule, "modB", "Sub B()\r\nEnd Sub"},
         {vbext_ct_StdModule, "modA", "Sub A()\r\nEnd Sub"}});
  auto components = vbe->VBProjects()->Item(1)->VBComponents();

  // A rename is a removal and an addition: the new node is closed, with its placeholder again, and
  // sorted into its folder.
  Node("Project1..modA")->SetExpanded(true);
  components->Item("modA")->SetName("modZ");
  explorer->VBComponentRemove("Project1", "modA");
  explorer->VBComponentAdd(components->Item("modZ"));
  EXPECT_EQ(Children("Project1..<Modules>"), (std::vector<std::string>{"modB", "modZ"}));
  EXPECT_FALSE(Node("Project1..modZ")->Expanded());
  EXPECT_EQ(Children("Project1..modZ"), (std::vector<std::string>{"(Declaration)"}));

  // A new module is sorted in; the last form removed leaves its folder.
  explorer->VBComponentAdd(components->Add(vbext_ct_StdModule));
  EXPECT_EQ(Children("Project1..<Modules>"), (std::vector<std::string>{"modB", "Module1", "modZ"}));
  explorer->VBComponentRemove("Project1", "frmMain");
  EXPECT_TRUE(explorer->tvProject->Nodes().Exists("Project1..<Forms>"));
  EXPECT_EQ(Node("Project1..<Forms>")->Children(), 0);

  // A component of a project the tree does not show adds nothing; neither does a removal of a name it
  // does not hold.
  auto other = vbe->VBProjects()->Add(ide::vbext_pt_StandardExe);
  explorer->VBComponentAdd(other->VBComponents()->Add(vbext_ct_StdModule));
  explorer->VBComponentRemove("Project1", "modNone");
  EXPECT_FALSE(explorer->tvProject->Nodes().Exists("Project2"));

  // Projects: an added one is placed among the others; a removed one goes whole.
  explorer->VBProjectAdd(other);
  EXPECT_EQ(Node("Project2")->Next(), nullptr);
  EXPECT_EQ(Children("Project2..<Modules>"), (std::vector<std::string>{"Module1"}));
  explorer->VBProjectRemove("Project1");
  EXPECT_FALSE(explorer->tvProject->Nodes().Exists("Project1..modB"));
  EXPECT_EQ(explorer->VBComponentGet("Project2..Module1"), other->VBComponents()->Item("Module1"));
  EXPECT_EQ(explorer->VBComponentGet("Project2..Module1..(Declaration)"),
            other->VBComponents()->Item("Module1"));
  EXPECT_EQ(explorer->VBComponentGet("Project2..<Modules>"), nullptr);
  EXPECT_EQ(explorer->VBComponentGet("Nowhere..Module1"), nullptr);
}

TEST_F(CodeExplorerTreeTest, AnOpenedModuleListsItsProceduresSorted) {
  struct Case {
    const char* code;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {"Option Explicit", {"(Declaration)"}},
      {"Sub B()\r\nEnd Sub\r\nSub A()\r\nEnd Sub", {"A", "B"}},
      {"Private mValue As Long\r\n\r\nProperty Let Value(v As Long)\r\n  mValue = v\r\nEnd Property\r\n"
       "Property Get Value() As Long\r\n  Value = mValue\r\nEnd Property\r\nProperty Set Item(o As "
       "Object)\r\nEnd Property",
       {"(Declaration)", "Item (Property Set)", "Value (Property Get)", "Value (Property Let)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Built({{vbext_ct_ClassModule, "clsThing", c.code}});
    Node("Project1..clsThing")->SetExpanded(true);
    EXPECT_EQ(Children("Project1..clsThing"), c.items);
    auto item = Node("Project1..clsThing")->Child();
    EXPECT_EQ(item->Key(), "Project1..clsThing.." + c.items.front());
    EXPECT_EQ(item->Tag(), "CodeItem");
  }
}

TEST_F(CodeExplorerTreeTest, ARefreshRefillsOnlyWhenTheNumberOfProceduresChanged) {
  Built({{vbext_ct_StdModule, "modA", "Sub A()\r\nEnd Sub"}});
  auto component = vbe->VBProjects()->Item(1)->VBComponents()->Item("modA");
  auto module = Node("Project1..modA");
  module->SetExpanded(true);
  auto first = module->Child();

  explorer->ModuleNodeRefresh(component, module);
  EXPECT_EQ(module->Child(), first);  // same count: the nodes stay

  component->CodeModule()->InsertLines(3, "Sub B()\r\nEnd Sub");
  explorer->ModuleNodeRefresh(component, module);
  EXPECT_EQ(Children("Project1..modA"), (std::vector<std::string>{"A", "B"}));
}

}  // namespace
