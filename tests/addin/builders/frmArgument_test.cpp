// The Argument Builder under a real Procedure Builder: the default values offered by type, the rules
// between Optional, Array and ParamArray, the name's prefixes both ways, and what OK adds.
#include "addin/builders/frmArgument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/builders/frmProcedure.h"
#include "tests/addin/builders/builders_fixture.h"

namespace {

const char* const kModule =
    "Option Explicit\r\n"                            // 1
    "Private Const mlngStart As Long = 1\r\n"        // 2
    "Private Const mstrTitle As String = \"T\"\r\n"  // 3
    "Public Enum Colour\r\n"                         // 4
    "    Red\r\n"                                    // 5
    "End Enum\r\n"                                   // 6
    "Sub Go()\r\n"                                   // 7
    "    Const lngStep As Long = 2\r\n"              // 8
    "    Const MLNGSTART As Long = 5\r\n"            // 9
    "\r\n"                                           // 10
    "End Sub";                                       // 11

class ArgumentBuilder : public tests::BuildersTest {
 protected:
  void SetUp() override {
    BuildersTest::SetUp();
    Set(Setting::ArgumentsOnSeparateLines, "0");
    OpenModules(
        {{ide::vbext_ct_StdModule, "basMain", kModule},
         {ide::vbext_ct_StdModule, "basConsts",
          "Public Const MAX_ITEMS As Long = 10\r\nPrivate Enum Level\r\n    lvError = 2\r\nEnd Enum\r\n"}},
        {.component = "basMain", .startLine = 10, .startColumn = 5});
    parent = std::make_shared<frmProcedure>();
    parent->init();
    parent->Show(ui::vbModeless);
  }

  // A new Argument Builder of the parent, loaded as "&+" loads it and shown modeless.
  std::shared_ptr<frmArgument> Opened() {
    auto builder = std::make_shared<frmArgument>();
    builder->SetParentForm(parent);
    ui::Load(*builder);
    for (int32_t i = 0; i < parent->cboReturnValueType->ListCount(); ++i) {
      builder->cboDataType->AddItem(parent->cboReturnValueType->List(i));
      builder->cboDataType->SetItemData(builder->cboDataType->NewIndex(),
                                        parent->cboReturnValueType->ItemData(i));
    }
    builder->cboDataType->SetText("String");
    builder->Show(ui::vbModeless);
    return builder;
  }
  void Listed(const std::string& name, bool optional, bool paramArray) {
    auto& arguments = *parent->Procedure->Arguments();
    arguments.Add(name, "", optional, "", paramArray, paramArray, arguments.Count() + 1, false);
  }
  // The enabled state of Optional, Default, Array, ParamArray, ByVal, ByRef, as one line.
  static std::string States(const frmArgument& f) {
    std::string out;
    for (const ui::Control* c : std::initializer_list<const ui::Control*>{
             f.chkOptional.get(), f.cboDefaultValue.get(), f.chkArray.get(), f.chkParamArray.get(),
             &f.optByVal(0), &f.optByVal(1)})
      out += c->Enabled() ? '1' : '0';
    return out;
  }

  // Presses OK on the filled builder: with a `message`, the builder says it (an exclamation), stays
  // open on `focus` and adds nothing; without one the argument `name` goes in (and is taken out again).
  void ExpectOkRefusedOrAdded(const std::shared_ptr<frmArgument>& builder, const std::string& name,
                              const std::string& message, const std::string& focus) {
    user->boxes.clear();
    if (!message.empty()) user->Answer(ui::vbOK);
    const int32_t before = parent->Procedure->Arguments()->Count();
    Act(*builder, ui::DialogAction::Click, "cmdOK");
    ASSERT_EQ(user->boxes.size(), message.empty() ? 0u : 1u);
    if (message.empty()) {
      EXPECT_EQ(parent->Procedure->Arguments()->Count(), before + 1);
      parent->Procedure->Arguments()->Remove(name);
      return;
    }
    EXPECT_EQ(user->boxes[0].prompt, message);
    EXPECT_EQ(user->boxes[0].IconName(), "Exclamation");
    EXPECT_TRUE(builder->Visible());
    EXPECT_EQ(builder->ActiveControl()->Name(), focus);
    EXPECT_EQ(parent->Procedure->Arguments()->Count(), before);
    ui::Unload(*builder);
  }

