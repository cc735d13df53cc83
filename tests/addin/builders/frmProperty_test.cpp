// The Property Builder: the accessibility its target allows, the name's type prefix, what OK writes
// alone and what it hands to the Class Builder, OK & New, and a target that cannot be written.
#include "addin/builders/frmProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/builders/frmClass.h"
#include "addin/codegen/prefix_table.h"
#include "platform/vb/faults.h"
#include "platform/win/clipboard.h"
#include "tests/addin/builders/builders_fixture.h"
#include "tests/support/vb6_grammar.h"

namespace {

const char* const kClass =
    "Option Explicit\r\n"            // 1
    "Private mlngCount As Long\r\n"  // 2
    "\r\n"                           // 3
    "Public Sub Go()\r\n"            // 4
    "    mlngCount = 1\r\n"          // 5
    "    Total = 2\r\n"              // 6
    "End Sub";                       // 7

// The member among the declarations, then one blank line apart the property's procedures.
const char* const kDiscount =
    "Private mdblDiscount As Double\r\n"
    "\r\n"
    "Public Property Get Discount() As Double\r\n"
    "    Discount = mdblDiscount\r\n"
    "End Property\r\n"
    "\r\n"
    "Public Property Let Discount(rData As Double)\r\n"
    "    mdblDiscount = rData\r\n"
    "End Property\r\n";

// Tests on this fixture act on a modeless builder step by step with PersonSets and Act.
// HostedPropertyBuilder derives from it and reaches the same dialog through the Class Builder.
class PropertyBuilder : public tests::BuildersTest {
 protected:
  // The ini file has to exist before TypePrefixFromIniFile runs. Its table is where the expected
  // names get their middle part: Double=dbl gives mdblDiscount, Long=lng gives mlngSize. A type
  // missing from it, such as the Enum Phase, comes out with var, as in mvarState.
  void SetUp() override {
    BuildersTest::SetUp();
    WriteAddin("qlotp.ini",
               "[Prefix]\r\nString=str\r\nLong=lng\r\nInteger=int\r\nBoolean=bln\r\nDouble=dbl\r\n"
               "Date=dtm\r\nVariant=var\r\nObject=obj\r\nCollection=col\r\n");
    basGlobal::TypePrefixFromIniFile();
    frmClass::Register();
    frmProperty::Register();
  }
  // clsThing beside basMain and clsOther, the caret (or a selection up to endColumn) in `active`, and
  // the shared builder opened alone and shown modeless for a person to act in.
  std::shared_ptr<frmProperty> Opened(const std::string& active, int32_t line, int32_t column = 1,
                                      int32_t endColumn = 0) {
    // The selection stays on one line. With endColumn left at 0 the end column is set to the start
    // column, which makes it a bare caret; Opened("clsThing", 6, 5, 10) selects columns 5 up to 10
    // instead.
    OpenModules({{ide::vbext_ct_ClassModule, "clsThing", kClass},
                 {ide::vbext_ct_StdModule, "basMain", "Option Explicit\r\n"},
                 {ide::vbext_ct_ClassModule, "clsOther", "Option Explicit\r\n"}},
                {.component = active,
                 .startLine = line,
                 .startColumn = column,
                 .endLine = line,
                 .endColumn = endColumn ? endColumn : column});
    auto builder = ui::Default<frmProperty>();
    builder->init();
    builder->Show(ui::vbModeless);
    return builder;
  }
  // The type goes in before the name because a change of type can rewrite the name box, as
  // strTotal becomes lngTotal further down. The error handler is emptied so that the generated
  // procedures are bare; a test that wants one sets it after this call.
  void Fill(frmProperty& builder, const std::string& name, const std::string& type,
            const std::string& access) {
    PersonSets(builder, "cboDataType", type);
    PersonSets(builder, "txtName", name);
    PersonSets(builder, "cboAccessibility", access);
    PersonSets(builder, "cboAddErrorHandler", "");
  }
};

TEST_F(PropertyBuilder, TheTargetModuleDecidesTheAccessibility) {
  // Both the kind of module and whether it is the one in the code window count. The empty entry
  // and Private appear for the active module alone, Friend for classes alone, and a name that no
  // module has yet, clsNotYet, is treated like a new class.
  struct Case {
    const char* module;
    std::vector<std::string> entries;
  } cases[] = {
      {"clsThing", {"", "Public", "Private", "Friend"}},  // the class in the code window
      {"clsOther", {"Public", "Friend"}},
      {"<New Class Module>", {"Public", "Friend"}},
      {"clsNotYet", {"Public", "Friend"}},
      {"basMain", {"Public"}},
  };
  // One builder goes through the whole table, so a case also shows that the entries of the module
  // chosen before it are gone.
  auto builder = Opened("clsThing", 3);
  for (const auto& c : cases) {
    PersonSets(*builder, "cboModule", c.module);
    EXPECT_EQ(Entries(*builder->cboAccessibility), c.entries) << c.module;
  }
  ui::Unload(*builder);
  // basMain offered just Public as a target from clsThing. As the module in the code window it
  // gains the empty entry and Private, but still no Friend.
  auto standard = Opened("basMain", 2);
  EXPECT_EQ(Entries(*standard->cboAccessibility), (std::vector<std::string>{"", "Public", "Private"}));
  ui::Unload(*standard);
}

TEST_F(PropertyBuilder, OKWritesWhatTheDialogShows) {
  // The caret stands inside Go, yet the property must not land there: the member joins the
  // declarations and the procedures go in ahead of Go.
  auto builder = Opened("clsThing", 5);
  Fill(*builder, "Discount", "Double", "Public");
  Act(*builder, ui::DialogAction::Click, "cmdOK");
  // A successful OK unloads the builder. The refusal tests rely on the opposite, a builder still
  // visible.
  EXPECT_FALSE(builder->Loaded());
  // The whole module is compared, so the spacing counts too: mdblDiscount follows mlngCount
  // directly, and one blank line parts End Property from Go.
  EXPECT_EQ(Code("clsThing"), std::string("Option Explicit\r\nPrivate mlngCount As Long\r\n") + kDiscount +
                                  "\r\nPublic Sub Go()\r\n    mlngCount = 1\r\n    Total = 2\r\nEnd Sub");
  EXPECT_EQ(win::clipboard::GetText(), "Discount");

  // Another module's list has no Private: the entry shown then is Public, and so is the property.
  builder = Opened("clsThing", 5);
  Fill(*builder, "Rate", "Double", "Private");
  PersonSets(*builder, "cboModule", "clsOther");
  EXPECT_EQ(builder->cboAccessibility->Text(), "Public");
  Act(*builder, ui::DialogAction::Click, "cmdOK");
  // The leading line break in the search text pins Public to the start of a line, so a match with
  // some other word in front of it would not pass.
  EXPECT_NE(Code("clsOther").find("\r\nPublic Property Get Rate() As Double\r\n"), std::string::npos)
      << Code("clsOther");
}

TEST_F(PropertyBuilder, APrivateEnumOfTheClassTypedByHandIsAValue) {
  // This replaces the modules of Opened with a single class whose Enum is Private.
  OpenModules({{ide::vbext_ct_ClassModule, "clsThing",
                "Option Explicit\r\nPrivate Enum Phase\r\n    phStart\r\nEnd Enum\r\n"}},
              {.component = "clsThing", .startLine = 1});
  auto builder = ui::Default<frmProperty>();
  builder->init();
  builder->Show(ui::vbModeless);
  EXPECT_EQ(basGlobal::ListFindExact(*builder->cboDataType, "Phase"), -1);  // the list does not carry it
  // Phase is not an entry of the list, so this enters it as free text, and the builder has to find
  // out from the module what it is.
  Fill(*builder, "State", "Phase", "Private");
  Act(*builder, ui::DialogAction::Click, "cmdOK");
  // An Enum holds a number, so the second procedure is a Property Let with a plain assignment; an
  // object type would need Property Set. The member goes in after End Enum, at the end of the
  // declarations.
  EXPECT_EQ(Code("clsThing"),
            "Option Explicit\r\n"
            "Private Enum Phase\r\n    phStart\r\nEnd Enum\r\n"
            "Private mvarState As Phase\r\n"
            "\r\n"
            "Private Property Get State() As Phase\r\n"
            "    State = mvarState\r\n"
            "End Property\r\n"
            "\r\n"
            "Private Property Let State(rData As Phase)\r\n"
            "    mvarState = rData\r\n"
            "End Property");
}

// What VB refuses in a property is said before anything is written, and the dialog stays: a member
// variable longer than a name may be or already declared, a type the class cannot name or a
// fixed-length string.
TEST_F(PropertyBuilder, WhatVbRefusesInThePropertyIsSaidAndNothingWritten) {
  struct Case {
    std::string name, type, says;
  } cases[] = {
      {"R" + std::string(251, 'x'), "Long",
       "The property's member variable, mlng and the name, would have 256 characters: VB takes names of 255 "
       "characters at most (\"Identifier too long\"). Give the property a name of 251 characters at most."},
      {"Rate", "Spot",
       "Spot is a Private Type of basMain: clsThing cannot name it, and VB refuses it (\"User-defined type "
       "not "
       "defined\"). Choose a type of the list."},
      {"Rate", "String * 20",
       "String * 20 is a fixed-length string: VB refuses one as the type of a property."},
      {"Count", "Long",
       "The property's member variable, mlngCount, is a name the module already uses: VB refuses a second "
       "declaration of it (\"Duplicate declaration in current scope\"). Give the property another name."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // The modules are opened anew for each case, so the later comparison with kClass does not
    // depend on what an earlier case did.
    OpenModules({{ide::vbext_ct_ClassModule, "clsThing", kClass},
                 {ide::vbext_ct_StdModule, "basMain",
                  "Option Explicit\r\nPrivate Type Spot\r\n    X As Long\r\nEnd Type"}},
                {.component = "clsThing", .startLine = 3});
    auto builder = ui::Default<frmProperty>();
    builder->init();
    builder->Show(ui::vbModeless);
    Fill(*builder, c.name, c.type, "Public");
    // Boxes of the previous case are dropped so that the count below is this case's own. The
    // answer is queued before the click because the message comes up while Act is still running.
    user->boxes.clear();
    user->Answer(ui::vbOK);
    Act(*builder, ui::DialogAction::Click, "cmdOK");
    ASSERT_EQ(user->boxes.size(), 1u);
    EXPECT_EQ(user->boxes[0].prompt, c.says);
    EXPECT_TRUE(builder->Visible());
    EXPECT_EQ(Code("clsThing"), kClass);
    // A refused OK leaves the shared builder open, so it is unloaded here before the next round
    // takes it from ui::Default again.
    ui::Unload(*builder);
  }
}

TEST_F(PropertyBuilder, AfterWritingIntoAnEmptyModuleTheCaretIsACaret) {
  OpenModules({{ide::vbext_ct_ClassModule, "clsEmpty", ""}}, {.component = "clsEmpty", .startLine = 1});
  auto builder = ui::Default<frmProperty>();
  builder->init();
  builder->Show(ui::vbModeless);
  Fill(*builder, "Size", "Long", "Public");
  Act(*builder, ui::DialogAction::Click, "cmdOK");
  const std::string code = Code("clsEmpty");
  // Nothing precedes the member: the builder adds no Option Explicit to an empty module, and no
  // line break is left after the last End Property.
  EXPECT_EQ(code,
            "Private mlngSize As Long\r\n\r\nPublic Property Get Size() As Long\r\n    Size = mlngSize\r\n"
            "End Property\r\n\r\nPublic Property Let Size(rData As Long)\r\n    mlngSize = rData\r\n"
            "End Property");
  // The next key typed goes in at the caret and replaces nothing.
  const int32_t last = Module("clsEmpty")->CountOfLines();
  // The four numbers are start line, start column, end line and end column. The text above has 9
  // lines, so this expects 9, 1, 9, 1: start and end coincide, and nothing is selected.
  EXPECT_EQ(Caret(), (std::vector<int32_t>{last, 1, last, 1}));
}

TEST_F(PropertyBuilder, TheWordAtTheCaretGetsTheTypesPrefixAndIsReplacedByTheName) {
  auto builder = Opened("clsThing", 6, 5, 10);  // "Total" selected
  // String is the type in force when the builder opens on this word, which gives the prefix str.
  EXPECT_EQ(builder->txtName->Text(), "strTotal");
  PersonSets(*builder, "cboDataType", "Long");
  // The new prefix takes the place of the old one instead of piling up in front of it: lngTotal,
  // not lngstrTotal.
  EXPECT_EQ(builder->txtName->Text(), "lngTotal");
  Act(*builder, ui::DialogAction::Click, "cmdOK");
  EXPECT_NE(Code("clsThing").find("    lngTotal = 2\r\n"), std::string::npos) << Code("clsThing");
  EXPECT_NE(Code("clsThing").find("Property Get lngTotal() As Long"), std::string::npos) << Code("clsThing");

  // A word that carries a known prefix chooses its type and stays as it is.
  builder = Opened("clsThing", 5, 5, 14);  // "mlngCount"
  // Columns 5 to 14 cover the 9 characters of mlngCount. The lng after the m is in the prefix
  // table as Long, so the type follows the name here, the reverse of the case above.
  EXPECT_EQ(builder->txtName->Text(), "mlngCount");
  EXPECT_EQ(builder->cboDataType->Text(), "Long");
  ui::Unload(*builder);
}

TEST_F(PropertyBuilder, ANewClassModuleIsMadeOnlyWhenTheDeveloperSaysSo) {
  auto builder = Opened("clsThing", 5);
  Fill(*builder, "Size", "Long", "Public");
  PersonSets(*builder, "cboModule", "<New Class Module>");
  // A name of blanks counts as no name. OK then makes no module and shows no message, as the
  // single box counted below belongs to the second attempt.
  user->Input("  ");
  Act(*builder, ui::DialogAction::Click, "cmdOK");
  // With a module name already given there is no need to ask for one, so this attempt goes
  // straight to the question whether to create it. Cancel leaves the dialog open.
  PersonSets(*builder, "cboModule", "clsShape");
  user->Answer(ui::vbCancel);
  Act(*builder, ui::DialogAction::Click, "cmdOK");
  EXPECT_TRUE(builder->Visible());
  EXPECT_EQ(Components(), (std::vector<std::string>{"clsThing", "basMain", "clsOther"}));
  // The two attempts leave one input box and one message box between them: the first asked for a
  // name, the second for consent.
  ASSERT_EQ(user->inputBoxes.size(), 1u);
  EXPECT_EQ(user->inputBoxes[0].prompt, "Name of Class Module");
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt, "Create class module clsShape?");

  // The third attempt uses the same dialog without filling it again, so the refusals must have
  // kept the choices.
  user->Answer(ui::vbOK);
  Act(*builder, ui::DialogAction::Click, "cmdOK");
  EXPECT_FALSE(builder->Loaded());
  EXPECT_NE(Code("clsShape").find("Property Get Size() As Long"), std::string::npos) << Code("clsShape");
}

TEST_F(PropertyBuilder, AnErrorHandlerWhoseIncludeFailsIsToldBeforeAModuleIsMade) {
  WriteAddin("quillo/Fragments/ErrorHandlers/Looping.bas", "    On Error GoTo 0\r\n{INCLUDE self.txt}\r\n");
  // The file includes itself, so expanding the handler cannot come to an end and has to fail.
  WriteAddin("self.txt", "{INCLUDE self.txt}\r\n");
  auto builder = Opened("clsThing", 5);
  Fill(*builder, "Size", "Long", "Public");
  // This has to follow Fill, which empties the handler box.
  PersonSets(*builder, "cboAddErrorHandler", "Looping");
  PersonSets(*builder, "cboModule", "clsShape");  // a module OK would make
  tests::ErrorLog log;
  Act(*builder, ui::DialogAction::Click, "cmdOK");
  // The handler text is fetched before the question about the new module. In the other order a
  // failure here could leave an empty clsShape behind.
  EXPECT_EQ(log.entries, std::vector<std::string>{"28 frmProperty.ErrorHandlerGet"});
  EXPECT_TRUE(user->boxes.empty());  // not asked to create clsShape
  EXPECT_TRUE(builder->Visible());
  EXPECT_EQ(Components(), (std::vector<std::string>{"clsThing", "basMain", "clsOther"}));
  EXPECT_EQ(Code("clsThing"), kClass);
}

TEST_F(PropertyBuilder, OKAndNewStartsTheNextPropertyWithTheSameChoices) {
  auto builder = Opened("clsThing", 3);
  Fill(*builder, "Width", "Long", "Private");
  PersonSets(*builder, "cboStatic", "Static");
  // The check box takes its value as text; "1" is read back below as vbChecked.
  PersonSets(*builder, "chkAddHeader", "1");
  Act(*builder, ui::DialogAction::Click, "cmdOKAndNew");
  ASSERT_TRUE(builder->Visible());
  // The two blanks between Private and Static are part of the generated line, so the search text
  // needs both.
  EXPECT_NE(Code("clsThing").find("Private  Static Property Get Width() As Long"), std::string::npos)
      << Code("clsThing");
  // The name alone is cleared and gets the focus, while the static, accessibility and header
  // choices stay for the next property.
  EXPECT_EQ(builder->txtName->Text(), "");
  EXPECT_EQ(builder->ActiveControl(), builder->txtName.get());
  EXPECT_EQ(builder->cboStatic->Text(), "Static");
  EXPECT_EQ(builder->cboAccessibility->Text(), "Private");
  EXPECT_EQ(builder->chkAddHeader->Value(), ui::vbChecked);
  PersonSets(*builder, "txtName", "Height");
  // The type is set after the name this time, and Height still comes out without a prefix in the
  // line checked below.
  PersonSets(*builder, "cboDataType", "Long");
  Act(*builder, ui::DialogAction::Click, "cmdOK");
  EXPECT_NE(Code("clsThing").find("Private  Static Property Get Height() As Long"), std::string::npos)
      << Code("clsThing");
}

TEST_F(PropertyBuilder, ATargetThatCannotBeWrittenKeepsTheDialogOpenAndTheCodeAsItWas) {
  tests::ErrorLog log;
  auto builder = Opened("clsThing", 5);
  Fill(*builder, "Discount", "Double", "Public");
  // The fault strikes an insertion into clsThing and is then used up, which is why the second
  // click further down goes through.
  vb::InjectFault("ide.CodeModule.InsertLines", 5, "clsThing", 1);
  Act(*builder, ui::DialogAction::Click, "cmdOK");
  EXPECT_TRUE(builder->Visible());
  // The comparison is with the complete original text, so a member left behind without its
  // procedures would fail here.
  EXPECT_EQ(Code("clsThing"), kClass);
  ASSERT_FALSE(log.reports.empty());
  EXPECT_EQ(log.reports.front().source, "basGlobal.BuildPropCodeLines");
  // Nothing is entered again: the retry depends on the dialog having kept its fields after the
  // failure.
  Act(*builder, ui::DialogAction::Click, "cmdOK");
  EXPECT_FALSE(builder->Loaded());
  EXPECT_NE(Code("clsThing").find(kDiscount), std::string::npos) << Code("clsThing");
}

// A Public property of a Private Enum or Type of its module, or in a class or a form of a standard
// module's Public Type, is what VB refuses: the builder proposes what compiles, and Yes writes that.
TEST_F(PropertyBuilder, ItProposesTheAccessibilityThatCompilesForTheType) {
  // The proposal depends on where the type lives. A Private Enum or Type of the module itself
  // leads to Private, and a standard module's Public Type used in a class leads to Friend. Pair in
  // its own basTypes and a property that is already Private raise no question.
  struct Case {
    const char* module;
    const char* accessibility;  // "" is Public
    const char* type;
    const char* proposed;  // "" for no question
    const char* reason;
  } cases[] = {
      {"basTypes", "", "Phase", "Private",
       "Phase is a Private Enum of basTypes: VB refuses it in a Public property."},
      {"basTypes", "Public", "Pair", "", ""},
      {"clsThing", "Public", "Stage", "Private",
       "Stage is a Private Enum of clsThing: VB refuses it in a Public property."},
      {"clsThing", "", "Pair", "Friend",
       "Pair is a Public Type of the standard module basTypes: VB refuses it in a Public property of a class "
       "or "
       "a form."},
      {"clsThing", "Private", "Box", "", ""},
      {"frmMain", "", "Spot", "Private",
       "Spot is a Private Type of frmMain: VB refuses it in a Public property."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.module) + " " + c.type);
    OpenModules({{ide::vbext_ct_StdModule, "basTypes", tests::kTypesModule},
                 {ide::vbext_ct_ClassModule, "clsThing", tests::kTypesClass},
                 {ide::vbext_ct_VBForm, "frmMain", tests::kTypesForm}},
                {.component = c.module, .startLine = 1});
    auto builder = ui::Default<frmProperty>();
    builder->init();
    builder->Show(ui::vbModeless);
    Fill(*builder, "State", c.type, c.accessibility);
    user->boxes.clear();
    // An answer is queued just for the rows that expect a question, so no unused one is carried
    // into the next row.
    if (*c.proposed) user->Answer(ui::vbYes);
    Act(*builder, ui::DialogAction::Click, "cmdOK");
    EXPECT_FALSE(builder->Loaded());
    ASSERT_EQ(user->boxes.size(), *c.proposed ? 1u : 0u);
    if (*c.proposed) {
      EXPECT_EQ(user->boxes[0].prompt, std::string(c.reason) + "\r\nMake State " + c.proposed + "?");
    }
    // What must be written is the proposal if there was one, else the developer's own choice. For
    // the first row, "" and Phase, that is Private, and the line sought is "Private Property Get
    // State() As Phase" after a blank line.
    const std::string accessibility = *c.proposed ? c.proposed : c.accessibility;
    const std::string code = Code(c.module);
    EXPECT_NE(code.find("\r\n\r\n" + (accessibility.empty() ? "" : accessibility + " ") +
                        "Property Get State() As " + c.type + "\r\n"),
              std::string::npos)
        << code;
    EXPECT_TRUE(tests::ParsesAsVb(code));
  }
}

