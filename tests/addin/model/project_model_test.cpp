/*
 * Runs the project-wide model against a simulated IDE project and checks what ends up in the
 * shared global collections such as ProjectProcs, ProjectEnums and ReferencesSeen. The fixture
 * puts a small project into VBInstance. A test then builds the model with ProjectInitialize, or
 * lets ProjectModelSync, ProjectModelFollow or ModuleAdd bring it up to date after an edit, and
 * reads the globals back. Lookups and the text listing work on the same globals, so they need a
 * build first. Since that state outlives a test, it is reset after each one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "addin/model/model_lookups.h"
#include "addin/model/model_text.h"
#include "addin/model/model_upkeep.h"
#include "addin/model/project_model.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "platform/com/typelib_folder.h"
#include "platform/ide/code_module.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/fixture.h"
#include "platform/ide/project.h"
#include "platform/ide/references.h"
#include "platform/ide/vbe.h"
#include "platform/vb/faults.h"
#include "platform/win/paths.h"
#include "tests/support/support.h"

namespace {

// Public and private forms of each kind of declaration stand side by side, so that a scan must
// tell them apart. Type Bare and Sub Shared carry no scope word and still count as public, while
// mHidden, Hidden, Sleep and Helper must stay out of the model. Shared is declared again in kOther
// to set up a clash of names.
const char* const kGlobals =
    "Option Explicit\r\n"
    "Public Const APP_NAME As String = \"Demo, the app\", APP_VER = 2\r\n"
    "Global gCount As Long\r\n"
    "Public gNames() As String, gTotal#\r\n"
    "Private mHidden As Long\r\n"
    "Public Enum Colors\r\n"
    "  Red = 1\r\n"
    "  Green\r\n"
    "End Enum\r\n"
    "Private Enum Hidden\r\n"
    "  H1\r\n"
    "End Enum\r\n"
    "Public Type Point\r\n"
    "  X As Long\r\n"
    "End Type\r\n"
    "Type Bare\r\n"
    "  A As Long\r\n"
    "End Type\r\n"
    "Public Declare Function GetTickCount Lib \"kernel32\" () As Long\r\n"
    "Private Declare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)\r\n"
    "\r\n"
    "Public Function Add(ByVal a As Long, ByVal b As Long) As Long\r\n"
    "  Add = a + b\r\n"
    "End Function\r\n"
    "\r\n"
    "Private Sub Helper()\r\n"
    "End Sub\r\n"
    "\r\n"
    "Sub Shared()\r\n"
    "End Sub\r\n";

// As a class module this contributes only its public enum and its Declare to the project model.
// NOT_SEEN, NotSeen, Total and DoIt are public too, but they appear in none of the expected
// project lists.
const char* const kThing =
    "Option Explicit\r\n"
    "Public Enum ThingKind\r\n"
    "  tkOne = 1\r\n"
    "End Enum\r\n"
    "Public Const NOT_SEEN = 1\r\n"
    "Public Type NotSeen\r\n"
    "  A As Long\r\n"
    "End Type\r\n"
    "Declare Function GetVersion Lib \"kernel32\" () As Long\r\n"
    "Public Total As Long\r\n"
    "\r\n"
    "Public Sub DoIt()\r\n"
    "End Sub\r\n";

const char* const kOther =
    "Public Sub Shared()\r\n"
    "End Sub\r\n";

// Gives the items' own names in the collection's order, so a comparison checks order as well as
// content. An item's key can differ from its name: a Declare named GetTickCount is stored under
// Project1.GetTickCount.
template <class Collection>
std::vector<std::string> Keys(const Collection& collection) {
  std::vector<std::string> names;
  for (const auto& item : collection) names.push_back(item->Name());
  return names;
}

// Gives each test a sandbox folder, a project of three modules and a model state that nothing has
// filled yet.
class ProjectModel : public tests::Sandbox {
 protected:
  // The base set-up comes first because Root hands out paths inside the sandbox. Clearing
  // CurrentProjectFile makes the first sync treat the project as one it has not read. The broken
  // Excel reference is there to be passed over: the full rebuild expects neither an entry in
  // ReferencesSeen nor a logged error for it.
  void SetUp() override {
    tests::Sandbox::SetUp();
    CurrentProjectFile.clear();
    HostLibraryName.clear();
    SettingValues[Setting::LibraryFolder] = vb::Variant(Root("Library"));
    VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "basGlobals", kGlobals},
                               {ide::vbext_ct_ClassModule, "clsThing", kThing},
                               {ide::vbext_ct_StdModule, "basOther", kOther}},
                              {}, {.brokenReferences = {"Excel"}});
  }
  // The type library folder is set back because one test points it into its own sandbox, which
  // later tests could not use.
  void TearDown() override {
    basGlobal::ModelStateReset();
    com::SetTypeLibFolder(QUILLO_TYPELIBS_SHIPPED);
    tests::Sandbox::TearDown();
  }
  // Asks VBInstance anew on each call, so it also serves the tests that replace the IDE.
  std::shared_ptr<ide::VBProject> Project() const { return VBInstance->ActiveVBProject(); }
  // Looks the component up under its present name; after SetName the old name no longer leads to
  // it.
  std::shared_ptr<ide::CodeModule> Module(const std::string& name) const {
    return Project()->VBComponents()->Item(name)->CodeModule();
  }
};

TEST_F(ProjectModel, FullRebuildCollectsThePublicDeclarationsOfTheProject) {
  tests::ErrorLog log;
  basGlobal::ProjectInitialize();
  // The streamed front() is evaluated only when the expectation fails, so an empty list is not
  // asked for its first entry.
  EXPECT_TRUE(log.entries.empty()) << log.entries.front();
  // Public procedures of standard modules by name (a later one of a name replaces the earlier one
  // and moves to the end), Declare statements of any module by project and name.
  std::vector<std::string> procs;
  for (const auto& p : *ProjectProcs) procs.push_back(p->ModuleName() + "." + p->Name());
  // Within a module the procedures come before the Declares, hence Add before GetTickCount
  // although the source has them the other way round. The Shared of basGlobals has given way to
  // the one of basOther, which stands at the end.
  EXPECT_EQ(procs, (std::vector<std::string>{"basGlobals.Add", "basGlobals.GetTickCount",
                                             "clsThing.GetVersion", "basOther.Shared"}));
  // A Declare is keyed with its project in front, so it cannot collide with an ordinary procedure
  // of the same name, which is keyed by the name alone.
  EXPECT_TRUE(ProjectProcs->Contains("Project1.GetTickCount"));
  EXPECT_EQ(Keys(*ProjectVariables), (std::vector<std::string>{"gCount", "gNames", "gTotal"}));
  // The source writes gTotal#: the suffix supplies the type Double and is dropped from the name.
  EXPECT_EQ(ProjectVariables->Item("gTotal")->Type_(), "Double");
  EXPECT_EQ(ProjectVariables->Item("gCount")->ModuleName(), "basGlobals");
  // Members of public enums are listed among the constants, in the place where their module was
  // read. Red and Green therefore follow APP_VER, and tkOne comes from the class module, while H1
  // of the private enum is absent.
  EXPECT_EQ(Keys(*ProjectConstants),
            (std::vector<std::string>{"APP_NAME", "APP_VER", "Red", "Green", "tkOne"}));
  // The comma inside the literal does not split the declaration, and the value keeps its quotes as
  // written in the source.
  EXPECT_EQ(ProjectConstants->Item("APP_NAME")->Value(), "\"Demo, the app\"");
  EXPECT_EQ(ProjectConstants->Item("Red")->EnumName(), "Colors");
  EXPECT_EQ(Keys(*ProjectEnums), (std::vector<std::string>{"Colors", "ThingKind"}));
  EXPECT_EQ(ProjectEnums->Item("ThingKind")->Module(), "clsThing");
  EXPECT_EQ(Keys(*ProjectTypes), (std::vector<std::string>{"Point", "Bare"}));
  EXPECT_EQ(StdModules->Count(), 2);
  // The value kept for a standard module is the length of its text. ProjectModelSync relies on it
  // to notice a change, as the tests below show.
  EXPECT_EQ(vb::CLng(StdModules->Item("basOther")->Value), vb::Len(Module("basOther")->Lines(1, 2)));

  EXPECT_EQ(std::vector<std::string>(ReferencesSeen->begin(), ReferencesSeen->end()),
            (std::vector<std::string>{"VBA", "VBRUN", "VB", "stdole"}));
  EXPECT_TRUE(LibraryProcs->Items().Contains("VBA.MsgBox"));
  EXPECT_TRUE(ProcGroups->Contains("VB.VB_Unqualified"));
  EXPECT_TRUE(LibraryEnums->Items().Contains("VbMsgBoxResult"));
  EXPECT_TRUE(LibraryClasses->Contains("VBA.Collection"));
  EXPECT_EQ(LibraryFolderProcs->Count(), 0);  // no library folder
}

TEST_F(ProjectModel, AComponentWithoutACodeModuleIsPassedOverQuietly) {
  // The same three modules as in the fixture, except that asking clsThing for its code module
  // fails.
  VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "basGlobals", kGlobals},
                             {ide::vbext_ct_ClassModule, "clsThing", kThing},
                             {ide::vbext_ct_StdModule, "basOther", kOther}},
                            {}, {.failingCodeModules = {"clsThing"}});
  tests::ErrorLog log;
  basGlobal::ProjectInitialize();
  EXPECT_FALSE(ProjectEnums->Contains("ThingKind"));
  EXPECT_TRUE(ProjectEnums->Contains("Colors"));
  EXPECT_TRUE(ProjectProcs->Contains("Shared"));
  // Other entries are tolerated here; only one that names the project scan counts as a failure.
  for (const std::string& entry : log.entries)
    EXPECT_EQ(entry.find("clsScanProject"), std::string::npos) << entry;
}

// The model reads each module's code as Lines reads it: a module whose Lines fails is reported and
// left out, the others are read, and once Lines reads again the module is read, not taken as unchanged.
TEST_F(ProjectModel, AModuleWhoseLinesFailIsLeftOutAndReadOnceItReadsAgain) {
  // The fault is limited to basGlobals, so the other two modules can show that one unreadable
  // module does not stop the scan.
  vb::InjectFault("ide.CodeModule.Lines", vb::errPermissionDenied, "basGlobals");
  tests::ErrorLog log;
  // The full build, the sync and the single-module read each meet the failing module, so none of
  // the three may record it as read.
  basGlobal::ProjectInitialize();
  basGlobal::ProjectModelSync();
  basGlobal::ModuleAdd("basGlobals");
  // Cleared before the ASSERT, which leaves the test at once when it fails and would otherwise
  // carry the fault into later tests.
  vb::ClearFaults();
  ASSERT_FALSE(log.reports.empty());
  for (const auto& report : log.reports)
    EXPECT_EQ(report.number, vb::errPermissionDenied) << report.procedure;
  EXPECT_FALSE(ProjectProcs->Contains("Add"));
  EXPECT_FALSE(ProjectEnums->Contains("Colors"));
  EXPECT_TRUE(ProjectEnums->Contains("ThingKind"));
  // With basGlobals unread, basOther is the only source of Shared.
  EXPECT_EQ(ProjectProcs->Item("Shared")->ModuleName(), "basOther");

  // The text is the same as during the failed attempts. Had one of them stored it as the last text
  // read, this call would skip the module and Add would stay missing.
  basGlobal::ModuleAdd("basGlobals");
  EXPECT_TRUE(ProjectProcs->Contains("Add"));
  EXPECT_TRUE(ProjectEnums->Contains("Colors"));
}

TEST_F(ProjectModel, ASyncBeforeTheFirstBuildReadsTheProjectOnceAndReportsNothing) {
  // Null is a different case from an empty collection: the sync has to create these before it can
  // fill them.
  ProjectProcs = nullptr;  // as before the watcher's first tick
  ReferencesSeen = nullptr;
  LibraryClasses = nullptr;
  tests::ErrorLog log;
  basGlobal::ProjectModelSync();
  EXPECT_EQ(log.entries, std::vector<std::string>{});
  EXPECT_EQ(CurrentProjectFile, "NewProject");  // the fixture's project was never saved
  EXPECT_TRUE(ProjectProcs->Contains("Add"));
  EXPECT_TRUE(LibraryClasses->Contains("VBA.Collection"));
  EXPECT_EQ(HostLibraryName, "VBRUN");

  // The project read is not read again, by the watcher or by the next command.
  const Ky_ProcDef* add = ProjectProcs->Item("Add").get();
  // Follow answers whether it had to bring the model up to date: true on the first call over an
  // unread project, as the next tests assert, and false here.
  EXPECT_FALSE(basGlobal::ProjectModelFollow());
  basGlobal::ProjectModelSync();
  EXPECT_EQ(ProjectProcs->Item("Add").get(), add);
}

TEST_F(ProjectModel, SyncFollowsModulesAddedRemovedAndChangedInLength) {
  ASSERT_TRUE(basGlobal::ProjectModelFollow());
  auto other = Module("basOther");
  // The two-line module grows by two lines, so its length differs from the stored one and the sync
  // reads it again.
  other->InsertLines(3, "Public Function Twice(ByVal n As Long) As Long\r\nEnd Function");
  // The IDE picks the name of the new component, which is why the check below asks fresh for it
  // instead of naming it.
  auto fresh = Project()->VBComponents()->Add(ide::vbext_ct_StdModule);
  fresh->CodeModule()->AddFromString("Public NewVar As String\r\nPublic Sub NewProc()\r\nEnd Sub");
  basGlobal::ProjectModelSync();
  EXPECT_TRUE(ProjectProcs->Contains("Twice"));
  EXPECT_EQ(ProjectProcs->Item("NewProc")->ModuleName(), fresh->Name());
  EXPECT_TRUE(ProjectVariables->Contains("NewVar"));
  EXPECT_EQ(StdModules->Count(), 3);

  // One character replaced by another keeps the length: nothing is read again.
  other->ReplaceLine(3, "Public Function Trice(ByVal n As Long) As Long");
  basGlobal::ProjectModelSync();
  EXPECT_TRUE(ProjectProcs->Contains("Twice"));

  // A renamed module leaves under its old name and comes back under the new one; a removed one's
  // items go, its enum's members with it.
  Project()->VBComponents()->Item("basOther")->SetName("basRenamed");
  Project()->VBComponents()->Remove(Project()->VBComponents()->Item("basGlobals"));
  basGlobal::ProjectModelSync();
  // Trice finally shows up because the module counts as new under its new name and is read in
  // full.
  EXPECT_EQ(ProjectProcs->Item("Trice")->ModuleName(), "basRenamed");
  EXPECT_EQ(ProjectProcs->Item("Shared")->ModuleName(), "basRenamed");
  EXPECT_FALSE(ProjectProcs->Contains("Add"));
  EXPECT_FALSE(ProjectProcs->Contains("Project1.GetTickCount"));
  EXPECT_TRUE(ProjectProcs->Contains("Project1.GetVersion"));  // a class module is not followed
  EXPECT_EQ(Keys(*ProjectVariables), (std::vector<std::string>{"NewVar"}));
  EXPECT_EQ(Keys(*ProjectConstants), (std::vector<std::string>{"tkOne"}));
  EXPECT_EQ(Keys(*ProjectEnums), (std::vector<std::string>{"ThingKind"}));
  // Point and Bare both belonged to the removed basGlobals, and the type of the class module was
  // not in the model to begin with.
  EXPECT_EQ(ProjectTypes->Count(), 0);
  EXPECT_FALSE(StdModules->Contains("basOther"));
}

TEST_F(ProjectModel, AModuleScannedAgainIsReadOnlyWhenItOrTheModelChangedSince) {
  basGlobal::ProjectInitialize();  // basOther is the last module read
  const Ky_ProcDef* shared = ProjectProcs->Item("Shared").get();
  // ModuleAdd skips the work when the module was the last one read and its text is still the same.
  basGlobal::ModuleAdd("basOther");
  EXPECT_EQ(ProjectProcs->Item("Shared").get(), shared);  // not read again

  // basGlobals' Shared takes the name; reading basOther again gives it back, though basOther did not
  // change: the model did.
  basGlobal::ModuleAdd("basGlobals");
  EXPECT_EQ(ProjectProcs->Item("Shared")->ModuleName(), "basGlobals");
  basGlobal::ModuleAdd("basOther");
  EXPECT_EQ(ProjectProcs->Item("Shared")->ModuleName(), "basOther");

  // An edit that keeps the module's length is read.
  Module("basOther")->ReplaceLine(1, "Public Sub Shored()");
  basGlobal::ModuleAdd("basOther");
  EXPECT_TRUE(ProjectProcs->Contains("Shored"));
  Module("basOther")->ReplaceLine(1, "Public Sub Shared()");
  basGlobal::ModuleAdd("basOther");

  // An edit, a removal from the model and a new name are each read.
  Module("basOther")->InsertLines(3, "Public Function Twice(ByVal n As Long) As Long\r\nEnd Function");
  basGlobal::ModuleAdd("basOther");
  EXPECT_TRUE(ProjectProcs->Contains("Twice"));
  // The removal leaves the source untouched, so comparing text alone would skip the next read and
  // Twice would stay gone. Removing a module must therefore also void the memory of the last read.
  basGlobal::ModuleRemove("basOther");
  basGlobal::ModuleAdd("basOther");
  EXPECT_EQ(ProjectProcs->Item("Twice")->ModuleName(), "basOther");
  Project()->VBComponents()->Item("basOther")->SetName("basRenamed");
  // The text is unchanged here too. The new name alone must cause a read, or Twice would still be
  // credited to basOther.
  basGlobal::ModuleAdd("basRenamed");
  EXPECT_EQ(ProjectProcs->Item("Twice")->ModuleName(), "basRenamed");
}

TEST_F(ProjectModel, SyncFollowsReferencesAddedAndRemovedByWholeName) {
  // A library whose name is the end of another's ("B" of "VB") is still read when it is added.
  const std::string folder = Linux("typelibs");
  std::filesystem::create_directories(folder);
  // SetTypeLibFolder replaces the folder instead of adding one, so the shipped descriptions are
  // copied next to the new one; VBA, VBRUN and VB must still be found there.
  for (const auto& entry : std::filesystem::directory_iterator(QUILLO_TYPELIBS_SHIPPED))
    std::filesystem::copy(entry.path(), folder);
  // The .tld text describes the library and names the file it belongs to. The .tlb itself can stay
  // empty, as it only has to exist for AddFromFile.
  WriteRaw("typelibs/B.tld", "library B\nfile B.tlb\nmodule Tools\n  function Ping() As Long\nend\n");
  WriteRaw("libs/B.tlb", "");
  com::SetTypeLibFolder(folder);

  // This first call builds the model with stdole still referenced, so that the sync below has
  // something to take out.
  ASSERT_TRUE(basGlobal::ProjectModelFollow());
  auto references = Project()->References();
  references->Remove(references->Item("stdole"));
  references->AddFromFile(Root("libs\\B.tlb"));
  basGlobal::ProjectModelSync();
  // The references that stay keep their order and the new one goes to the end. Matching by part of
  // a name would find B inside VB and never read it.
  EXPECT_EQ(std::vector<std::string>(ReferencesSeen->begin(), ReferencesSeen->end()),
            (std::vector<std::string>{"VBA", "VBRUN", "VB", "B"}));
  EXPECT_TRUE(LibraryProcs->Items().Contains("B.Ping"));
  EXPECT_TRUE(ProcGroups->Contains("B.Tools"));
  for (const auto& p : LibraryProcs->Items()) EXPECT_NE(p->Project(), "stdole");
  // Removing a reference must clear procedures, groups, enums and classes alike, so one item of
  // each kind is looked for.
  EXPECT_FALSE(ProcGroups->Contains("stdole.StdFunctions"));
  EXPECT_FALSE(LibraryEnums->Items().Contains("OLE_TRISTATE"));
  EXPECT_FALSE(LibraryClasses->Contains("stdole.StdFont"));
  EXPECT_TRUE(LibraryProcs->Items().Contains("VB.Load"));  // the others stay
}

TEST_F(ProjectModel, LibraryFolderModulesAndTheirPublicProcedures) {
  // One file with the reasons for leaving a procedure out: Hidden is private, OneLine ends on its
  // own header line, and Twice repeats an argument. Foo carries the words End Sub in a comment on
  // its header, which must not be taken for its end.
  WriteRaw("Library/A.bas",
           "Attribute VB_Name = \"modA\"\r\n"
           "Public Function Bar(ByVal x As Long) As Long\r\n  Bar = x\r\nEnd Function\r\n"
           "Private Sub Hidden()\r\nEnd Sub\r\n"
           "Sub OneLine(): End Sub\r\n"
           "Public Sub Twice(a, a)\r\nEnd Sub\r\n"
           "Sub Foo() ' End Sub later\r\n  Beep\r\nEnd Sub\r\n");
  WriteRaw("Library/Sub/B.bas", "Sub Foo()\r\nEnd Sub\r\nSub Open()\r\n  x = 1\r\n");
  tests::ErrorLog log;
  basGlobal::ProjectInitialize();
  EXPECT_EQ(log.entries, std::vector<std::string>{});  // a header that repeats an argument is left out
  EXPECT_TRUE(ProcGroups->Contains("Library.modA"));
  EXPECT_TRUE(ProcGroups->Contains("Library.B"));  // no VB_Name: the file's name
  std::vector<std::string> procs;
  for (const auto& p : LibraryFolderProcs->Items()) procs.push_back(p->ModuleName() + "." + p->Name());
  // Sub-folders first: B's Foo stays; an unended Sub takes the rest of its file.
  EXPECT_EQ(procs, (std::vector<std::string>{"B.Foo", "B.Open", "modA.Bar"}));
  EXPECT_EQ(LibraryFolderProcs->Items().Item("Library.Open")->ProcCode(), "Sub Open()\r\n  x = 1\r\n");
}

TEST_F(ProjectModel, LookupsOverTheModel) {
  basGlobal::ProjectInitialize();
  // Plays the part of a calling module's own enums, which the project model does not hold.
  EnumCollection module_enums;
  auto local = std::make_shared<clsEnum>();
  local->SetName("LocalKind");
  module_enums.Add(local, "LocalKind");
  // Built-in type names are compared with their exact case, so Long is no object but long is.
  // Colors, LocalKind, VbMsgBoxStyle and Point are recognised as a project enum, a module enum, a
  // library enum and a Type. A name found in none of these places is taken for an object, except
  // the empty one.
  const struct {
    const char* name;
    bool object;
  } cases[] = {{"Long", false},      {"long", true},           {"Colors", false},
               {"LocalKind", false}, {"VbMsgBoxStyle", false}, {"Point", false},
               {"Object", true},     {"clsThing", true},       {"", false}};
  for (const auto& c : cases)
    EXPECT_EQ(basGlobal::TypeIsObject(c.name, &module_enums, nullptr), c.object) << c.name;
  // The start value of -1 shows that a hit writes the output. The miss further down leaves the 3
  // from the earlier hit in place, so callers must go by the return value.
  int32_t where = -1;
  EXPECT_TRUE(basGlobal::IsEnumName("VbMsgBoxStyle", nullptr, where));
  EXPECT_EQ(where, 3);
  EXPECT_FALSE(basGlobal::IsEnumName("Nope", nullptr, where));
  EXPECT_EQ(where, 3);
  EXPECT_TRUE(basGlobal::ComponentExists("CLSTHING"));
  EXPECT_FALSE(basGlobal::ComponentExists("clsNone"));

  // A standard module's own procedures are its private ones; another module's are its Subs and
  // Functions, private ones included, without property procedures.
  auto globals = basGlobal::ModuleProperProcsGet(Project()->VBComponents()->Item("basGlobals"), false);
  EXPECT_EQ(Keys(*globals), (std::vector<std::string>{"Helper"}));
  // The flag set to true asks as if from another module. Neither answer contains the Declares
  // GetTickCount and Sleep.
  EXPECT_EQ(Keys(*basGlobal::ModuleProperProcsGet(Project()->VBComponents()->Item("basGlobals"), true)),
            (std::vector<std::string>{"Add", "Helper", "Shared"}));
}

TEST_F(ProjectModel, TheSampleProjectFromItsFiles) {
  VBInstance = ide::VBE::Create();
  // The simulated IDE takes Windows paths, so the path of the sample on the host is converted
  // first.
  VBInstance->VBProjects()->AddFromFile(
      win::WindowsPath(QUILLO_FIXTURES "/../../examples/sample/Sample.vbp"));
  tests::ErrorLog log;
  basGlobal::ProjectInitialize();
  EXPECT_TRUE(log.entries.empty()) << log.entries.front();
  const std::string text = basGlobal::ModelText();
  // Fields are separated by tabs and each expected line runs to its line break, so an extra or
  // changed field at the end fails as well. For an enum member the third field is the enum, as
  // with OrderState, and for a plain constant it is the module. Variables leave the project field
  // empty.
  for (const char* line : {
           "procedure\tSample\tmodText\tPadLeft\tFunction Public(ByVal Text As String, ByVal Width As "
           "Integer, "
           "Optional ByVal PadChar As String = \" \") As String\r\n",
           "procedure\tSample\tmodMain\tGetTickCount\tFunction Public() As Long\r\n",
           "variable\t\tmodMain\tgCustomers\tAs colCustomers\r\n",
           "constant\t\tmodMain\tDEFAULT_DISCOUNT\tAs Variant = 0.05\r\n",
           "constant\tSample\tOrderState\tosCancelled\tAs Long\r\n",
           "enum\tSample\tmodMain\tOrderState\tosNew, osPaid, osShipped, osCancelled\r\n",
           "type\tSample\tmodMain\tOrderLine\t\r\n",
           "reference\tstdole\t\tstdole\t\r\n",
       })
    EXPECT_NE(text.find(line), std::string::npos) << line;
  // The tabs on both sides make this a search for a whole field, not for part of a longer name.
  EXPECT_EQ(text.find("\tLoadCustomers\t"), std::string::npos);  // private
  EXPECT_EQ(text.find("\tAppState\t"), std::string::npos);
}

TEST_F(ProjectModel, TextListsTheModelOneItemALineInAStableOrder) {
  basGlobal::ProjectInitialize();
  const std::string text = basGlobal::ModelText();
  EXPECT_NE(text.find("procedure\tProject1\tbasGlobals\tAdd\tFunction Public(ByVal a As Long, ByVal b As "
                      "Long) As Long\r\n"),
            std::string::npos);
  // A member of an enum is listed with its type only, although the source says Red = 1; a plain
  // constant such as DEFAULT_DISCOUNT shows its value.
  EXPECT_NE(text.find("constant\tProject1\tColors\tRed\tAs Long\r\n"), std::string::npos);
  EXPECT_NE(
      text.find("library-procedure\tVBA\tInteraction\tMsgBox\tFunction(Prompt, [Buttons As VbMsgBoxStyle = "
                "vbOKOnly], [Title], [HelpFile], [Context]) As VbMsgBoxResult\r\n"),
      std::string::npos);
  EXPECT_LT(text.find("procedure\t"), text.find("variable\t"));
  // Building twice must give the same text to the byte, so neither the order nor the content may
  // depend on what the model held before.
  basGlobal::ProjectInitialize();
  EXPECT_EQ(basGlobal::ModelText(), text);
}

}  // namespace
