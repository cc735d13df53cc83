// Tests platform/ide/project_io.cpp, project_file.cpp, module_file.cpp, designer_writer.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/ide/fixture.h"
#include "platform/ide/ide.h"
#include "platform/ide/project_paths.h"
#include "platform/ui/scripted_user.h"
#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"
#include "tests/support/support.h"

namespace ide {
namespace {

// The files of the fixture that the tests below compare byte for byte, named relative to its
// folder. The side files frmMain.frx and ctlGauge.ctx have entries of their own, since they are
// written together with the form or control they belong to and must match as well.
const char* kRoundTripFiles[] = {"Round.vbp",      "modMain.bas", "modUnix.bas",  "CCustomers.cls",
                                 "frmMain.frm",    "frmMain.frx", "ctlGauge.ctl", "ctlGauge.ctx",
                                 "pagOptions.pag", "docView.dob", "Connect.dsr"};

// Opens the fixture, checks what was read against a table, then marks the components as changed so
// that one save has to write them out, and compares the folder with the fixture. The checks before
// the save show that the files were really understood and not just copied through.
TEST(Files, OpenAndSaveUnchangedRewritesEveryFileByteForByte) {
  tests::TempFolder dir;
  dir.CopyFixtures("ide/roundtrip");
  auto vbe = VBE::Create();
  auto project = vbe->VBProjects()->AddFromFile(dir.Root("Round.vbp"));
  ASSERT_TRUE(project);
  EXPECT_EQ(project->Name(), "Round");
  EXPECT_EQ(project->Type(), vbext_pt_ActiveXDll);
  EXPECT_EQ(project->Description(), "Round trip of every kind of file");
  EXPECT_EQ(project->FileName(), dir.Root("Round.vbp"));
  EXPECT_FALSE(project->IsDirty());
  auto components = project->VBComponents();
  // What each component must look like, in the order the project holds them: the loop below pairs
  // entry i with Item(i + 1), so a change of order fails as surely as a wrong value. `files` is 2
  // for the form and the user control, which have a side file, and 1 for the rest.
  struct Kind {
    const char* name;
    vbext_ComponentType type;
    int32_t lines;
    int16_t files;
  } kinds[] = {{"frmMain", vbext_ct_VBForm, 5, 2},       {"modMain", vbext_ct_StdModule, 12, 1},
               {"modUnix", vbext_ct_StdModule, 5, 1},    {"CCustomers", vbext_ct_ClassModule, 16, 1},
               {"ctlGauge", vbext_ct_UserControl, 3, 2}, {"pagOptions", vbext_ct_PropPage, 2, 1},
               {"docView", vbext_ct_DocObject, 1, 1},    {"Connect", vbext_ct_ActiveXDesigner, 2, 1}};
  // Fatal on failure, because the loop below asks for items 1 to 8 and a shorter list would not
  // have them.
  ASSERT_EQ(components->Count(), 8);
  for (int32_t i = 0; i < 8; ++i) {
    const auto& k = kinds[i];
    auto c = components->Item(i + 1);
    EXPECT_EQ(c->Name(), k.name);
    EXPECT_EQ(c->Type(), k.type) << k.name;
    EXPECT_EQ(c->CodeModule()->CountOfLines(), k.lines) << k.name;  // member attributes are not lines
    EXPECT_EQ(c->FileCount(), k.files) << k.name;
  }
  // The expected text holds the single bytes E9 and E8, so converting the module to UTF-8 while
  // reading it would fail here.
  EXPECT_EQ(components->Item("modMain")->CodeModule()->Lines(2, 1),
            "' Caf\xe9 cr\xe8me: Windows-1252 text stays as it is");
  // References are looked up by position, counted from 1, so these two checks also pin the order
  // in which they were read.
  EXPECT_EQ(project->References()->Item(4)->Name(), "stdole");
  EXPECT_EQ(project->References()->Item(5)->Name(), "VBIDE");
  // The first argument names a section of the .vbp and the second a key in it, here Numbered under
  // [Quillo]. The value comes back as text, not as a number.
  EXPECT_EQ(project->ReadProperty("Quillo", "Numbered"), "-1");

  // The temporary folder already holds the same bytes as the fixture, so a save that skipped
  // unchanged components would pass the comparison without proving anything. Setting the flag on
  // each one closes that gap.
  for (const auto& c : *components) c->SetIsDirty(true);  // every file is written again
  project->Save();
  for (const char* name : kRoundTripFiles)
    EXPECT_EQ(dir.ReadRaw(name), tests::ReadFile(std::string(QUILLO_FIXTURES) + "/ide/roundtrip/" + name))
        << name;
}

// A designer block is parsed when something first asks for it; read or not, it is written back as it
// was read.
TEST(Files, ADesignerWritesTheSameBytesWhetherItWasReadOrNot) {
  // Each pass starts from its own folder and its own VBE, so nothing parsed in one can reach the
  // other. Both are compared with the same fixture, which makes the two results equal to each
  // other too.
  for (bool read : {false, true}) {
    SCOPED_TRACE(read ? "read" : "not read");
    tests::TempFolder dir;
    dir.CopyFixtures("ide/roundtrip");
    auto project = VBE::Create()->VBProjects()->AddFromFile(dir.Root("Round.vbp"));
    for (const auto& c : *project->VBComponents()) {
      // Asking for the properties is what gets the designer parsed in the first pass that wants it
      // read. Standard and class modules are left out because they have no designer block, and a
      // count above 0 proves that the parsing took place.
      if (read && c->Type() != vbext_ct_StdModule && c->Type() != vbext_ct_ClassModule) {
        EXPECT_GT(c->Properties()->Count(), 0) << c->Name();
      }
      c->SetIsDirty(true);
    }
    project->Save();
    for (const char* name : kRoundTripFiles)
      EXPECT_EQ(dir.ReadRaw(name), tests::ReadFile(std::string(QUILLO_FIXTURES) + "/ide/roundtrip/" + name))
          << name;
  }
}

// A file nothing changed is written as it was read, without writing its text anew; each kind of change
// ends that, so that a save never writes the file as it was before the change.
TEST(Files, AFileIsWrittenAsReadOnlyWhileNothingChangedIt) {
  // One kind of change and the single file it may alter. Reading the designer is listed as a
  // change that alters nothing: parsing must not by itself cause the text to be written anew.
  struct Case {
    const char* what;
    const char* file;       // the file written anew, "" for none
    const char* component;  // whose text it then holds
    std::function<void(VBProject&)> change;
  } cases[] = {
      {"nothing", "", "", [](VBProject&) {}},
      {"the designer read", "", "",
       [](VBProject& p) { p.VBComponents()->Item("frmMain")->Designer()->VBControls()->Count(); }},
      {"a code line", "modMain.bas", "modMain",
       [](VBProject& p) { p.VBComponents()->Item("modMain")->CodeModule()->InsertLines(3, "' added"); }},
      {"a control's property", "frmMain.frm", "frmMain",
       [](VBProject& p) {
         // The change is made on a control inside the form, not on the component, so it has to be
         // noticed up there as well. If it were not, the copy would still hold the old Left.
         auto controls = p.VBComponents()->Item("frmMain")->Designer()->VBControls();
         controls->Item("txtNote")->Properties()->Item("Left")->SetValue(777);
       }},
      {"the component's name", "CCustomers.cls", "CClients",
       [](VBProject& p) { p.VBComponents()->Item("CCustomers")->SetName("CClients"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tests::TempFolder dir;
    dir.CopyFixtures("ide/roundtrip");
    auto project = VBE::Create()->VBProjects()->AddFromFile(dir.Root("Round.vbp"));
    c.change(*project);
    // SaveAs needs this folder to exist. Saving copies shows which text a component would write
    // without setting its dirty flag, which would blur the difference between changed and
    // unchanged.
    std::filesystem::create_directory(dir.Linux("copy"));
    // A copy of every file, as quillo's --out writes it.
    for (const auto& component : *project->VBComponents())
      component->SaveAs(dir.Root("copy\\" + FileNameOf(component->FileNames(1))));
    // Saved after the components, whose file names by then point into the copy folder.
    project->SaveAs(dir.Root("copy\\Round.vbp"));
    for (const std::string name : kRoundTripFiles) {
      // The project file lists component names, so the case that renames a class rightly changes
      // it; it cannot be held to the fixture here.
      if (name == "Round.vbp") continue;
      const std::string copied = dir.ReadRaw("copy/" + name);
      // Compares contents, since `name` is a std::string. With "" in `file` no name matches, so
      // all files must equal the fixture. For the changed form only frmMain.frm takes the first
      // branch, and frmMain.frx must still be as it was. The renamed class keeps its file
      // CCustomers.cls but is looked up as CClients.
      if (name == c.file)
        EXPECT_EQ(copied, project->VBComponents()->Item(c.component)->FileText()) << name;
      else
        EXPECT_EQ(copied, tests::ReadFile(std::string(QUILLO_FIXTURES) + "/ide/roundtrip/" + name)) << name;
    }
  }
}

// Makes several unrelated changes, saves once, and then looks in the raw files for each change at
// its exact place. Searching for neighbouring lines together, rather than one line alone, is what
// checks the position. Opening the project again at the end shows that the result can be read.
TEST(Files, ChangesAreWrittenWhereTheyBelong) {
  tests::TempFolder dir;
  dir.CopyFixtures("ide/roundtrip");
  auto vbe = VBE::Create();
  auto project = vbe->VBProjects()->AddFromFile(dir.Root("Round.vbp"));
  auto components = project->VBComponents();
  auto cls = components->Item("CCustomers");
  cls->CodeModule()->InsertLines(3, "Private mCount As Long");
  // Renaming changes the component's name and not its file, which stays modUnix.bas.
  components->Item("modUnix")->SetName("modPosix");
  components->Remove(components->Item("docView"));
  // The new module gets the name Module1 and has no file yet; the save gives it Module1.bas in the
  // project's folder.
  auto added = components->Add(vbext_ct_StdModule);
  added->CodeModule()->AddFromString("Public Sub Added()\r\nEnd Sub");
  // Numbered exists and is replaced in place, while [Other] does not exist and is added as a new
  // section after an empty line.
  project->WriteProperty("Quillo", "Numbered", "0");
  project->WriteProperty("Other", "Key", "Value");
  project->Save();

  EXPECT_TRUE(std::filesystem::exists(dir.Linux("Module1.bas")));
  // The save puts the name attribute in front of the code and ends the last line, though the text
  // given to AddFromString had neither.
  EXPECT_EQ(dir.ReadRaw("Module1.bas"),
            "Attribute VB_Name = \"Module1\"\r\nPublic Sub Added()\r\nEnd Sub\r\n");
  EXPECT_TRUE(std::filesystem::exists(dir.Linux("docView.dob")));  // removing leaves the file alone
  std::string vbp = dir.ReadRaw("Round.vbp");
  // The renamed module keeps its place in the list, directly before CCustomers.
  EXPECT_NE(vbp.find("Module=modPosix; modUnix.bas\r\nClass=CCustomers;"), std::string::npos);
  EXPECT_EQ(vbp.find("UserDocument="), std::string::npos);
  // The added module goes after the last member and before the Startup setting, not at the end of
  // the file.
  EXPECT_NE(vbp.find("Designer=Connect.dsr\r\nModule=Module1; Module1.bas\r\nStartup="), std::string::npos);
  EXPECT_NE(vbp.find("[Quillo]\r\nNumbered=0\r\n\r\n[Other]\r\nKey=Value\r\n"), std::string::npos);
  std::string unix = dir.ReadRaw("modUnix.bas");
  // The attribute line is 30 characters long, so the 31st must be the LF. A line rewritten with CR
  // LF would have CR there and fail.
  EXPECT_EQ(unix.substr(0, 31), "Attribute VB_Name = \"modPosix\"\n");  // LF stays LF
  std::string text = dir.ReadRaw("CCustomers.cls");
  // The attribute of Timer must stay directly below its variable. It does not count as a code
  // line, so inserting by line number has to allow for it or it would end up under another
  // declaration.
  EXPECT_NE(text.find("Option Explicit\r\n\r\nPrivate mCount As Long\r\nPrivate mCol As Collection\r\n"
                      "Public WithEvents Timer As Timer\r\nAttribute Timer.VB_VarHelpID = -1\r\n"),
            std::string::npos);

  // And it reads back as it was left.
  auto again = VBE::Create()->VBProjects()->AddFromFile(dir.Root("Round.vbp"));
  // Eight components were loaded, one was removed and one added.
  EXPECT_EQ(again->VBComponents()->Count(), 8);
  EXPECT_EQ(again->VBComponents()->Item("modPosix")->CodeModule()->Lines(3, 1),
            "Public Function Twice(ByVal n As Long) As Long");
}

// Saving a form under a new name takes its side file along: the .frx gets the new base name, its
// bytes stay the same, and the references in the form's text are changed to match.
TEST(Files, SaveAsMovesTheComponentWithItsSideFile) {
  tests::TempFolder dir;
  dir.CopyFixtures("ide/roundtrip");
  std::filesystem::create_directory(dir.Linux("copy"));
  auto project = VBE::Create()->VBProjects()->AddFromFile(dir.Root("Round.vbp"));
  auto form = project->VBComponents()->Item("frmMain");
  ASSERT_TRUE(form->SaveAs(dir.Root("copy\\frmOrders.frm")));
  EXPECT_EQ(form->FileNames(1), dir.Root("copy\\frmOrders.frm"));
  EXPECT_EQ(form->FileNames(2), dir.Root("copy\\frmOrders.frx"));
  EXPECT_EQ(dir.ReadRaw("copy/frmOrders.frx"), dir.ReadRaw("frmMain.frx"));
  std::string text = dir.ReadRaw("copy/frmOrders.frm");
  // Only the file name in such a reference may follow the rename. The number after the colon is a
  // place in the side file, which was copied unchanged, so it has to stay valid.
  EXPECT_NE(text.find("Icon            =   \"frmOrders.frx\":0000\r\n"), std::string::npos);
  EXPECT_NE(text.find("Text            =   \"frmOrders.frx\":0004\r\n"), std::string::npos);
  project->Save();
  // The project refers to the moved form by a path relative to its own folder, here with the
  // subfolder in front.
  EXPECT_NE(dir.ReadRaw("Round.vbp").find("\r\nForm=copy\\frmOrders.frm\r\n"), std::string::npos);
}

// Builds a project in memory and saves it without giving the components any path. They must be
// written beside the .vbp under their default names, or the new VBE below could not load them.
TEST(Files, NewProjectSavedNextToItsComponents) {
  tests::TempFolder dir;
  auto vbe = VBE::Create();
  auto project = vbe->VBProjects()->Add(vbext_pt_StandardExe);
  EXPECT_EQ(project->FileName(), "");
  project->VBComponents()->Add(vbext_ct_VBForm)->CodeModule()->InsertLines(1, "Option Explicit");
  project->VBComponents()->Add(vbext_ct_ClassModule);
  project->SaveAs(dir.Root("Project1.vbp"));
  EXPECT_EQ(project->FileName(), dir.Root("Project1.vbp"));
  EXPECT_FALSE(project->IsDirty());
  // The whole file is compared, which fixes the order of the settings and the two forms of a
  // member line: a form is listed by file alone, a class by name and file.
  EXPECT_EQ(dir.ReadRaw("Project1.vbp"),
            "Type=Exe\r\nReference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#C:"
            "\\WINDOWS\\system32\\stdole2.tlb#"
            "OLE Automation\r\nForm=Form1.frm\r\nClass=Class1; Class1.cls\r\nName=\"Project1\"\r\n");
  auto again = VBE::Create()->VBProjects()->AddFromFile(dir.Root("Project1.vbp"));
  EXPECT_EQ(again->VBComponents()->Item("Form1")->CodeModule()->Lines(1, 1), "Option Explicit");
  EXPECT_EQ(again->VBComponents()->Item("Form1")->Properties()->Item("Caption")->Value(),
            vb::Variant("Form1"));
}

// frmMain with `levels` blocks nested inside it, each opened by `open` and closed by `close`.
std::string NestedForm(int levels, const std::string& open, const std::string& close) {
  std::string text = "VERSION 5.00\r\nBegin VB.Form frmMain \r\n";
  for (int i = 0; i < levels; ++i) text += open + std::to_string(i) + "\r\n";
  for (int i = 0; i < levels; ++i) text += close + "\r\n";
  return text + "End\r\nAttribute VB_Name = \"frmMain\"\r\n";
}

// Puts one bad file at a time into an otherwise good project and checks that opening it throws the
// expected error, names the place, and leaves the VBE empty.
TEST(Files, BadFilesAreRefusedWithPathLineAndReason) {
  struct Case {
    const char* what;
    const char* file;
    std::string text;
    // VB's own numbers: 321 is an invalid file format and 53 a file not found. The missing module
    // is the one case that expects 53.
    int32_t error;
    const char* message;  // part of the description
  } cases[] = {
      {"no Type", "Round.vbp", "Name=\"x\"\r\n", 321, "Round.vbp(1): the first setting must be Type"},
      {"not a setting", "Round.vbp", "Type=Exe\r\nthis is no setting\r\n", 321,
       "Round.vbp(2): expected Key=Value"},
      {"unknown type", "Round.vbp", "Type=Dll\r\n", 321, "unknown project type"},
      {"bad reference", "Round.vbp", "Type=Exe\r\nReference=*\\G{nonsense}\r\n", 321,
       "Round.vbp(2): malformed Reference"},
      {"missing module, not loaded without it", "Round.vbp", "Type=Exe\r\nModule=modGone; modGone.bas\r\n",
       53, "Round.vbp(2): "},
      {"module without name", "modMain.bas", "Option Explicit\r\n", 321,
       "modMain.bas(1): missing Attribute VB_Name"},
      {"form without End", "frmMain.frm", "VERSION 5.00\r\nBegin VB.Form frmMain \r\n   Caption = \"x\"\r\n",
       321, "frmMain.frm(2): \"Begin VB.Form frmMain \" has no matching End"},
      {"form without VERSION", "frmMain.frm", "Begin VB.Form frmMain \r\nEnd\r\n", 321,
       "frmMain.frm(1): expected \"VERSION 5.00\""},
      {"property without =", "frmMain.frm",
       "VERSION 5.00\r\nBegin VB.Form frmMain \r\n   Caption\r\nEnd\r\nAttribute VB_Name = \"frmMain\"\r\n",
       321, "frmMain.frm(3): expected a property"},
      {"control without a name", "frmMain.frm",
       "VERSION 5.00\r\nBegin VB.Form frmMain \r\n   Begin VB.Label\r\n   End\r\nEnd\r\nAttribute VB_Name = "
       "\"frmMain\"\r\n",
       321, "frmMain.frm(3): expected \"Begin <class> <name>\", found \"   Begin VB.Label\""},
      // A control's name goes into code as a module's does.
      {"control named with a quote", "frmMain.frm",
       "VERSION 5.00\r\nBegin VB.Form frmMain \r\n   Begin VB.CommandButton cmd\"x \r\n   End\r\nEnd\r\n"
       "Attribute VB_Name = \"frmMain\"\r\n",
       321, "frmMain.frm(3): \"cmd\"x\" is not a legal control name: contains '\"'"},
      {"control named with a colon", "frmMain.frm",
       "VERSION 5.00\r\nBegin VB.Form frmMain \r\n   Begin VB.Frame fra\r\n      Begin VB.CommandButton "
       "cmd:Kill\r\n      End\r\n   End\r\nEnd\r\nAttribute VB_Name = \"frmMain\"\r\n",
       321, "frmMain.frm(4): \"cmd:Kill\" is not a legal control name: contains ':'"},
      {"property without a name", "frmMain.frm",
       "VERSION 5.00\r\nBegin VB.Form frmMain \r\n    = 1\r\nEnd\r\nAttribute VB_Name = \"frmMain\"\r\n", 321,
       "frmMain.frm(3): a property without a name"},
      {"BeginProperty without a name", "frmMain.frm",
       "VERSION 5.00\r\nBegin VB.Form frmMain \r\n   BeginProperty\r\n   EndProperty\r\nEnd\r\nAttribute "
       "VB_Name = \"frmMain\"\r\n",
       321, "frmMain.frm(3): BeginProperty without a name"},
      {"BeginProperty closed by End", "frmMain.frm",
       "VERSION 5.00\r\nBegin VB.Form frmMain \r\n   BeginProperty Font \r\n   End\r\nEnd\r\nAttribute "
       "VB_Name = \"frmMain\"\r\n",
       321, "frmMain.frm(5): BeginProperty Font has no EndProperty"},
      {"class BEGIN without END", "CCustomers.cls", "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1\r\n", 321,
       "CCustomers.cls(2): BEGIN has no matching END"},
      {"two modules of one name", "modUnix.bas", "Attribute VB_Name = \"modMain\"\r\n", 321,
       "a second component named modMain"},
      // Nested without end, the reader would exhaust the stack; the 101st level is on line 103.
      {"controls nested 20,000 deep", "frmMain.frm", NestedForm(20000, "Begin VB.Frame fra", "End"), 321,
       "frmMain.frm(103): controls nested deeper than 100 levels"},
      {"property blocks nested 20,000 deep", "frmMain.frm",
       NestedForm(20000, "BeginProperty Font", "EndProperty"), 321,
       "frmMain.frm(103): property blocks nested deeper than 100 levels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tests::TempFolder dir;
    dir.CopyFixtures("ide/roundtrip");
    // The other files stay intact, so the refusal comes from this one or from how it fits the
    // rest: modUnix.bas calling itself modMain is well formed, but clashes with the untouched
    // modMain.bas.
    dir.WriteRaw(c.file, c.text);
    auto vbe = VBE::Create();
    auto user = std::make_shared<ui::ScriptedUser>();
    user->Answer(ui::vbNo);  // a missing member: the person does not load the project without it
    // The user is set outside any VBE and outlives the loop, which is why it is cleared after the
    // last case; later tests would otherwise meet this scripted one.
    ui::SetUser(user);
    try {
      vbe->VBProjects()->AddFromFile(dir.Root("Round.vbp"));
      // Records the failure without throwing or returning, so the checks after the catch and the
      // remaining cases still run.
      ADD_FAILURE() << "opened";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.Number(), c.error);
      // Searches instead of comparing, because the description starts with the path of the
      // temporary folder, which the table cannot know.
      EXPECT_NE(e.Description().find(c.message), std::string::npos) << e.Description();
    }
    EXPECT_EQ(vbe->VBProjects()->Count(), 0);  // nothing half-loaded
    EXPECT_EQ(vbe->ActiveVBProject(), nullptr);
  }
  ui::SetUser(nullptr);
}

// The bound on nesting lies well above what the IDE itself writes.
TEST(Files, DeeplyNestedBlocksWithinTheBoundRoundTrip) {
  // The first pair fixes the element type, and the braces of the second convert to it. Both kinds
  // of block are tried at exactly 100 levels, the deepest accepted, one less than what the test
  // above sees refused.
  for (const auto& [open, close] :
       {std::pair{"Begin VB.Frame fra", "End"}, {"BeginProperty Font", "EndProperty"}}) {
    tests::TempFolder dir;
    dir.CopyFixtures("ide/roundtrip");
    const std::string text = NestedForm(100, open, close);
    dir.WriteRaw("frmMain.frm", text);
    auto project = VBE::Create()->VBProjects()->AddFromFile(dir.Root("Round.vbp"));
    auto form = project->VBComponents()->Item("frmMain");
    form->SetIsDirty(true);
    project->Save();
    // The nested text has no indentation and must come back without any, though the component was
    // marked as changed.
    EXPECT_EQ(dir.ReadRaw("frmMain.frm"), text) << open;
  }
}

// A copy keeps a form's references to its side file as written, when the disk spells the side
// file's name in another case, and the copied side file keeps the disk's name.
TEST(Files, ACopyKeepsTheSideFileNameAsWritten) {
  tests::TempFolder dir;
  dir.CopyFixtures("ide/roundtrip");
  // frmMain.frm still refers to frmMain.frx, so the side file can now be found only by a lookup
  // that ignores case.
  std::filesystem::rename(dir.Linux("frmMain.frx"), dir.Linux("FRMMAIN.frx"));
  std::filesystem::create_directory(dir.Linux("copy"));
  auto project = VBE::Create()->VBProjects()->AddFromFile(dir.Root("Round.vbp"));
  auto form = project->VBComponents()->Item("frmMain");
  // The new name differs from the old one in case alone. Unlike a save as frmOrders.frm, this must
  // not rewrite the references, so the copied text equals the original.
  ASSERT_TRUE(form->SaveAs(dir.Root("copy\\FrmMain.frm")));
  EXPECT_EQ(dir.ReadRaw("copy/FrmMain.frm"), dir.ReadRaw("frmMain.frm"));
  EXPECT_EQ(dir.ReadRaw("copy/FRMMAIN.frx"), dir.ReadRaw("FRMMAIN.frx"));
  EXPECT_EQ(form->FileNames(2), dir.Root("copy\\FRMMAIN.frx"));
}

// A line break is CR LF, LF or a lone CR; each line keeps its own, and a line the IDE writes takes
// the file's (that of its first line).
TEST(Files, EveryLineKeepsItsLineEnd) {
  // In the mixed case the file's first line ends in CR LF, so the inserted "' new" gets CR LF,
  // although the line before it ends in a lone LF, which it keeps. The attribute line counts as
  // the first line here, even though it is not a code line.
  struct Case {
    const char* what;
    std::string text;
    const char* line2;
    std::string edited;  // after a line inserted before the code's second line
  } cases[] = {
      {"CR alone", "Attribute VB_Name = \"modEnds\"\rOption Explicit\rSub A()\rEnd Sub\r", "Sub A()",
       "Attribute VB_Name = \"modEnds\"\rOption Explicit\r' new\rSub A()\rEnd Sub\r"},
      {"CR LF and LF mixed", "Attribute VB_Name = \"modEnds\"\r\nOption Explicit\nSub A()\r\nEnd Sub\n",
       "Sub A()", "Attribute VB_Name = \"modEnds\"\r\nOption Explicit\n' new\r\nSub A()\r\nEnd Sub\n"},
      {"LF, a CR LF line, no end at the end",
       "Attribute VB_Name = \"modEnds\"\nOption Explicit\r\nSub A()\nEnd Sub", "Sub A()",
       "Attribute VB_Name = \"modEnds\"\nOption Explicit\r\n' new\nSub A()\nEnd Sub"},
      {"an attribute line ending otherwise",
       "Attribute VB_Name = \"modEnds\"\r\nAttribute VB_Exposed = False\nOption Explicit\r\nSub A()\r\nEnd "
       "Sub\r\n",
       "Sub A()",
       "Attribute VB_Name = \"modEnds\"\r\nAttribute VB_Exposed = False\nOption Explicit\r\n' new\r\nSub "
       "A()\r\nEnd Sub\r\n"},
      {"a lone CR in CR LF text",
       "Attribute VB_Name = \"modEnds\"\r\nOption Explicit\rSub A()\r\nEnd Sub\r\n", "Sub A()",
       "Attribute VB_Name = \"modEnds\"\r\nOption Explicit\r' new\r\nSub A()\r\nEnd Sub\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tests::TempFolder dir;
    dir.WriteRaw("Ends.vbp", "Type=Exe\r\nModule=modEnds; modEnds.bas\r\n");
    dir.WriteRaw("modEnds.bas", c.text);
    auto project = VBE::Create()->VBProjects()->AddFromFile(dir.Root("Ends.vbp"));
    auto component = project->VBComponents()->Item("modEnds");
    auto module = component->CodeModule();
    // Attribute lines are not counted, whether there are one or two, and a last line without a
    // line end is.
    EXPECT_EQ(module->CountOfLines(), 3);
    EXPECT_EQ(module->Lines(2, 1), c.line2);
    // Forces a write of unchanged text first, so that a line end lost in reading or writing shows
    // up before the edit is made.
    component->SetIsDirty(true);
    project->Save();
    EXPECT_EQ(dir.ReadRaw("modEnds.bas"), c.text);
    // No flag is set this time: the insertion itself must mark the component as changed, or the
    // save would leave the old file.
    module->InsertLines(2, "' new");
    project->Save();
    EXPECT_EQ(dir.ReadRaw("modEnds.bas"), c.edited);
  }
}

// Saves a group and compares its text, then opens a handwritten one with two projects in a new
// VBE, and finally one with none.
TEST(Files, GroupsOpenEveryProject) {
  tests::TempFolder dir;
  dir.CopyFixtures("ide/roundtrip");
  auto vbe = VBE::Create();
  auto other = vbe->VBProjects()->Add(vbext_pt_StandardExe);
  other->SaveAs(dir.Root("Other.vbp"));
  vbe->VBProjects()->SaveAs(dir.Root("Both.vbg"));
  // With a single project in the group, that project is the startup one, and its path is written
  // relative to the group file.
  EXPECT_EQ(dir.ReadRaw("Both.vbg"), "VBGROUP 5.0\r\nStartupProject=Other.vbp\r\n");
  dir.WriteRaw("Both.vbg", "VBGROUP 5.0\r\nStartupProject=Other.vbp\r\nProject=Round.vbp\r\n");
  auto fresh = VBE::Create();
  fresh->VBProjects()->AddFromFile(dir.Root("Both.vbg"));
  ASSERT_EQ(fresh->VBProjects()->Count(), 2);
  // The projects come in the order of their lines in the group, so Round is second.
  EXPECT_EQ(fresh->VBProjects()->Item(2)->Name(), "Round");
  EXPECT_EQ(fresh->VBProjects()->FileName(), dir.Root("Both.vbg"));

  // A group that names no project is refused as a malformed file: no project is handed out.
  dir.WriteRaw("Empty.vbg", "VBGROUP 5.0\r\n");
  auto none = VBE::Create();
  // TryCall returns the error instead of letting it pass, so the state of the VBE can be checked
  // after the refusal.
  auto [opened, error] = vb::TryCall([&] { none->VBProjects()->AddFromFile(dir.Root("Empty.vbg")); });
  EXPECT_EQ(error.Number(), 321);
  EXPECT_EQ(error.Description(), dir.Root("Empty.vbg") + "(1): the group names no project");
  EXPECT_EQ(none->VBProjects()->Count(), 0);
  // The refused group must not leave its file name behind either.
  EXPECT_EQ(none->VBProjects()->FileName(), "");
}

// A member path that starts with a separator is read from the drive's root, whichever separator it is.
TEST(Files, AMemberPathFromTheRootIsReadFromTheDrivesRoot) {
  tests::TempFolder dir;
  dir.WriteRaw("lib/modLib.bas", "Attribute VB_Name = \"modLib\"\r\nOption Explicit\r\n");
  const std::string full = dir.Root("lib\\modLib.bas");
  // The next line cuts off the first two characters to get a path without its drive, which is
  // right only if the path starts with a drive letter and colon.
  ASSERT_EQ(full.substr(0, 3), "Z:\\");
  for (const std::string& path : {full.substr(2), vb::Replace(full.substr(2), "\\", "/")}) {
    SCOPED_TRACE(path);
    // The project lies in proj and the module in lib, so joining the path to the project's folder
    // would not find the module.
    dir.WriteRaw("proj/P.vbp", "Type=Exe\r\nModule=modLib; " + path + "\r\n");
    auto vbe = VBE::Create();
    auto project = vbe->VBProjects()->AddFromFile(dir.Root("proj\\P.vbp"));
    // Whichever separator the project used, the component reports the full path with its drive and
    // backslashes.
    EXPECT_EQ(project->VBComponents()->Item("modLib")->FileNames(1), full);
  }
}

// Compares three ways of bringing in a file: AddFile keeps the component tied to the file it came
// from, AddFromTemplate makes a new component without a file, and AddFromFile puts code into a
// module that already exists.
TEST(Files, AddFileAddFromTemplateAndAddFromFile) {
  tests::TempFolder dir;
  dir.CopyFixtures("ide/roundtrip");
  auto vbe = MakeVBE({{vbext_ct_StdModule, "modMain", "Option Explicit\r\nSub A()\r\nEnd Sub"}});
  auto components = vbe->ActiveVBProject()->VBComponents();
  // The name is taken.
  EXPECT_EQ(tests::ErrorOf([&] { components->AddFile(dir.Root("modMain.bas")); }), vb::errInvalidCall);
  auto cls = components->AddFile(dir.Root("CCustomers.cls"));
  EXPECT_EQ(cls->FileNames(1), dir.Root("CCustomers.cls"));
  auto copy = components->AddFromTemplate(dir.Root("modMain.bas"));
  EXPECT_EQ(copy->Name(), "Module1");  // renamed: modMain is taken
  EXPECT_EQ(copy->FileNames(1), "");
  EXPECT_NE(copy->FileText().find("Attribute VB_Name = \"Module1\"\r\n"), std::string::npos);
  auto module = components->Item("modMain")->CodeModule();
  module->AddFromFile(dir.Root("modUnix.bas"));  // its code, without its attributes
  EXPECT_EQ(module->Lines(1, 4),
            "Option Explicit\r\nOption Explicit\r\n\r\nPublic Function Twice(ByVal n As Long) As Long");
}

}  // namespace
}  // namespace ide
