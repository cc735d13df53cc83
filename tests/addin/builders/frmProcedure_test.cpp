// The Procedure Builder: what init shows, the option boxes and their remembered values, Friend by
// module, the argument list's buttons, and what OK checks, asks and writes; Method mode with a small
// stand-in of the Class Builder.
#include "addin/builders/frmProcedure.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "addin/codegen/clsClass.h"
#include "addin/codegen/colProcedures.h"
#include "addin/services/late_bound.h"
#include "platform/ui/listview.h"
#include "platform/vb/faults.h"
#include "tests/addin/builders/builders_fixture.h"
#include "tests/support/awkward_module.h"
#include "tests/support/vb6_grammar.h"

namespace {

const char* const kModule =
    "Option Explicit\r\n"        // 1
    "Dim mlngCount As Long\r\n"  // 2
    "\r\n"                       // 3
    "Sub Go(a As Long)\r\n"      // 4
    "    Total = a\r\n"          // 5
    "\r\n"                       // 6
    "End Sub";                   // 7

// The two tags cut the handler into a part that goes above the procedure's body and a part that
// goes below it. The braces are filled in when the procedure is written: with Total as a Function,
// Exit {PROCEDURETYPE} becomes Exit Function. The quotes round {PROCEDURENAME} matter, because
// with the procedure constant on the whole quoted text is replaced by cstrProcedure.
const char* const kHandlerTemplate =
    "    On Error GoTo {HANDLEERRORLABEL}\r\n<end_of_top>\r\n<begin_of_bottom>\r\n{HANDLEEXITLABEL}:\r\n"
    "    Exit {PROCEDURETYPE}\r\n{HANDLEERRORLABEL}:\r\n    MsgBox \"{PROCEDURENAME}\"\r\n    Resume "
    "{HANDLEEXITLABEL}\r\n";

// The Class Builder as the Method Builder sees it: its method being edited, the class, the class name,
// the method list and its view, all by name.
class ClassBuilderStandIn : public ui::Form {
 public:
  // The form name is the same one MethodBuilder registers with LateBound and TearDown removes;
  // change them together.
  ClassBuilderStandIn() : ui::Form("frmClass") {}
  // The table is built once and shared by all instances, so its entries capture nothing and reach
  // the form through the parameter f. Each entry is declared with no arguments. A member the
  // Method Builder starts to ask for by name must be added here as well.
  vb::Variant CallByName(std::string_view member, ui::Args& args) override {
    static const auto table =
        ui::DispatchTable<ClassBuilderStandIn>()
            .Add("SelectedMethod", 0,
                 [](ClassBuilderStandIn& f, ui::Args&) { return vb::Variant(f.SelectedMethod); })
            .Add("Class", 0, [](ClassBuilderStandIn& f, ui::Args&) { return vb::Variant(f.Class); })
            .Add("MethodsList", 0, [](ClassBuilderStandIn& f, ui::Args&) {
              // Cleared before it is filled, so calling it again after a method is added or
              // renamed leaves one row per method, in the order of the class's collection.
              f.lvMethods->ListItems().Clear();
              for (const auto& method : *f.Class->Methods())
                f.lvMethods->ListItems().Add(0, "", method->Name);
            });
    return table.Call(*this, member, args);
  }
  // Empty stands for a new method; a test that edits one puts it here before the builder is
  // initialised.
  std::shared_ptr<clsProcedure> SelectedMethod;
  std::shared_ptr<clsClass> Class = std::make_shared<clsClass>();
  // The controls are created by member initialisers, which run after the base Form is constructed,
  // so Add has a form to attach them to.
  std::shared_ptr<ui::TextBox> txtClassName = Add<ui::TextBox>("txtClassName");
  std::shared_ptr<ui::ListView> lvMethods = Add<ui::ListView>("lvMethods");
};

// Each test starts with all the options set below switched off and turns on what it needs, so the
// expected module text can be written out in full. Opened and Shown hand back a live dialog; Ok
// presses its button and reports whether it closed.
class ProcedureBuilder : public tests::BuildersTest {
 protected:
  void SetUp() override {
    BuildersTest::SetUp();
    // The file names without their extension are what the error handler box lists, so the names
    // written here must match the entries and settings used in the tests. Both files get the same
    // text, as the tests tell them apart by name.
    for (const char* name : {"On Error GoTo HandleError", "On Error Resume Next"})
      WriteAddin(std::string("quillo/Fragments/ErrorHandlers/") + name + ".bas", kHandlerTemplate);
    WriteAddin("quillo/Fragments/Headers And Comments/ProcedureHeader.bas",
               "' {PROCEDURENAME}: {DESCRIPTION}\r\n");
    // No option unless a test asks for it.
    for (int32_t item : {Setting::AddErrorHandlingProcedure, Setting::AddErrorHandlingMethod}) Set(item, "");
    // These settings are flags, so off is "0"; the two error handler settings above hold the name
    // of a handler, so there off is an empty string.
    for (int32_t item :
         {Setting::AddHeaderProcedure, Setting::AddProcedureConstant, Setting::AddModuleConstantProcedure,
          Setting::AddHourglassProcedure, Setting::ArgumentsOnSeparateLines, Setting::AddReturnStatement,
          Setting::AddHeaderMethod, Setting::AddMethodConstant, Setting::AddModuleConstantMethod})
      Set(item, "0");
  }
  void TearDown() override {
    LateBound::UnregisterForm("frmClass");
    HostLibraryName.clear();
    BuildersTest::TearDown();
  }

