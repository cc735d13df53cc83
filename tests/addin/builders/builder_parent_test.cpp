// The builders as children of a dialog that composes code: the lists they take from it, what they
// report back and in which order, and what happens when the parent lacks a member or fails.
#include "addin/builders/builder_parent.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "addin/builders/frmConst.h"
#include "addin/builders/frmVar.h"
#include "addin/model/model_lookups.h"
#include "platform/ui/textbox.h"
#include "tests/addin/builders/builders_fixture.h"

namespace {

// A parent that offers the protocol's members, except those it is told to lack, and records each
// call. With failing set, its callbacks fail.
class StandInParent : public ui::Form {
 public:
  // Fills the dispatch table with the members not named in `lacking`. A builder that asks for one
  // left out gets error 438, which the tests look for in the log.
  explicit StandInParent(std::string name, std::set<std::string> lacking = {}, bool failing = false)
      : ui::Form(std::move(name)), failing_(failing) {
    // Holds the field by reference and reads it at each call, so a test may put another collection
    // in a list after the parent is made, as the last test does with ModuleProcs.
    auto list = [](auto& field) {
      return [&field](StandInParent&, ui::Args&) { return vb::Variant(field); };
    };
    // Turns a call into one line of text, the member and then its arguments: a variable, "lngN",
    // of type Long and the flag False give "AddNewVar lngN As Long False".
    auto record = [this](const std::string& member) {
      return [this, member](StandInParent&, ui::Args& args) {
        std::string call = member;
        for (const auto& arg : args) {
          if (auto variable = vb::IsObject(arg) ? TryAs<clsVariable>(arg) : nullptr)
            call += " " + variable->Name() + " As " + variable->Type_();
          else if (auto constant = vb::IsObject(arg) ? TryAs<clsConstant>(arg) : nullptr)
            call += " " + constant->Name() + " = " + constant->Value();
          else
            call += " " + vb::CStr(arg);
        }
        // Recorded before the failure is raised, so a failing parent still shows which callbacks
        // were tried and in which order.
        calls.push_back(call);
        if (failing_) vb::Raise(vb::errInvalidCall, Name(), "the parent failed");
        // The first argument is the name, which goes into the box as a composing dialog would take
        // it; a failing parent never gets this far.
        if (member == "ArgInsert") txtDefault->SetText(vb::CStr(args[0]));
        return vb::Variant();
      };
    };
    const std::pair<const char*, ui::DispatchTable<StandInParent>::Member> members[] = {
        {"ModuleVars", list(ModuleVars)},       {"ModuleConsts", list(ModuleConsts)},
        {"ProcVars", list(ProcVars)},           {"ProcConsts", list(ProcConsts)},
        {"ModuleProcs", list(ModuleProcs)},     {"AddNewVar", record("AddNewVar")},
        {"AddNewConst", record("AddNewConst")}, {"ArgInsert", record("ArgInsert")},
        {"NewVariable", record("NewVariable")}};
    for (const auto& [member, call] : members)
      if (!lacking.count(member)) table_.Add(member, 4, call);
  }
  vb::Variant CallByName(std::string_view member, ui::Args& args) override {
    return table_.Call(*this, member, args);
  }

  std::shared_ptr<VariableCollection> ModuleVars = std::make_shared<VariableCollection>();
  std::shared_ptr<ConstantCollection> ModuleConsts = std::make_shared<ConstantCollection>();
  std::shared_ptr<VariableCollection> ProcVars = std::make_shared<VariableCollection>();
  std::shared_ptr<ConstantCollection> ProcConsts = std::make_shared<ConstantCollection>();
  std::shared_ptr<ProcCollection> ModuleProcs = std::make_shared<ProcCollection>();
  std::shared_ptr<ui::TextBox> txtDefault = Add<ui::TextBox>("txtDefault");
  std::vector<std::string> calls;