  std::shared_ptr<frmProcedure> parent;
};

TEST_F(ArgumentBuilder, TheDefaultValuesAreTheKnownConstantsOfTheType) {
  auto builder = Opened();
  const std::vector<std::string> none;
  struct Case {
    const char* type;
    std::vector<std::string> offered;
  } cases[] = {
      {"Long", {"<New Constant>", "Red", "MAX_ITEMS", "mlngStart", "lngStep"}},
      {"String", {"<New Constant>", "mstrTitle"}},
      {"Variant", {"<New Constant>", "Red", "MAX_ITEMS", "mlngStart", "mstrTitle", "lngStep"}},
      {"(none)", {"<New Constant>", "Red", "MAX_ITEMS", "mlngStart", "mstrTitle", "lngStep"}},
      {"Collection", none},
      {"Colour", none},
  };
  for (const auto& c : cases) {
    Choose(*builder->cboDataType, c.type);
    EXPECT_EQ(Entries(*builder->cboDefaultValue), c.offered) << c.type;
  }
}

TEST_F(ArgumentBuilder, ParamArrayTakesArrayAndByRefAndGivesThemBack) {
  auto builder = Opened();
  auto& f = *builder;
  f.chkOptional->SetValue(ui::vbChecked);
  f.cboDefaultValue->SetText("3");
  f.chkOptional->SetValue(ui::vbUnchecked);
  f.optByVal(0).SetValue(true);
  f.chkParamArray->SetValue(ui::vbChecked);
  EXPECT_EQ(f.chkArray->Value(), ui::vbChecked);
  EXPECT_EQ(f.chkOptional->Value(), ui::vbUnchecked);
  EXPECT_EQ(f.cboDefaultValue->Text(), "");
  EXPECT_FALSE(f.chkByVal());
  //                 Opt Def Arr Par Val Ref
  EXPECT_EQ(States(f), "000100");
  f.chkParamArray->SetValue(ui::vbUnchecked);
  EXPECT_EQ(f.chkArray->Value(), ui::vbUnchecked);
  EXPECT_EQ(States(f), "111111");
  f.chkOptional->SetValue(ui::vbChecked);
  EXPECT_EQ(States(f), "110011");
}

TEST_F(ArgumentBuilder, TheArgumentsListedDecideWhatTheNextOneMayBe) {
  Listed("a", true, false);
  EXPECT_EQ(States(*Opened()), "101011");  // after an Optional one: no ParamArray
  parent->Procedure->Arguments()->Remove("a");
  Listed("b", false, true);
  EXPECT_EQ(States(*Opened()), "001011");  // after a ParamArray: neither Optional nor a default
}

TEST_F(ArgumentBuilder, ATypedPrefixChoosesTypeAndPassing) {
  auto builder = Opened();
  auto& f = *builder;
  PersonSets(f, "txtName", "vlngCount");
  EXPECT_EQ(f.cboDataType->Text(), "Long");
  EXPECT_TRUE(f.chkByVal());
  EXPECT_EQ(f.txtName->Text(), "vlngCount");  // read, not prefixed again
  // Typing on with the same first five characters reads nothing again.
  Choose(*f.cboDataType, "String");
  PersonSets(f, "txtName", "vlngCounter");
  EXPECT_EQ(f.cboDataType->Text(), "String");
  PersonSets(f, "txtName", "rblnDone");
  EXPECT_EQ(f.cboDataType->Text(), "Boolean");
  EXPECT_FALSE(f.chkByVal());
  // A type chosen by hand stays; a new name start then means ByRef.
  PersonSets(f, "cboDataType", "Integer");
  PersonSets(f, "optByVal(0)", "1");
  PersonSets(f, "txtName", "vlngOther");
  EXPECT_EQ(f.cboDataType->Text(), "Integer");
  EXPECT_FALSE(f.chkByVal());
}

TEST_F(ArgumentBuilder, ThePrefixFollowsTypeAndPassingUntilTheDeveloperTypes) {
  auto builder = Opened();
  auto& f = *builder;
  EXPECT_EQ(f.txtName->Text(), "rstr");
  Choose(*f.cboDataType, "Long");
  EXPECT_EQ(f.txtName->Text(), "rlng");
  f.optByVal(0).SetValue(true);
  EXPECT_EQ(f.txtName->Text(), "vlng");
  PersonSets(f, "txtName", "Count");
  Choose(*f.cboDataType, "Boolean");
  f.optByVal(1).SetValue(true);
  EXPECT_EQ(f.txtName->Text(), "Count");
  // OK & New clears the fields and the prefix follows again; the parent lists and selects the new one.
  f.cmdOKAndNew->SetValue(true);
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.txtName->Text(), "rstr");
  EXPECT_EQ(f.cboDataType->Text(), "String");
  EXPECT_EQ(Entries(*parent->lstArguments), std::vector<std::string>{"Count As Boolean"});
  EXPECT_EQ(parent->lstArguments->ListIndex(), 0);
}