  // The modules open, the caret in the first, and the builder initialised and shown modeless.
  // The modules open, the caret (or a selection on its line) in the first, and the builder initialised
  // and shown modeless.
  std::shared_ptr<frmProcedure> Opened(const std::vector<ide::FixtureModule>& modules, int32_t line,
                                       int32_t column = 1, int32_t endColumn = 0) {
    OpenModules(modules, {.component = modules.front().name,
                          .startLine = line,
                          .startColumn = column,
                          .endLine = line,
                          .endColumn = endColumn ? endColumn : column});
    return Shown();
  }
  std::shared_ptr<frmProcedure> Opened(int32_t line = 3, int32_t column = 1, int32_t endColumn = 0) {
    return Opened({{ide::vbext_ct_StdModule, "basMain", kModule}}, line, column, endColumn);
  }
  // The order is init and then Show, as init fills the lists from the settings and the open
  // module. Modeless matters too: a modal Show would not return until the dialog closed, and the
  // test could not press anything.
  static std::shared_ptr<frmProcedure> Shown(bool isMethod = false) {
    auto builder = std::make_shared<frmProcedure>();
    builder->init(isMethod);
    builder->Show(ui::vbModeless);
    return builder;
  }
  // Puts the argument straight into the dialog's model and then has the list drawn again, without
  // going through a dialog for arguments. The number is the count before adding plus one, so
  // numbers run 1, 2, 3 without gaps, which ArgumentsList relies on. The last false leaves ByVal
  // off; the edited method further down passes true and is listed as "ByVal lngCount As Long".
  static void AddArgument(frmProcedure& f, const std::string& name, bool optional = false,
                          bool paramArray = false) {
    auto& arguments = *f.Procedure->Arguments();
    arguments.Add(name, "Long", optional, "", false, paramArray, arguments.Count() + 1, false);
    int32_t first = 0;
    f.ArgumentsList(first);
  }
  static std::vector<std::string> Listed(const frmProcedure& f) { return Entries(*f.lstArguments); }
  // Setting a command button's Value to True fires its Click in VB. The result says that the
  // dialog closed, not that something was written: answering Cancel to the question about a name
  // closes it too, so the tests of that question look at both.
  static bool Ok(frmProcedure& f) {
    f.cmdOK->SetValue(true);
    return !f.Loaded();
  }
};

TEST_F(ProcedureBuilder, InitShowsTheListsAndProposesTheWordAtTheCaret) {
  // The selection covers Total in "    Total = a", which is why the name box is expected to show
  // that word.
  auto builder = Opened(5, 5, 10);
  EXPECT_EQ(builder->Caption(), "Procedure Builder");
  EXPECT_EQ(builder->txtName->Text(), "Total");
  EXPECT_EQ(Entries(*builder->cboModule),
            (std::vector<std::string>{"<New Module>", "<New Class Module>", "basMain"}));
  EXPECT_EQ(builder->cboModule->Text(), "basMain");
  EXPECT_EQ(Entries(*builder->cboAccessibility), (std::vector<std::string>{"", "Public", "Private"}));
  EXPECT_EQ(Entries(*builder->cboProcType), (std::vector<std::string>{"Function", "Sub"}));
  EXPECT_EQ(builder->cboProcType->Text(), "Function");
  EXPECT_EQ(Entries(*builder->cboAddErrorHandler),
            (std::vector<std::string>{"", "On Error GoTo HandleError", "On Error Resume Next"}));
  EXPECT_EQ(builder->cboReturnValueType->List(0), "(none)");
  EXPECT_TRUE(builder->cboModule->Enabled());
  EXPECT_FALSE(builder->chkArgumentsOnSeparateLine->Enabled());  // no arguments yet

  // On a blank line the name box of a fresh dialog stays empty; the shared instance starts anew.
  ui::Unload(*builder);
  // The same object is initialised again after its unload. A name left over from the first opening
  // would show up here, because the caret's line has no word to overwrite it with.
  OpenCode(kModule, {.component = "basMain", .startLine = 6, .startColumn = 5});
  builder->init();
  EXPECT_EQ(builder->txtName->Text(), "");
  EXPECT_EQ(builder->Procedure->Arguments()->Count(), 0);
}

TEST_F(ProcedureBuilder, OptionsComeFromTheSettingsOfTheMode) {
  // Written in lower case on purpose: the setting is matched to the list without regard to case,
  // and the box then shows the entry in the spelling of the file name.
  Set(Setting::AddErrorHandlingProcedure, "on error goto handleerror");
  // "-1", "yes" and "true" are three spellings of on, and each must end up as a checked box.
  Set(Setting::AddHeaderProcedure, "-1");
  Set(Setting::AddHourglassProcedure, "yes");
  Set(Setting::AddModuleConstantProcedure, "true");
  HostLibraryName = "Outlook";
  auto builder = Opened();
  EXPECT_TRUE(builder->HasErrorHandler());
  EXPECT_EQ(builder->cboAddErrorHandler->Text(), "On Error GoTo HandleError");
  EXPECT_EQ(builder->chkAddHeader->Value(), ui::vbChecked);
  EXPECT_EQ(builder->chkAddProcedureConstant->Value(), ui::vbUnchecked);
  // A host without an hourglass: the box is disabled and keeps what the setting says.
  EXPECT_FALSE(builder->chkAddHourglass->Enabled());
  EXPECT_EQ(builder->chkAddHourglass->Value(), ui::vbChecked);
  EXPECT_TRUE(builder->chkAddModuleConstant->Enabled());
  EXPECT_EQ(builder->chkAddModuleConstant->Value(), ui::vbChecked);

  // A module that declares its name constant: checked and disabled; another module only re-enables.
  Set(Setting::AddModuleConstantProcedure, "0");
  // The setting is "0" here, so the check mark can only come from the constant found in basMain.
  // Settings are read when a dialog is initialised, so the change needs a new builder to take
  // effect.
  builder = Opened({{ide::vbext_ct_StdModule, "basMain", "Private Const cstrModule = \"basMain\"\r\n"},
                    {ide::vbext_ct_StdModule, "basOther", ""}},
                   1);
  EXPECT_FALSE(builder->chkAddModuleConstant->Enabled());
  EXPECT_EQ(builder->chkAddModuleConstant->Value(), ui::vbChecked);
  // Going to basOther enables the box but leaves it checked, although the setting says off. The
  // choice of module changes whether the box can be used and does not go back to the setting.
  Choose(*builder->cboModule, "basOther");
  EXPECT_TRUE(builder->chkAddModuleConstant->Enabled());
  EXPECT_EQ(builder->chkAddModuleConstant->Value(), ui::vbChecked);
  Choose(*builder->cboModule, "basMain");
  EXPECT_FALSE(builder->chkAddModuleConstant->Enabled());
}

// A box that is switched off shows unchecked, yet the value it had must survive for when it is
// switched on again. The test goes from Function to Sub and back twice, first with the value from
// the setting and then with one set by hand.
TEST_F(ProcedureBuilder, TheKindAndTheArgumentsDecideTheTwoRememberedBoxes) {
  Set(Setting::AddReturnStatement, "1");
  Set(Setting::ArgumentsOnSeparateLines, "1");
  auto builder = Opened();
  auto& f = *builder;
  EXPECT_EQ(f.chkAddReturnStatement->Value(), ui::vbChecked);
  Choose(*f.cboProcType, "Sub");
  EXPECT_FALSE(f.cboReturnValueType->Enabled());
  EXPECT_FALSE(f.lblReturnValueType->Enabled());
  EXPECT_FALSE(f.chkAddReturnStatement->Enabled());
  EXPECT_EQ(f.chkAddReturnStatement->Value(), ui::vbUnchecked);
  Choose(*f.cboProcType, "Function");
  EXPECT_EQ(f.chkAddReturnStatement->Value(), ui::vbChecked);  // the setting's default comes back
  // PersonSets acts as the developer, which is what makes the new value the remembered one. The
  // unchecking that comes with Sub must not be remembered in the same way, or going back to
  // Function could never restore a check mark.
  PersonSets(f, "chkAddReturnStatement", "0");
  Choose(*f.cboProcType, "Sub");
  Choose(*f.cboProcType, "Function");
  EXPECT_EQ(f.chkAddReturnStatement->Value(), ui::vbUnchecked);  // what the developer clicked

  // The first argument enables "one per line" with its remembered value once the list has the focus.
  AddArgument(f, "a");
  // Adding the argument to the model and drawing the list is not enough to enable the box; that
  // happens when the list receives the focus, as it does after the next line.
  EXPECT_FALSE(f.chkArgumentsOnSeparateLine->Enabled());
  f.lstArguments->SetFocus();
  EXPECT_TRUE(f.chkArgumentsOnSeparateLine->Enabled());
  EXPECT_EQ(f.chkArgumentsOnSeparateLine->Value(), ui::vbChecked);
}

TEST_F(ProcedureBuilder, FriendIsOfferedForClassModulesOnly) {
  const std::vector<ide::FixtureModule> modules = {{ide::vbext_ct_StdModule, "basMain", kModule},
                                                   {ide::vbext_ct_ClassModule, "clsThing", ""}};
  struct Case {
    const char* module;
    bool friendOffered;
  } cases[] = {{"<New Class Module>", true}, {"clsThing", true}, {"<New Module>", false}, {"basMain", false}};
  for (const auto& c : cases) {
    // A new dialog for each case, so that a Friend entry added for one module cannot still be in
    // the list for the next.
    auto builder = Opened(modules, 3);
    Choose(*builder->cboModule, c.module);
    EXPECT_EQ(basGlobal::ListFindExact(*builder->cboAccessibility, "Friend") >= 0, c.friendOffered)
        << c.module;
  }
  // Friend chosen, then a standard module: the entry goes, the empty one shows, the model follows.
  auto builder = Opened(modules, 3);
  Choose(*builder->cboModule, "clsThing");
  // The entry is removed while it is the chosen one. The model has to be cleared along with the
  // box, or the procedure would be written as Friend in a standard module, which VB does not
  // accept.
  PersonSets(*builder, "cboAccessibility", "Friend");
  EXPECT_EQ(builder->Procedure->AccessibleType, "Friend");
  Choose(*builder->cboModule, "basMain");
  EXPECT_EQ(builder->cboAccessibility->Text(), "");
  EXPECT_EQ(builder->Procedure->AccessibleType, "");
  // A typed module name of no component offers no Friend either.
  PersonSets(*builder, "cboModule", "clsNew");
  // ListFindExact gives a negative index when the text is not in the list.
  EXPECT_LT(basGlobal::ListFindExact(*builder->cboAccessibility, "Friend"), 0);
}

TEST_F(ProcedureBuilder, ArgumentButtonsDeleteAndMoveWithinTheEnds) {
  auto builder = Opened();
  auto& f = *builder;
  for (const char* name : {"a", "b", "c"}) AddArgument(f, name);
  const std::vector<std::string> abc = {"a As Long", "b As Long", "c As Long"};
  // -1 is no selection. The delete button must return before it asks, since there is no argument
  // to name in the question.
  f.lstArguments->SetListIndex(-1);
  f.cmdDelArg->SetValue(true);  // nothing selected: nothing asked
  EXPECT_TRUE(user->boxes.empty());
  // Up on the first entry and Down on the last have no neighbour to change places with, so both
  // must leave the order as it is.
  f.lstArguments->SetListIndex(0);
  f.cmdUpArg->SetValue(true);
  f.lstArguments->SetListIndex(2);
  f.cmdDownArg->SetValue(true);
  EXPECT_EQ(Listed(f), abc);
  // Down from the first, then up again by Ctrl+Alt+T, and down by Ctrl+Alt+B.
  f.lstArguments->SetListIndex(0);
  // Down swaps a with b, giving b, a, c, and the selection moves along to index 1. Because it
  // follows the argument, the next key acts on a again and brings back a, b, c with index 0.
  f.cmdDownArg->SetValue(true);
  EXPECT_EQ(Listed(f), (std::vector<std::string>{"b As Long", "a As Long", "c As Long"}));
  EXPECT_EQ(f.lstArguments->ListIndex(), 1);
  // In this key notation ^ is Ctrl and % is Alt.
  Act(f, ui::DialogAction::Keys, "", "^%t");
  EXPECT_EQ(Listed(f), abc);
  EXPECT_EQ(f.lstArguments->ListIndex(), 0);
  Act(f, ui::DialogAction::Keys, "", "^%b");
  EXPECT_EQ(f.lstArguments->ListIndex(), 1);

  // Delete asks first; No keeps it, Yes removes it and the rest are numbered again.
  f.lstArguments->SetListIndex(0);
  // The answers are used in the order they are queued: No for the button, Yes for Ctrl+Alt+D.
  // After the last move the list reads b, a, c, so index 0 is b. The first attempt leaves it
  // selected, and the second deletes that same entry.
  user->Answer(ui::vbNo).Answer(ui::vbYes);
  f.cmdDelArg->SetValue(true);
  EXPECT_EQ(Listed(f).size(), 3u);
  Act(f, ui::DialogAction::Keys, "", "^%d");
  ASSERT_EQ(user->boxes.size(), 2u);
  EXPECT_EQ(user->boxes[0].prompt, "Delete 'b As Long'?");
  EXPECT_EQ(user->boxes[0].buttons, ui::vbYesNo | ui::vbQuestion);
  EXPECT_EQ(Listed(f), (std::vector<std::string>{"a As Long", "c As Long"}));
  // c had number 3. With b gone the numbers must close up to 1 and 2, because a gap would make the
  // list fail to draw, as the next test shows.
  EXPECT_EQ(f.Procedure->Arguments()->Item("c")->Number, 2);
}

TEST_F(ProcedureBuilder, AnArgumentNumberOutOfRangeLeavesTheListEmpty) {
  tests::ErrorLog log;
  auto builder = Opened();
  // Bypasses AddArgument to get a wrong number: 3 in a collection of one. Drawing places arguments
  // by number, so this one falls outside the range. The error is logged with its number and the
  // procedure's name, and the list stays empty instead of showing a part of the arguments.
  builder->Procedure->Arguments()->Add("a", "", false, "", false, false, 3, false);
  int32_t first = 0;
  builder->ArgumentsList(first);
  EXPECT_TRUE(Listed(*builder).empty());
  EXPECT_EQ(log.entries, std::vector<std::string>{"9 frmProcedure.ArgumentsList"});
}

TEST_F(ProcedureBuilder, ASubWithoutOptionsGoesAfterTheDeclarations) {
  auto builder = Opened();
  builder->txtName->SetText("DoIt");
  Choose(*builder->cboProcType, "Sub");
  PersonSets(*builder, "cboAccessibility", "Public");
  ASSERT_TRUE(Ok(*builder));
  // One blank line from the declarations and one from the procedure below.
  EXPECT_EQ(Code(),
            "Option Explicit\r\nDim mlngCount As Long\r\n\r\nPublic Sub DoIt()\r\n\r\nEnd Sub\r\n\r\n"
            "Sub Go(a As Long)\r\n    Total = a\r\n\r\nEnd Sub");
  EXPECT_TRUE(tests::ParsesAsVb(Code()));
  EXPECT_EQ(win::clipboard::GetText(), "DoIt");
}

TEST_F(ProcedureBuilder, TheRequestForTheModulesEndLastsOneOpening) {
  auto builder = Opened();
  // The request is made, the dialog initialised again and then cancelled. That opening uses the
  // request up even though nothing was written, so the opening after it must put the procedure in
  // its usual place.
  builder->SetAddProcedureToEndOfModule(true);
  builder->init();
  builder->cmdCancel->SetValue(true);
  builder->init();
  builder->Show(ui::vbModeless);
  builder->txtName->SetText("DoIt");
  ASSERT_TRUE(Ok(*builder));
  // If DoIt were missing, find would give npos, the largest value there is, and the comparison
  // would fail, so this also checks that the procedure was written.
  EXPECT_LT(Code().find("Function DoIt()"), Code().find("Sub Go("));  // after the declarations
}

TEST_F(ProcedureBuilder, EveryOptionOnAtTheEndOfTheModule) {
  Set(Setting::AddErrorHandlingProcedure, "On Error GoTo HandleError");
  for (int32_t item : {Setting::AddHeaderProcedure, Setting::AddProcedureConstant,
                       Setting::AddModuleConstantProcedure, Setting::AddReturnStatement})
    Set(item, "-1");
  auto builder = Opened();
  // Set after init and before OK, so it applies to this opening.
  builder->SetAddProcedureToEndOfModule(true);
  builder->txtName->SetText("Total");
  builder->txtDescription->SetText("the sum");
  builder->cboReturnValueType->SetText("Long");
  Choose(*builder->cboStatic, "Static");
  AddArgument(*builder, "a");
  ASSERT_TRUE(Ok(*builder));
  // The constant goes directly below Option Explicit and above the Dim, while the procedure goes
  // after End Sub with one blank line between. Inside it the order is header, name constant, top
  // of the handler, return line, bottom of the handler. The MsgBox line shows the constant in
  // place of the quoted name, and the return line stands above HandleExit so that the normal path
  // runs through it.
  EXPECT_EQ(Code(),
            "Option Explicit\r\n"
            "Private Const cstrModule As String = \"basMain\"\r\n"
            "Dim mlngCount As Long\r\n"
            "\r\n"
            "Sub Go(a As Long)\r\n"
            "    Total = a\r\n"
            "\r\n"
            "End Sub\r\n"
            "\r\n"
            "Static Function Total(a As Long) As Long\r\n"
            "' Total: the sum\r\n"
            "    \r\n"
            "    Const cstrProcedure = \"Total\"\r\n"
            "    On Error GoTo HandleError\r\n"
            "\r\n"
            "\r\n"
            "    Total = Empty\r\n"
            "HandleExit:\r\n"
            "    Exit Function\r\n"
            "HandleError:\r\n"
            "    MsgBox cstrProcedure\r\n"
            "    Resume HandleExit\r\n"
            "End Function");
  EXPECT_TRUE(tests::ParsesAsVb(Code()));
}

// The form of the return line depends on what the type name stands for: an Enum is a number and
// takes a plain assignment, a class needs Set, and a Type gets no line. The builder must therefore
// look the name up in the project, including private declarations that the list of types does not
// offer.
TEST_F(ProcedureBuilder, TheReturnLineOfAnEnumOrATypeIsNoSet) {
  Set(Setting::AddReturnStatement, "-1");
  const std::string declarations =
      "Option Explicit\r\n"
      "Public Enum OrderState\r\n    osNew\r\nEnd Enum\r\n"
      "Public Type OrderLine\r\n    Qty As Long\r\nEnd Type\r\n"
      "Private Enum Phase\r\n    phStart\r\nEnd Enum\r\n"
      "Private Type Range\r\n    Low As Long\r\nEnd Type\r\n";
  struct Case {
    const char* type;  // chosen from the list, or typed when the list lacks it
    const char* body;  // between the declaration line and End Function
  } cases[] = {
      {"OrderState", "\r\n\r\n    Result = Empty\r\n"},
      {"Phase", "\r\n\r\n    Result = Empty\r\n"},  // a private Enum of the module, typed
      // Nothing assigns Empty to a Type; its result is empty already.
      {"OrderLine", "\r\n"},
      {"Range", "\r\n"},
      {"clsOrder", "\r\n\r\n    Set Result = Nothing\r\n"},
  };
  for (const auto& c : cases) {
    auto builder = Opened({{ide::vbext_ct_StdModule, "basMain", declarations},
                           {ide::vbext_ct_ClassModule, "clsOrder", "Option Explicit\r\n"}},
                          1);
    PersonSets(*builder, "txtName", "Result");
    PersonSets(*builder, "cboAccessibility", "Private");  // a Public one would not compile with Phase
    PersonSets(*builder, "cboReturnValueType", c.type);
    ASSERT_TRUE(Ok(*builder)) << c.type;
    // The declarations end with a line break, so one more makes the blank line above the
    // procedure. For OrderLine the body is a single blank line between the declaration and End
    // Function; for OrderState there are two blank lines and then "    Result = Empty".
    EXPECT_EQ(Code(),
              declarations + "\r\nPrivate Function Result() As " + c.type + "\r\n" + c.body + "End Function")
        << c.type;
  }
}

TEST_F(ProcedureBuilder, AnErrorHandlerWhoseIncludeFailsWritesNothing) {
  // The first file includes itself. The second is written outside the add-in's folder and really
  // exists, so its case tests the check on the path and not a failure to find the file.
  WriteAddin("self.txt", "again {INCLUDE self.txt}\r\n");
  WriteRaw("outside.txt", "secret\r\n");
  struct Case {
    const char* include;
    const char* report;
  } cases[] = {
      {"self.txt", "28 Include loops back to: self.txt"},
      {"..\\outside.txt", "75 Include outside the add-in's folder: ..\\outside.txt"},
      {"missing.txt", "53 Include not found: missing.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.include);
    // The same fragment is written anew for each case, with the include in the part below
    // <begin_of_bottom>. A builder that wrote the top of the handler before it had worked out the
    // bottom would leave half a procedure in the module, which the comparison with kModule below
    // would show.
    WriteAddin("quillo/Fragments/ErrorHandlers/Included.bas",
               std::string("    On Error GoTo {HANDLEERRORLABEL}\r\n<begin_of_bottom>\r\n{INCLUDE ") +
                   c.include + "}\r\n");
    auto builder = Opened();
    PersonSets(*builder, "txtName", "DoIt");
    PersonSets(*builder, "cboAddErrorHandler", "Included");
    // A new log for each case, created after the dialog has opened, so the single report expected
    // is the one from pressing OK.
    tests::ErrorLog log;
    Act(*builder, ui::DialogAction::Click, "cmdOK");
    ASSERT_EQ(log.reports.size(), 1u);
    EXPECT_EQ(std::to_string(log.reports[0].number) + " " + log.reports[0].description, c.report);
    EXPECT_TRUE(builder->Visible());
    EXPECT_EQ(Code(), kModule);
    ui::Unload(*builder);
  }
}

TEST_F(ProcedureBuilder, TheModuleTextDecidesWhereTheProcedureGoes) {
  struct Case {
    const char* what;
    const char* moduleText;
    // Queues the replies for the case. It is called after the earlier boxes have been cleared and
    // before OK is pressed, as the replies must be waiting when the question comes.
    std::function<void(tests::WatchingUser&)> answers;
    const char* writtenTo;  // "" for nothing written and the dialog open
  } cases[] = {
      {"a new module, named in any case", "<new module>", [](auto& u) { u.Input(" basNew "); }, "basNew"},
      {"a new class module", "<New Class Module>", [](auto& u) { u.Input("clsNew"); }, "clsNew"},
      {"the input box cancelled", "<New Module>", [](auto& u) { u.CancelInput(); }, ""},
      {"only blanks typed", "<New Module>", [](auto& u) { u.Input("   "); }, ""},
      {"a typed name, created", "basTyped", [](auto& u) { u.Answer(ui::vbOK); }, "basTyped"},
      {"a typed name, refused", "basTyped", [](auto& u) { u.Answer(ui::vbCancel); }, ""},
      {"an existing module in other case", "BASMAIN", [](auto&) {}, "basMain"},
  };
  for (const auto& c : cases) {
    auto builder = Opened();
    builder->txtName->SetText("DoIt");
    Choose(*builder->cboProcType, "Sub");
    // The text is set as if typed, without choosing an entry, because it is the text that OK goes
    // by: "<new module>" and "BASMAIN" must still be recognised without regard to case. The blanks
    // round " basNew " are dropped, and a name of blanks alone counts as no name.
    builder->cboModule->SetText(c.moduleText);
    user->boxes.clear();
    user->inputBoxes.clear();
    c.answers(*user);
    const bool closed = Ok(*builder);
    EXPECT_EQ(closed, *c.writtenTo != '\0') << c.what;
    if (!closed) {
      // When the developer backs out, no empty new module may be left in the project.
      EXPECT_EQ(Components(), (std::vector<std::string>{"basMain"})) << c.what;
      continue;
    }
    EXPECT_NE(Code(c.writtenTo).find("Sub DoIt()"), std::string::npos) << c.what;
  }
  // What was asked, and of what kind the modules are.
  auto kind = [](const std::string& name) {
    return VBInstance->ActiveVBProject()->VBComponents()->Item(name)->Type();
  };
  auto builder = Opened();
  builder->txtName->SetText("DoIt");
  builder->cboModule->SetText("basTyped");
  user->Answer(ui::vbOK);
  ASSERT_TRUE(Ok(*builder));
  // The last case of the loop cleared the list and asked nothing, so this is the one question
  // about basTyped. A typed name that is unknown becomes a standard module; a class module has to
  // be asked for through its own entry.
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt, "Create module basTyped?");
  EXPECT_EQ(user->boxes[0].buttons, ui::vbOKCancel | ui::vbQuestion);
  EXPECT_EQ(kind("basTyped"), ide::vbext_ct_StdModule);
  builder = Opened();
  builder->txtName->SetText("DoIt");
  builder->cboModule->SetText("<New Class Module>");
  user->Input("clsMade");
  ASSERT_TRUE(Ok(*builder));
  ASSERT_EQ(user->inputBoxes.size(), 1u);
  EXPECT_EQ(user->inputBoxes[0].prompt, "Name of Class Module");
  EXPECT_EQ(user->inputBoxes[0].title, "Quillo");
  EXPECT_EQ(kind("clsMade"), ide::vbext_ct_ClassModule);
}

// With the module-name constant asked for, in a module as real projects write them: the procedure
// after the declarations, not in the Type whose member is named sUB; the constant below DefObj, past
// the licence header and its blank lines.
TEST_F(ProcedureBuilder, TheModuleConstantGoesBelowTheOptionLinesOfARealModule) {
  Set(Setting::AddModuleConstantProcedure, "-1");
  std::string module = tests::AwkwardModuleText();
  auto builder = Opened({{ide::vbext_ct_StdModule, "basMain", module}}, 39);
  builder->txtName->SetText("DoIt");
  Choose(*builder->cboProcType, "Sub");
  ASSERT_TRUE(Ok(*builder));
  std::vector<std::string> expected = tests::AwkwardModule();
  // Inserted from the bottom up: the procedure at index 24 first, then the constant at index 9.
  // The other way round, the constant would push the rest down by one and the procedure would need
  // index 25.
  expected.insert(expected.begin() + 24, {"", "Sub DoIt()", "", "End Sub"});
  expected.insert(expected.begin() + 9, "Private Const cstrModule As String = \"basMain\"");
  EXPECT_EQ(Code(), vb::Join(expected, "\r\n"));
  EXPECT_TRUE(tests::ParsesAsVb(Code()));
}

// A module whose first procedure writes its header once per #If branch: the new procedure goes above
// the #If, never into a branch.
TEST_F(ProcedureBuilder, ANewProcedureGoesAboveTheHeadersOfTheBranches) {
  const std::string module =
      "Option Explicit\r\n#If VBA7 Then\r\nPrivate Function F(ByVal h As LongPtr) As LongPtr\r\n#Else\r\n"
      "Private Function F(ByVal h As Long) As Long\r\n#End If\r\n    F = h\r\nEnd Function";
  // The caret is on "    F = h", below both headers. The place for the new procedure must not
  // depend on that line, nor on finding just the nearest header above it.
  auto builder = Opened({{ide::vbext_ct_StdModule, "basMain", module}}, 7, 5);
  builder->txtName->SetText("DoIt");
  Choose(*builder->cboProcType, "Sub");
  ASSERT_TRUE(Ok(*builder));
  // "Option Explicit" and its line break are 17 characters, so substr(17) is everything from #If
  // on, expected to follow unchanged.
  EXPECT_EQ(Code(), "Option Explicit\r\n\r\nSub DoIt()\r\n\r\nEnd Sub\r\n\r\n" + module.substr(17));
  EXPECT_TRUE(tests::ParsesAsVb(Code()));
}

// In a module the builder makes, the constant goes below the module header it wrote.
TEST_F(ProcedureBuilder, TheModuleConstantGoesBelowTheHeaderOfAModuleJustMade) {
  Set(Setting::AddModuleConstantProcedure, "-1");
  // Having this fragment in the add-in's folder is what gives a new module its header. With it in
  // place, the constant must go below comment lines that the builder itself has just written.
  WriteAddin("quillo/Fragments/Headers And Comments/ModuleHeader.bas",
             "'------\r\n' Module : {MODULENAME}\r\n'------\r\n");
  auto builder = Opened();
  builder->txtName->SetText("DoIt");
  Choose(*builder->cboProcType, "Sub");
  builder->cboModule->SetText("<New Module>");
  user->Input("basNew");
  ASSERT_TRUE(Ok(*builder));
  EXPECT_EQ(Code("basNew"),
            "'------\r\n' Module : basNew\r\n'------\r\n"
            "Private Const cstrModule As String = \"basNew\"\r\n"
            "\r\nSub DoIt()\r\n\r\nEnd Sub\r\n");
  EXPECT_TRUE(tests::ParsesAsVb(Code("basNew")));
}

TEST_F(ProcedureBuilder, TheArgumentOrderIsCheckedBeforeAnythingIsWritten) {
  // In both cases the first argument is the special one and b, an ordinary argument, follows it,
  // which is what VB does not allow. The messages differ in their first line and share the request
  // to reorder.
  struct Case {
    bool firstOptional, firstParamArray;
    const char* message;
  } cases[] = {{true, false, "After the optional argument all subsequent arguments must also be optional."},
               {false, true, "ParamArray argument is used only as the last argument."}};
  for (const auto& c : cases) {
    auto builder = Opened();
    builder->txtName->SetText("DoIt");
    AddArgument(*builder, "a", c.firstOptional, c.firstParamArray);
    AddArgument(*builder, "b");
    // Clears what earlier cases have asked, so that the count below is for this OK alone. The
    // reply that follows dismisses the message, and the dialog must then stay open for the
    // arguments to be moved.
    user->boxes.clear();
    user->Answer(ui::vbOK);
    EXPECT_FALSE(Ok(*builder));
    ASSERT_EQ(user->boxes.size(), 1u);
    EXPECT_EQ(user->boxes[0].prompt, std::string(c.message) + "\r\nPlease reorder the arguments list.");
    EXPECT_EQ(user->boxes[0].buttons, ui::vbOKOnly | ui::vbExclamation);
    EXPECT_EQ(Code(), kModule);
  }
}

TEST_F(ProcedureBuilder, TheNameIsCheckedWithTheDevelopersSay) {
  // A name the module already has would not compile ("Ambiguous name detected"): its procedures, its
  // Declare statements, its variables and constants, private or public. Another module's is legal.
  const std::string module =
      "Option Explicit\r\n"
      "Dim mlngCount As Long\r\n"
      "Private Declare Sub Sleep Lib \"kernel32\" (ByVal Ms As Long)\r\n"
      "Public Const MAX_ITEMS As Long = 9\r\n"
      "\r\n"
      "Sub Go(a As Long)\r\n"
      "End Sub";
  // written and open are separate because there are three outcomes: Yes writes and closes, No
  // stays open for another name, and Cancel closes with nothing written. Sub is a keyword, and
  // "go" clashes with Go because VB ignores case in names. Elsewhere belongs to basOther, so it is
  // accepted without a question.
  struct Case {
    const char* name;
    int32_t answer;  // to the question about the name; 0 for none asked
    bool written, open;
  } cases[] = {
      {"Sub", ui::vbYes, true, false},     {"Sub", ui::vbNo, false, true},
      {"Sub", ui::vbCancel, false, false}, {"", ui::vbOK, false, true},
      {"9lives", ui::vbNo, false, true},   {"go", ui::vbNo, false, true},
      {"Go", ui::vbCancel, false, false},  {"mlngCount", ui::vbNo, false, true},
      {"Sleep", ui::vbNo, false, true},    {"MAX_ITEMS", ui::vbNo, false, true},
      {"Elsewhere", 0, true, false},
  };
  for (const auto& c : cases) {
    auto builder = Opened({{ide::vbext_ct_StdModule, "basMain", module},
                           {ide::vbext_ct_StdModule, "basOther", "Public Sub Elsewhere()\r\nEnd Sub"}},
                          5);
    builder->txtName->SetText(c.name);
    Choose(*builder->cboProcType, "Sub");
    user->boxes.clear();
    if (c.answer) user->Answer(c.answer);
    // Pressed directly instead of through Ok, since a closed dialog may mean either written or
    // cancelled here.
    builder->cmdOK->SetValue(true);
    EXPECT_EQ(user->boxes.size(), c.answer ? 1u : 0u) << c.name;
    EXPECT_EQ(Code() != module, c.written) << c.name << " " << c.answer;
    EXPECT_EQ(builder->Loaded(), c.open) << c.name << " " << c.answer;
    if (c.open) {
      // After a refusal the focus goes back to the name, the entry the developer has to correct.
      EXPECT_EQ(builder->ActiveControl(), builder->txtName.get()) << c.name;
    }
  }
}

TEST_F(ProcedureBuilder, AModuleThatRefusesTheEditKeepsTheDialogAndItsEntries) {
  tests::ErrorLog log;
  auto builder = Opened();
  builder->txtName->SetText("DoIt");
  AddArgument(*builder, "a");
  // The 1 makes the fault strike a single time, so the first OK fails inside the module edit and
  // the second goes through. Between the two, the name and the argument list must still be there,
  // as the second OK writes from them.
  vb::InjectFault("ide.CodeModule.InsertLines", vb::errPermissionDenied, "", 1);
  EXPECT_FALSE(Ok(*builder));
  EXPECT_EQ(log.entries, std::vector<std::string>{"70 clsProcedure.Create"});
  EXPECT_EQ(Code(), kModule);
  EXPECT_EQ(builder->txtName->Text(), "DoIt");
  EXPECT_EQ(Listed(*builder), std::vector<std::string>{"a As Long"});
  EXPECT_TRUE(Ok(*builder));  // the fault was once: OK again writes it
}

// What VB would refuse is never written: a Public procedure taking or returning a Private Enum or Type
// of its module, or in a class or a form a standard module's Public Type. The builder proposes the
// accessibility that compiles, and Yes writes the procedure with it.
TEST_F(ProcedureBuilder, ItProposesTheAccessibilityThatCompilesForEachTypeScopeAndModuleKind) {
  // The rows cross the kind of module, the chosen accessibility and the scope of the type. A type
  // that is private to the module needs Private; a standard module's Public Type used in a class
  // or a form needs only Friend, and a row that already has Friend is not asked about. Public
  // Enums cause no question in any of the modules.
  struct Case {
    const char* module;
    const char* accessibility;  // as chosen; "" is Public
    const char* type;
    bool argument;         // the type of an argument rather than the result
    const char* proposed;  // the accessibility proposed, "" for no question
    const char* reason;    // the question's first line
  } cases[] = {
      {"basTypes", "", "Phase", false, "Private",
       "Phase is a Private Enum of basTypes: VB refuses it in a Public procedure."},
      {"basTypes", "Public", "Range", true, "Private",
       "Range is a Private Type of basTypes: VB refuses it in a Public procedure."},
      {"basTypes", "Private", "Phase", true, "", ""},
      {"basTypes", "", "Shade", false, "", ""},
      {"basTypes", "", "Pair", true, "", ""},
      {"clsThing", "", "Stage", true, "Private",
       "Stage is a Private Enum of clsThing: VB refuses it in a Public procedure."},
      {"clsThing", "Public", "Box", false, "Private",
       "Box is a Private Type of clsThing: VB refuses it in a Public procedure."},
      {"clsThing", "Private", "Box", true, "", ""},
      {"clsThing", "", "Mood", false, "", ""},
      {"clsThing", "", "Shade", true, "", ""},
      {"clsThing", "", "Pair", false, "Friend",
       "Pair is a Public Type of the standard module basTypes: VB refuses it in a Public procedure of a "
       "class or a form."},
      {"clsThing", "Friend", "Pair", true, "", ""},
      {"frmMain", "", "Tone", false, "Private",
       "Tone is a Private Enum of frmMain: VB refuses it in a Public procedure."},
      {"frmMain", "", "Spot", true, "Private",
       "Spot is a Private Type of frmMain: VB refuses it in a Public procedure."},
      {"frmMain", "Public", "Pair", true, "Friend",
       "Pair is a Public Type of the standard module basTypes: VB refuses it in a Public procedure of a "
       "class or a form."},
      {"frmMain", "", "Shade", false, "", ""},
  };
  const std::map<std::string, std::string> texts = {
      {"basTypes", tests::kTypesModule}, {"clsThing", tests::kTypesClass}, {"frmMain", tests::kTypesForm}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.module) + " " + c.accessibility + " " + c.type);
    auto builder = Opened({{ide::vbext_ct_StdModule, "basTypes", tests::kTypesModule},
                           {ide::vbext_ct_ClassModule, "clsThing", tests::kTypesClass},
                           {ide::vbext_ct_VBForm, "frmMain", tests::kTypesForm}},
                          1);
    PersonSets(*builder, "cboModule", c.module);
    PersonSets(*builder, "txtName", "DoIt");
    PersonSets(*builder, "cboAccessibility", c.accessibility);
    // The type is tried as an argument in some rows and as a result in others, since VB's rule
    // covers both. The argument goes straight into the model, because only what OK reads matters
    // here.
    if (c.argument) {
      PersonSets(*builder, "cboProcType", "Sub");
      builder->Procedure->Arguments()->Add("r", c.type, false, "", false, false, 1, false);
    } else {
      PersonSets(*builder, "cboReturnValueType", c.type);
    }
    user->boxes.clear();
    // A reply is queued for the rows that expect a question, and the count after OK confirms that
    // the others asked nothing.
    if (*c.proposed) user->Answer(ui::vbYes);
    ASSERT_TRUE(Ok(*builder));
    ASSERT_EQ(user->boxes.size(), *c.proposed ? 1u : 0u);
    if (*c.proposed) {
      EXPECT_EQ(user->boxes[0].prompt, std::string(c.reason) + "\r\nMake DoIt " + c.proposed + "?");
      EXPECT_EQ(user->boxes[0].buttons, ui::vbYesNo | ui::vbQuestion);
    }
    // A Yes replaces the chosen accessibility; otherwise the choice stands, and an empty one
    // writes no keyword. For Pair as the result in clsThing the question ends with "Make DoIt
    // Friend?" and the line written is "Friend Function DoIt() As Pair".
    const std::string accessibility = *c.proposed ? c.proposed : c.accessibility;
    const std::string declaration =
        (accessibility.empty() ? "" : accessibility + " ") +
        (c.argument ? std::string("Sub DoIt(r As ") + c.type + ")\r\n\r\nEnd Sub"
                    : std::string("Function DoIt() As ") + c.type + "\r\n\r\nEnd Function");
    // The procedure comes after the module's own text with one blank line between, and that text
    // itself must stay as it was.
    EXPECT_EQ(Code(c.module), texts.at(c.module) + "\r\n\r\n" + declaration);
    EXPECT_TRUE(tests::ParsesAsVb(Code(c.module)));
  }
}