 private:
  template <class T>
  static std::shared_ptr<T> TryAs(const vb::Variant& value) {
    // Stays null when As raises because the value holds another class, which lets the recorder try
    // clsVariable first and clsConstant next.
    std::shared_ptr<T> object;
    vb::TryCall([&] { object = value.As<T>(); });
    return object;
  }
  ui::DispatchTable<StandInParent> table_;
  bool failing_;
};

const char* const kCode =
    "Option Explicit\r\n"               // 1
    "\r\n"                              // 2
    "Sub Go(a As Long, b As Long)\r\n"  // 3
    "    Dim x As Long\r\n"             // 4
    "\r\n"                              // 5
    "End Sub";                          // 6

class BuilderParent : public tests::BuildersTest {
 protected:
  void SetUp() override {
    BuildersTest::SetUp();
    // OpenCode builds the project's model, so the empty project-wide collections must be put in
    // after it.
    OpenCode(kCode, {.component = "basMain", .startLine = 5, .startColumn = 5});
    ProjectVariables = std::make_shared<VariableCollection>();
    ProjectConstants = std::make_shared<ConstantCollection>();
  }
  template <class Builder>
  std::shared_ptr<Builder> ChildOf(const std::shared_ptr<StandInParent>& parent,
                                   const std::string& type = "Long") {
    auto child = std::make_shared<Builder>();
    // The parent has to be set before init, as init is where the builder asks it for its lists.
    child->SetParentForm(parent);
    child->init(type);
    return child;
  }
  static std::shared_ptr<clsVariable> Variable(const std::string& declarator) {
    auto variable = std::make_shared<clsVariable>();
    variable->init(declarator);
    return variable;
  }
};

// The parent's name decides the callbacks. Two of them get AddNewVar, with True for module level
// and False for procedure level, and then ArgInsert; frmSelectFromList gets NewVariable alone, and
// nothing for a type that is in no list. A Public variable goes to ProjectVariables in place of
// AddNewVar.
TEST_F(BuilderParent, AVariableIsReportedToTheParentThatComposes) {
  struct Case {
    const char* parent;
    const char* level;
    const char* type;
    std::vector<std::string> calls;
    bool projectWide;
  } cases[] = {
      {"frmCodeLineTLI",
       "Dim - Procedure",
       "Long",
       {"AddNewVar lngN As Long False", "ArgInsert lngN Long"},
       false},
      {"frmCodeLineTLI",
       "Dim - Module",
       "Long",
       {"AddNewVar lngN As Long True", "ArgInsert lngN Long"},
       false},
      {"frmCodeLineTLI", "Public", "Long", {"ArgInsert lngN Long"}, true},
      {"frmFragments",
       "Dim - Procedure",
       "Widget",
       {"AddNewVar lngN As Widget False", "ArgInsert lngN Widget"},
       false},
      {"frmSelectFromList", "Dim - Procedure", "Long", {"NewVariable lngN 3"}, false},
      {"frmSelectFromList", "Dim - Procedure", "Widget", {}, false},
  };
  // Widget, the module's own Type, is in no type list.
  const std::string code =
      "Option Explicit\r\nPrivate Type Widget\r\n    W As Long\r\nEnd Type\r\n\r\nSub Go(a As Long, b As "
      "Long)\r\n"
      "    Dim x As Long\r\n\r\nEnd Sub";
  for (const auto& c : cases) {
    OpenCode(code, {.component = "basMain", .startLine = 8, .startColumn = 5});
    ProjectVariables = std::make_shared<VariableCollection>();
    auto parent = std::make_shared<StandInParent>(c.parent);
    auto child = ChildOf<frmVar>(parent);
    // With a parent there is no pasting: the name goes back through the callbacks instead.
    EXPECT_FALSE(child->cmdOKAndPaste->Enabled());
    child->cboAccessibility->SetListIndex(basGlobal::ListFindExact(*child->cboAccessibility, c.level));
    Typed(*child, "txtName", "lngN");
    child->cboDataType->SetText(c.type);
    EXPECT_TRUE(child->PressOK(false)) << c.parent << " " << c.level;
    // Comparing the whole list also checks the order and that no further call was made.
    EXPECT_EQ(parent->calls, c.calls) << c.parent << " " << c.level << " " << c.type;
    EXPECT_EQ(ProjectVariables->Contains("lngN"), c.projectWide) << c.level;
  }
}

TEST_F(BuilderParent, AConstantIsDeclaredAtModuleLevelAndItsNameFillsTheParentsBox) {
  auto argumentBuilder = std::make_shared<StandInParent>("frmArgument");
  auto child = ChildOf<frmConst>(argumentBuilder, "");
  child->cboDataType->SetText("Long");
  EXPECT_EQ(child->VarLevel(), 0);  // the caret is in a procedure, but the parent's lists rule
  child->txtName->SetText("clngLimit");
  child->txtValue->SetText("10");
  EXPECT_TRUE(child->PressOK(false));
  // The constant is announced first and only then inserted by name; True marks it as declared at
  // module level.
  EXPECT_EQ(argumentBuilder->calls,
            (std::vector<std::string>{"AddNewConst clngLimit = 10 True", "ArgInsert clngLimit"}));
  EXPECT_EQ(argumentBuilder->txtDefault->Text(), "clngLimit");
  // Named with the module's prefix at first, the constant became Private as its name was read.
  EXPECT_EQ(Module()->Lines(2, 1), "Private Const clngLimit As Long = 10");
}

TEST_F(BuilderParent, TheNameCheckAsksTheParentsLists) {
  auto parent = std::make_shared<StandInParent>("frmCodeLineTLI");
  // lngUsed stands nowhere in kCode, so the question below can only come from the parent's
  // ProcVars.
  parent->ProcVars->Add(Variable("lngUsed As Long"), "lngUsed");
  auto child = ChildOf<frmVar>(parent);
  child->txtName->SetText("lngUsed");
  // The No must be ready before PressOK, which asks about the name in use; with that answer OK is
  // refused and the code stays as it was.
  user->Answer(ui::vbNo);
  EXPECT_FALSE(child->PressOK(false));
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(Code(), kCode);

  // A list the parent lacks: the Variable Builder gives up the lists after it, the Constant Builder
  // only that one.
  tests::ErrorLog log;
  auto lacking = std::make_shared<StandInParent>("frmCodeLineTLI", std::set<std::string>{"ModuleConsts"});
  lacking->ProcVars->Add(Variable("lngUsed As Long"), "lngUsed");
  auto variableBuilder = ChildOf<frmVar>(lacking);
  variableBuilder->txtName->SetText("lngUsed");
  EXPECT_TRUE(variableBuilder->PressOK(false));  // ProcVars was never taken
  auto constantBuilder = ChildOf<frmConst>(lacking);
  constantBuilder->txtName->SetText("lngUsed");
  constantBuilder->txtValue->SetText("1");
  user->Answer(ui::vbNo);
  EXPECT_FALSE(constantBuilder->PressOK(false));
  // One box from the first part and one from the Constant Builder: the Variable Builder, without
  // ProcVars, asked nothing about the same name.
  EXPECT_EQ(user->boxes.size(), 2u);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"438 frmVar.init", "438 frmConst.init"}));
}