TEST_F(ArgumentBuilder, OkAddsTheArgumentWithItsDefaultAsALiteral) {
  auto builder = Opened();
  auto& f = *builder;
  PersonSets(f, "cboDataType", "String");
  PersonSets(f, "txtName", "Title");
  f.chkOptional->SetValue(ui::vbChecked);
  f.cboDefaultValue->SetText("none yet");
  f.cmdOKAndNew->SetValue(true);
  PersonSets(f, "txtName", "Total");
  f.cboDefaultValue->SetText("7");  // kept as a literal, written only for an Optional argument
  PersonSets(f, "cboDataType", "Long");
  f.cmdOK->SetValue(true);
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(f.Loaded());
  EXPECT_EQ(Entries(*parent->lstArguments),
            (std::vector<std::string>{"Optional Title As String = \"none yet\"", "Total As Long"}));
  EXPECT_EQ(parent->lstArguments->ListIndex(), 1);
  EXPECT_EQ(parent->Procedure->Arguments()->Item("Total")->Number, 2);
}

TEST_F(ArgumentBuilder, BadNamesAreRefusedAndTheFieldsKept) {
  tests::ErrorLog log;
  Listed("Count", false, false);
  auto builder = Opened();
  auto& f = *builder;
  struct Case {
    const char* name;
    int32_t answer;
    bool open;
  } cases[] = {{"", ui::vbOK, true},
               {"9lives", ui::vbNo, true},
               {"Dim", ui::vbNo, true},
               {"Dim", ui::vbCancel, false}};
  for (const auto& c : cases) {
    if (!f.Visible()) f.Show(ui::vbModeless);
    PersonSets(f, "txtName", c.name);
    user->Answer(c.answer);
    f.cmdOK->SetValue(true);
    EXPECT_EQ(f.Visible(), c.open) << c.name;
    EXPECT_EQ(parent->Procedure->Arguments()->Count(), 1) << c.name;
  }
  // A duplicate the developer keeps is refused with its name; nothing changes and the fields stay.
  f.Show(ui::vbModeless);
  PersonSets(f, "txtName", "count");
  PersonSets(f, "cboDataType", "Long");
  user->Answer(ui::vbYes);
  f.cmdOK->SetValue(true);
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.txtName->Text(), "count");
  EXPECT_EQ(f.cboDataType->Text(), "Long");
  EXPECT_EQ(parent->Procedure->Arguments()->Count(), 1);
  ASSERT_EQ(log.reports.size(), 1u);
  EXPECT_EQ(log.reports[0].source, "frmArgument.PressOK");
  EXPECT_EQ(log.reports[0].description, "The procedure already has an argument named count.");
}

TEST_F(ArgumentBuilder, ANewConstantIsMadeInAConstantBuilderAndBecomesTheDefault) {
  ModalFlag = 1;
  // In the Procedure Builder: "&+"; in the Argument Builder a Long argument with a new constant.
  user->Set("cboDataType", "Long").Set("txtName", "Limit").Set("chkOptional", "1");
  user->Set("cboDefaultValue", "<New Constant>");
  user->Set("txtName", "mlngLimit").Set("txtValue", "40").Click("cmdOK");  // the Constant Builder
  user->Click("cmdOK");
  parent->cmdNewArg->SetValue(true);
  EXPECT_EQ(user->Pending(), 0u);
  EXPECT_EQ(Entries(*parent->lstArguments), std::vector<std::string>{"Optional Limit As Long = mlngLimit"});
  EXPECT_NE(Code().find("Private Const mlngLimit As Long = 40"), std::string::npos) << Code();
}