// No to the proposal keeps the dialog open on the accessibility box with nothing written; a new
// module made for the procedure declares nothing that stands in its way.
TEST_F(ProcedureBuilder, NoToTheProposedAccessibilityKeepsTheDialogOpen) {
  auto builder = Opened({{ide::vbext_ct_StdModule, "basTypes", tests::kTypesModule}}, 1);
  PersonSets(*builder, "txtName", "DoIt");
  PersonSets(*builder, "cboReturnValueType", "Phase");
  user->Answer(ui::vbNo);
  EXPECT_FALSE(Ok(*builder));
  // The focus goes to the accessibility because that is the entry the question was about.
  EXPECT_EQ(builder->ActiveControl(), builder->cboAccessibility.get());
  EXPECT_EQ(Code("basTypes"), tests::kTypesModule);
  PersonSets(*builder, "cboAccessibility", "Private");
  ASSERT_TRUE(Ok(*builder));
  // Still the one box from the first OK: with Private chosen by hand there is nothing left to
  // propose.
  EXPECT_EQ(user->boxes.size(), 1u);
  EXPECT_NE(Code("basTypes").find("\r\nPrivate Function DoIt() As Phase\r\n"), std::string::npos);

  builder = Opened({{ide::vbext_ct_StdModule, "basTypes", tests::kTypesModule}}, 1);
  PersonSets(*builder, "txtName", "DoIt");
  PersonSets(*builder, "cboModule", "<New Class Module>");
  PersonSets(*builder, "cboReturnValueType", "Pair");
  // The Yes is for the proposal and the input gives the new class its name. The class does not
  // exist when OK is pressed, so its kind has to be taken from the entry chosen in the module box.
  // The type's own scope is judged by basTypes, where it is declared.
  user->Answer(ui::vbYes).Input("clsMade");
  ASSERT_TRUE(Ok(*builder));
  EXPECT_EQ(user->boxes.back().prompt,
            "Pair is a Public Type of the standard module basTypes: VB refuses it in a Public procedure of a "
            "class or a form.\r\nMake DoIt Friend?");
  EXPECT_EQ(Code("clsMade"), "Friend Function DoIt() As Pair\r\n\r\nEnd Function");
}