TEST_F(BuilderParent, AMissingCallbackWritesNothingAndAFailingOneEndsTheOK) {
  tests::ErrorLog log;
  auto lacking = std::make_shared<StandInParent>("frmCodeLineTLI", std::set<std::string>{"ArgInsert"});
  auto child = ChildOf<frmVar>(lacking);
  Typed(*child, "txtName", "lngN");
  EXPECT_FALSE(child->PressOK(false));
  EXPECT_EQ(Code(), kCode);
  // AddNewVar was on offer and yet not called: the builder finds ArgInsert missing before it
  // writes or reports anything.
  EXPECT_TRUE(lacking->calls.empty());
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0], "438 frmVar.PressOK");

  auto failing = std::make_shared<StandInParent>("frmCodeLineTLI", std::set<std::string>{}, true);
  child = ChildOf<frmVar>(failing);
  Typed(*child, "txtName", "lngN");
  EXPECT_TRUE(child->PressOK(false));  // written: pressing OK again must not write it twice
  EXPECT_EQ(Module()->Lines(5, 1), "    Dim lngN As Long");
  EXPECT_EQ(failing->calls,
            (std::vector<std::string>{"AddNewVar lngN As Long False", "ArgInsert lngN Long"}));
  // The log runs on from the first half: its 438, then one error 5 for each callback, as a failure
  // in AddNewVar does not keep ArgInsert from being tried.
  EXPECT_EQ(log.entries,
            (std::vector<std::string>{"438 frmVar.PressOK", "5 frmVar.PressOK", "5 frmVar.PressOK"}));
}

TEST_F(BuilderParent, TheLinkIsSetOnceAndDroppedAtClosing) {
  TestingMode = true;
  auto first = std::make_shared<StandInParent>("frmCodeLineTLI");
  auto second = std::make_shared<StandInParent>("frmFragments");
  auto shared = std::make_shared<frmVar>();
  shared->SetParentForm(first);
  shared->SetParentForm(second);
  // The second SetParentForm is ignored while a parent is linked.
  EXPECT_EQ(shared->ParentForm(), first);
  shared->init("Long");
  shared->Show(ui::vbModeless);
  // Counted after Show, so that only the repaint caused by closing is measured.
  const int32_t paints = first->Paints();
  Act(*shared, ui::DialogAction::Click, "cmdCancel");
  EXPECT_EQ(first->Paints(), paints + 1);  // a repaint, nothing else
  EXPECT_TRUE(first->calls.empty());
  EXPECT_EQ(shared->ParentForm(), nullptr);

  // Opened again alone, as from the menu: it scans the code, may paste, reports to nobody.
  OpenCode("Sub Go()\r\n    Total = 1\r\nEnd Sub",
           {.component = "basMain", .startLine = 2, .startColumn = 5, .endLine = 2, .endColumn = 10});
  shared->init();
  EXPECT_TRUE(shared->cmdOKAndPaste->Enabled());
  EXPECT_EQ(shared->txtName->Text(), "strTotal");
  EXPECT_TRUE(shared->PressOK(false));
  // The declaration goes in above the statement, and the selected Total takes the new name.
  EXPECT_EQ(Code(), "Sub Go()\r\n    Dim strTotal As String\r\n    strTotal = 1\r\nEnd Sub");
}

TEST_F(BuilderParent, ANewArgumentIsRecordedInTheParentsProcedureAndReportedToNobody) {
  auto parent = std::make_shared<StandInParent>("frmCodeLineTLI");
  // Gives the parent the procedures read from the open module, so its Go starts with the arguments
  // a and b.
  parent->ModuleProcs = basGlobal::ModuleProperProcsGet(nullptr, true);
  auto child = ChildOf<frmVar>(parent);
  child->SetAccessibility(frmVar::itemInterface);
  child->txtName->SetText("c");
  EXPECT_TRUE(child->PressOK(false));  // no "Before" list with a parent: appended
  EXPECT_EQ(Module()->Lines(3, 1), "Sub Go(a As Long, b As Long, c As Long)");
  EXPECT_TRUE(parent->calls.empty());
  // With no callback made, c can only have reached this list because the child changed the
  // parent's own procedure object.
  std::vector<std::string> names;
  for (const auto& argument : parent->ModuleProcs->Item("Go")->ProcArguments()->Items())
    names.push_back(argument->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