// VB passes a user-defined type only ByRef and never as Optional: the builder says so and stays open
// on what to change; the argument goes in once it compiles. A Private Type of the procedure's module,
// typed, counts too.
TEST_F(ArgumentBuilder, AUserDefinedTypeIsNeitherOptionalNorByVal) {
  OpenModules({{ide::vbext_ct_StdModule, "basTypes", tests::kTypesModule}},
              {.component = "basTypes", .startLine = 1});
  parent = std::make_shared<frmProcedure>();
  parent->init();
  parent->Show(ui::vbModeless);
  struct Case {
    const char* type;
    bool optional, byVal;
    const char* message;  // "" when the argument goes in
    const char* focus;
  } cases[] = {
      {"Pair", true, false,
       "Pair is a user-defined type: VB refuses it as an Optional argument.\r\nUntick Optional, "
       "or choose another type.",
       "chkOptional"},
      {"Range", false, true,
       "Range is a user-defined type: VB refuses it passed ByVal.\r\nPass it ByRef, or choose "
       "another type.",
       "optByVal"},
      {"Project1.Range", false, true,
       "Project1.Range is a user-defined type: VB refuses it passed ByVal.\r\nPass it ByRef, or choose "
       "another type.",
       "optByVal"},
      {"Shade", true, true, "", ""},  // an Enum may be both
      {"Pair", false, false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    auto builder = Opened();
    PersonSets(*builder, "cboDataType", c.type);
    PersonSets(*builder, "txtName", "x");
    if (c.optional) PersonSets(*builder, "chkOptional", "1");
    if (c.byVal) Act(*builder, ui::DialogAction::Click, "optByVal(0)");
    ExpectOkRefusedOrAdded(builder, "x", c.message, c.focus);
  }
}

// An Optional argument's default must be a constant of its type ("Constant expression required"), an
// object's only Nothing: the builder says so and stays open on the default.
TEST_F(ArgumentBuilder, ADefaultThatIsNoConstantOfTheTypeIsRefused) {
  struct Case {
    const char* type;
    const char* value;
    const char* message;  // "" when the argument goes in
  } cases[] = {
      {"Long", "abc",
       "abc is no constant the module knows: VB asks for a constant expression of the type Long (\"Constant "
       "expression required\")."},
      {"Integer", "40000", "40000 does not fit the type Integer: VB refuses it (\"Overflow\")."},
      {"Collection", "5",
       "Collection is an object type: VB takes no default for it but Nothing.\r\nWrite Nothing, or leave the "
       "default empty."},
      {"Long", "Len(\"abc\")",
       "Len(\"abc\") calls Len: VB calls no function in a constant expression (\"Constant expression "
       "required\"). Give the value itself, or a constant expression of the module's constants."},
      {"Variant", "Chr(65)",
       "Chr(65) calls Chr: VB calls no function in a constant expression (\"Constant expression "
       "required\"). Give the value itself, or a constant expression of the module's constants."},
      // An Enum's values are Long's; another module's Private Enum is out of sight.
      {"Colour", "3000000000",
       "3000000000 does not fit the type Colour, an Enum of Long values: VB refuses it (\"Overflow\")."},
      {"Colour", "\"q\"",
       "\"q\" is no value of the type Colour, an Enum of Long values: give a number, or a constant "
       "expression "
       "of the module's constants."},
      {"Colour", "lvError",
       "lvError is no constant the module knows: VB asks for a constant expression of the type Colour, an "
       "Enum "
       "of Long values (\"Constant expression required\")."},
      {"Byte", "Red - 1", "Red - 1 does not fit the type Byte: VB refuses it (\"Overflow\")."},
      {"Colour", "Red", ""},
      {"Long", "-5", ""},
      {"Collection", "Nothing", ""},
      {"Variant", "5", ""},  // listed among the object types, but it holds any value
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.value);
    auto builder = Opened();
    PersonSets(*builder, "cboDataType", c.type);
    PersonSets(*builder, "txtName", "nA");
    PersonSets(*builder, "chkOptional", "1");
    builder->cboDefaultValue->SetText(c.value);
    ExpectOkRefusedOrAdded(builder, "nA", c.message, "cboDefaultValue");
  }
}

}  // namespace

// A Function's name is the variable of its result: an argument of that name is asked about as a second
// argument of one name is, in whichever order the two are typed. A Sub has none.
TEST_F(ArgumentBuilder, AnArgumentNamedAsItsFunctionIsAskedAbout) {
  PersonSets(*parent, "cboProcType", "Function");
  PersonSets(*parent, "txtName", "Calc");
  auto builder = Opened();
  PersonSets(*builder, "txtName", "calc");
  user->boxes.clear();
  user->Answer(ui::vbNo);
  builder->cmdOK->SetValue(true);
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt.substr(0, 21), "Name is already used.");
  EXPECT_EQ(parent->Procedure->Arguments()->Count(), 0);

  PersonSets(*parent, "cboProcType", "Sub");
  user->boxes.clear();
  builder->cmdOK->SetValue(true);
  EXPECT_EQ(user->boxes.size(), 0u);
  EXPECT_EQ(parent->Procedure->Arguments()->Count(), 1);

  // The argument first, the Function's name after it: the Procedure Builder asks at its OK.
  PersonSets(*parent, "cboProcType", "Function");
  PersonSets(*parent, "txtName", "CALC");
  user->boxes.clear();
  user->Answer(ui::vbNo);
  Act(*parent, ui::DialogAction::Click, "cmdOK");
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt.substr(0, 21), "Name is already used.");
  EXPECT_EQ(Code(), kModule);
}