// Every name a module's members take is asked about, in each kind of module: a class's public
// variable and Event, a form's controls and the members it derives from its designer.
TEST_F(ProcedureBuilder, ANameTheModuleAlreadyGivesAMemberIsAskedAbout) {
  // The designer text of the form. It provides txtQuantity and Caption, which appear nowhere in
  // the form's code; Name and Refresh are in neither and come with being a form.
  const std::string form =
      "Begin VB.Form frmOrder \n"
      "   Caption         =   \"Order\"\n"
      "   Begin VB.TextBox txtQuantity \n"
      "      Height          =   372\n"
      "   End\n"
      "End\n";
  // Each code text is compared afterwards with the module, so a row also shows that No leaves the
  // module unchanged. "calc" against the event Calc repeats the rule that case does not count, and
  // phStart shows that the members of an Enum take names as well, even when the Enum is private.
  struct Case {
    ide::vbext_ComponentType type;
    const char* code;
    const char* name;
  } cases[] = {
      {ide::vbext_ct_ClassModule, "Option Explicit\r\nPublic Tag As String", "Tag"},
      {ide::vbext_ct_ClassModule, "Option Explicit\r\nPublic Event Calc()", "calc"},
      {ide::vbext_ct_ClassModule, "Option Explicit\r\nPrivate Enum Phase\r\n    phStart\r\nEnd Enum",
       "phStart"},
      {ide::vbext_ct_VBForm, "Option Explicit", "Caption"},
      {ide::vbext_ct_VBForm, "Option Explicit", "Name"},
      {ide::vbext_ct_VBForm, "Option Explicit", "Refresh"},
      {ide::vbext_ct_VBForm, "Option Explicit", "txtQuantity"},
      {ide::vbext_ct_UserControl, "Option Explicit", "Width"},
      {ide::vbext_ct_PropPage, "Option Explicit", "Changed"},
  };
  for (const auto& c : cases) {
    // The designer text goes with the form rows alone; the user control and the property page get
    // none, so Width and Changed must be known from the kind of module.
    auto builder = Opened({{c.type, "modTarget", c.code, c.type == ide::vbext_ct_VBForm ? form : ""}}, 1);
    builder->cboModule->SetText("modTarget");
    builder->txtName->SetText(c.name);
    Choose(*builder->cboProcType, "Sub");
    user->boxes.clear();
    user->Answer(ui::vbNo);
    builder->cmdOK->SetValue(true);
    ASSERT_EQ(user->boxes.size(), 1u) << c.name;
    // The first 21 characters are exactly "Name is already used.", so the rest of the question can
    // change without breaking the test.
    EXPECT_EQ(user->boxes[0].prompt.substr(0, 21), "Name is already used.") << c.name;
    EXPECT_EQ(Code("modTarget"), c.code) << c.name;
    EXPECT_TRUE(builder->Loaded()) << c.name;
    // No leaves the dialog open, so it is unloaded before the next case opens its own.
    ui::Unload(*builder);
  }
}