// Here the builder is opened by the Class Builder's own controls. What the person does in it is
// queued on user beforehand, since it opens and closes within a single Act, and the results are
// read from the form's list and its class model.
class HostedPropertyBuilder : public PropertyBuilder {
 protected:
  void SetUp() override {
    PropertyBuilder::SetUp();
    OpenCode("Option Explicit\r\n", {.component = "basMain", .startLine = 1});
    form = ui::Default<frmClass>();
    form->Show(ui::vbModeless);
    // The blanks around the name are deliberate: the builder's module list must show it as clsBox,
    // trimmed.
    PersonSets(*form, "txtClassName", " clsBox ");
    PersonSets(*form, "TabMain", "Properties");
  }
  // One string per row: name, type, accessibility and, from the Tag, the key of the property in
  // the class. The key is what stays the same when a property is renamed.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const auto& row : form->lvProperties->ListItems().All())
      rows.push_back(row->Text() + "|" + row->SubItems(1) + "|" + row->SubItems(2) + "|" + row->Tag());
    return rows;
  }
  std::shared_ptr<frmClass> form;
};

TEST_F(HostedPropertyBuilder, NewPropertiesGoIntoTheClassUnderNamesItDoesNotHave) {
  std::vector<std::string> modules;
  // The list is copied while the dialog is up, because the builder has closed again by the time
  // Act returns. The cast skips dialogs of other kinds.
  user->watch = [&](ui::Form& dialog) {
    if (auto* builder = dynamic_cast<frmProperty*>(&dialog)) modules = Entries(*builder->cboModule);
  };
  user->Set("txtName", "Size").Set("cboDataType", "Long").Set("cboAccessibility", "Public").Click("cmdOK");
  Act(*form, ui::DialogAction::Click, "cmdNewProp");
  // The class being built is the one target on offer, so a hosted builder cannot be pointed at a
  // module of the project.
  EXPECT_EQ(modules, (std::vector<std::string>{"clsBox"}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Size|Long|Public|Size"}));

  // The class has the name in another case: the developer is told, and renames it.
  user->Set("txtName", "SIZE").Click("cmdOK").Answer(ui::vbOK).Set("txtName", "Depth").Click("cmdOK");
  Act(*form, ui::DialogAction::Click, "cmdNewProp");
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt, "The class already has a property named 'SIZE'.");
  // Depth has the type String and no accessibility: the Long and Public chosen for Size are not
  // carried over to the next new property.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Size|Long|Public|Size", "Depth|String||Depth"}));
  EXPECT_EQ(win::clipboard::GetText(), "Depth");
}

// A property beside a method of its name would be ambiguous: the developer is asked.
TEST_F(HostedPropertyBuilder, AMethodsNameIsAskedAbout) {
  auto method = std::make_shared<clsProcedure>();
  method->Name = "Calc";
  form->Class->Methods()->Add(method);
  // calc and Calc differ in case alone and still clash. Answering No returns to the dialog, which
  // the queued Cancel then closes, so no row is added.
  user->Set("txtName", "calc").Click("cmdOK").Answer(ui::vbNo).Click("cmdCancel");
  Act(*form, ui::DialogAction::Click, "cmdNewProp");
  ASSERT_EQ(user->boxes.size(), 1u);
  // The first 21 characters are exactly the opening sentence; the rest of the prompt is left
  // unchecked.
  EXPECT_EQ(user->boxes[0].prompt.substr(0, 21), "Name is already used.");
  EXPECT_EQ(Rows(), std::vector<std::string>{});
}

TEST_F(HostedPropertyBuilder, AStandardModulesPublicTypeMakesTheClassPropertyFriend) {
  // Pair comes from this standard module, which has to be open before the builder is asked to
  // judge the type.
  OpenModules({{ide::vbext_ct_StdModule, "basTypes", tests::kTypesModule}},
              {.component = "basTypes", .startLine = 1});
  // The accessibility is left alone, and an empty one is judged as Public, so the question comes
  // up. Yes puts Friend into the row.
  user->Set("txtName", "Ends").Set("cboDataType", "Pair").Click("cmdOK").Answer(ui::vbYes);
  Act(*form, ui::DialogAction::Click, "cmdNewProp");
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(
      user->boxes[0].prompt,
      "Pair is a Public Type of the standard module basTypes: VB refuses it in a Public property of a class "
      "or a form.\r\nMake Ends Friend?");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Ends|Pair|Friend|Ends"}));
  user->Answer(ui::vbYes);
  ui::Unload(*form);
}

TEST_F(HostedPropertyBuilder, AnEditedPropertyTakesTheChangesAndKeepsItsKey) {
  user->Set("txtName", "Size").Set("cboDataType", "Long").Set("cboStatic", "Static").Click("cmdOK");
  Act(*form, ui::DialogAction::Click, "cmdNewProp");
  // The property is looked up by its key and held across the edit, so the later checks on this
  // pointer show that the edit changes the object in place.
  auto size = form->Class->Properties()->Item("Size");
  EXPECT_EQ(size->DataType2, 3);
  // A double click on the row edits it: the dialog shows the property, OK copies the changes back.
  std::string shownName, shownStatic;
  user->watch = [&](ui::Form& dialog) {
    // The first dialog shown fills these strings and the empty check keeps later ones from
    // overwriting them. They hold Size and Static, so they are read before the script makes its
    // changes.
    if (auto* builder = dynamic_cast<frmProperty*>(&dialog); builder && shownName.empty()) {
      shownName = builder->txtName->Text();
      shownStatic = builder->cboStatic->Text();
    }
  };
  // cboStatic is not touched, so IsStatic must survive the edit from the value the dialog loaded.
  user->Set("txtName", "Length")
      .Set("cboDataType", "Double")
      .Set("cboAccessibility", "Friend")
      .Click("cmdOK");
  Act(*form, ui::DialogAction::DblClick, "lvProperties", "Size");
  EXPECT_EQ(shownName, "Size");
  EXPECT_EQ(shownStatic, "Static");
  // The last field still says Size although the name is now Length: renaming does not change the
  // key.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Length|Double|Friend|Size"}));
  // DataType2 follows the chosen type, from 3 for Long to 5 for Double.
  EXPECT_EQ(size->DataType2, 5);
  EXPECT_TRUE(size->IsStatic);
  EXPECT_EQ(form->Class->Properties()->Count(), 1);

  // Cancel leaves the model as it was.
  user->Set("txtName", "Other").Click("cmdCancel");
  Act(*form, ui::DialogAction::DblClick, "lvProperties", "Length");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Length|Double|Friend|Size"}));
  user->Answer(ui::vbYes);
  ui::Unload(*form);
}

}  // namespace