// Adds the form that Method mode works with. The builder finds it by name through LateBound and
// takes from it the class, the class name and the method to edit, so the tests set these on host
// and read the results from there.
class MethodBuilder : public ProcedureBuilder {
 protected:
  void SetUp() override {
    ProcedureBuilder::SetUp();
    host = std::make_shared<ClassBuilderStandIn>();
    ui::Load(*host);
    host->txtClassName->SetText("clsOrder");
    // The function keeps its own shared pointer to the form, so the builder gets the same object
    // the test looks at. The registration lasts until the TearDown of the base fixture.
    LateBound::RegisterForm("frmClass", [host = host] { return host; });
    // A module with code is open although the method belongs to a class, so a builder that wrote
    // to the editor as in Procedure mode would be noticed.
    OpenCode(kModule, {.component = "basMain", .startLine = 5, .startColumn = 6});
  }
  std::shared_ptr<ClassBuilderStandIn> host;
};

TEST_F(MethodBuilder, ANewMethodGoesToTheClassAndNoModuleIsTouched) {
  Set(Setting::AddModuleConstantMethod, "-1");
  auto builder = Shown(true);
  EXPECT_EQ(builder->Caption(), "Method Builder");
  EXPECT_EQ(Entries(*builder->cboModule), std::vector<std::string>{"clsOrder"});
  EXPECT_FALSE(builder->cboModule->Enabled());
  EXPECT_EQ(builder->cboAccessibility->Text(), "");
  // Friend is offered with no module behind it to look at: in Method mode the destination is
  // always a class.
  EXPECT_GE(basGlobal::ListFindExact(*builder->cboAccessibility, "Friend"), 0);
  builder->txtName->SetText("Ship");
  ASSERT_TRUE(Ok(*builder));
  EXPECT_EQ(Code(), kModule);
  ASSERT_EQ(host->Class->Methods()->Count(), 1);
  EXPECT_EQ(host->Class->Methods()->Item(1)->Name, "Ship");
  // The wish for the module-name constant is kept on the class, as there is no module yet to write
  // it in.
  EXPECT_TRUE(host->Class->ModuleNameConstant);
  // The row exists because the builder called MethodsList by name after adding the method; it must
  // then also select it.
  EXPECT_EQ(host->lvMethods->SelectedItem()->Text(), "Ship");
  EXPECT_EQ(win::clipboard::GetText(), "Ship");
}

TEST_F(MethodBuilder, AStandardModulesPublicTypeMakesTheMethodFriend) {
  OpenModules({{ide::vbext_ct_StdModule, "basTypes", tests::kTypesModule}},
              {.component = "basTypes", .startLine = 1});
  auto builder = Shown(true);
  builder->txtName->SetText("Ends");
  builder->cboReturnValueType->SetText("Pair");
  user->Answer(ui::vbYes);
  ASSERT_TRUE(Ok(*builder));
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt,
            "Pair is a Public Type of the standard module basTypes: VB refuses it in a Public procedure of a "
            "class or a form.\r\nMake Ends Friend?");
  ASSERT_EQ(host->Class->Methods()->Count(), 1);
  EXPECT_EQ(host->Class->Methods()->Item(1)->AccessibleType, "Friend");
}

TEST_F(MethodBuilder, AnEditedMethodIsUpdatedInPlace) {
  auto method = std::make_shared<clsProcedure>();
  method->Name = "Ship";
  method->ModuleName = "clsOrder";
  method->ProcType = "Sub";
  method->AccessibleType = "Friend";
  method->IncludeErrorHandler = true;
  method->ErrorHandlerFile = "On Error Resume Next";
  method->Arguments()->Add("lngCount", "Long", false, "", false, false, 1, true);
  host->SelectedMethod = method;
  // The method is both the selected one and a member of the collection, as it would be while being
  // edited. The count of 1 after OK shows that it was changed and not added a second time.
  host->Class->Methods()->Add(method);
  // Kept to check that the identity of the method survives a change of its name, kind and result
  // type.
  const std::string id = method->ID;
  Set(Setting::AddModuleConstantMethod, "-1");  // the method's own choice stands over the default
  auto builder = Shown(true);
  EXPECT_EQ(builder->chkAddModuleConstant->Value(), ui::vbUnchecked);
  EXPECT_EQ(builder->txtName->Text(), "Ship");
  EXPECT_EQ(builder->cboProcType->Text(), "Sub");
  EXPECT_FALSE(builder->cboReturnValueType->Enabled());
  EXPECT_EQ(builder->cboAccessibility->Text(), "Friend");
  EXPECT_EQ(builder->cboAddErrorHandler->Text(), "On Error Resume Next");
  EXPECT_EQ(Listed(*builder), std::vector<std::string>{"ByVal lngCount As Long"});
  builder->txtName->SetText("ShipAll");
  Choose(*builder->cboProcType, "Function");
  builder->cboReturnValueType->SetText("Boolean");
  ASSERT_TRUE(Ok(*builder));
  EXPECT_EQ(host->Class->Methods()->Count(), 1);
  // Read through the test's own pointer, so the new values must have been put into the existing
  // object. Replacing it in the collection would leave this one as it was.
  EXPECT_EQ(method->Name, "ShipAll");
  EXPECT_EQ(method->ProcType, "Function");
  EXPECT_EQ(method->ReturnValueType, "Boolean");
  EXPECT_EQ(method->AccessibleType, "Friend");
  EXPECT_EQ(method->ErrorHandlerFile, "On Error Resume Next");
  EXPECT_EQ(method->ID, id);
  EXPECT_EQ(method->ModuleName, "clsOrder");
  EXPECT_EQ(method->Arguments()->Item(1)->Name, "lngCount");
  EXPECT_FALSE(method->ModuleNameConstant);
}

TEST_F(MethodBuilder, ANameTheClassAlreadyHasIsAskedAbout) {
  auto method = std::make_shared<clsProcedure>();
  method->Name = "Calc";
  method->ProcType = "Sub";
  host->Class->Methods()->Add(method);
  auto property = std::make_shared<clsProperty>();
  property->Name = "Total";
  host->Class->Properties()->Add(property);
  // One name is taken by a method, in another case, and one by a property: a class's methods and
  // properties share one set of names. After No, the class must still have its single method.
  for (const char* name : {"calc", "Total"}) {
    auto builder = Shown(true);
    builder->txtName->SetText(name);
    user->boxes.clear();
    user->Answer(ui::vbNo);
    EXPECT_FALSE(Ok(*builder)) << name;
    ASSERT_EQ(user->boxes.size(), 1u) << name;
    EXPECT_EQ(user->boxes[0].prompt.substr(0, 21), "Name is already used.") << name;
    EXPECT_EQ(host->Class->Methods()->Count(), 1) << name;
    ui::Unload(*builder);
  }
  // The method being edited keeps its own name.
  host->SelectedMethod = method;
  auto builder = Shown(true);
  user->boxes.clear();
  // The name is in the class's list, but it belongs to the method being edited. Without that
  // exception, pressing OK with nothing changed would bring up the question.
  EXPECT_TRUE(Ok(*builder));
  EXPECT_TRUE(user->boxes.empty());
}

}  // namespace
