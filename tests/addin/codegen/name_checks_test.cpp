// Keywords, the name checks with the user's say over a failed one, and the automatic variant.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "addin/codegen/globals.h"
#include "addin/codegen/name_checks.h"
#include "addin/model/clsVariable.h"
#include "addin/model/project_model.h"
#include "addin/services/globals.h"
#include "platform/ide/code_module.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/fixture.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ui/scripted_user.h"
#include "platform/win/reset.h"
#include "tests/support/support.h"

namespace {

using namespace basGlobal;

class NameChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win::Reset();
    tests::UseAddinResources();
    KeywordsInit();
    VBInstance = ide::MakeVBE(
        {{ide::vbext_ct_StdModule, "basMain", "Option Explicit"}, {ide::vbext_ct_ClassModule, "clsItem", ""}},
        {}, {.projectName = "Shop"});
    user = std::make_shared<ui::ScriptedUser>();
    previous = ui::SetUser(user);
    vars = std::make_shared<VariableCollection>();
    auto v = std::make_shared<clsVariable>();
    v->SetName("Total");
    vars->Add(v, "Total");
  }
  void TearDown() override {
    ui::SetUser(previous);
    basGlobal::CodegenStateReset();
    win::Reset();
  }
  int32_t Raised(std::string_view name, bool project = true, bool components = true) {
    return vb::TryCall([&] {
             NameSyntaxCheck(name);
             KeywordCheck(name);
             NameUniqueCheck(name, project, components, {NamesOf(vars)});
           })
        .second.Number();
  }

  std::shared_ptr<ui::ScriptedUser> user;
  std::shared_ptr<ui::User> previous;
  std::shared_ptr<VariableCollection> vars;
};

TEST_F(NameChecksTest, EachCheckRaisesItsNumber) {
  for (auto [name, number] : std::initializer_list<std::pair<std::string, int32_t>>{
           {"", errNameMissing},
           {std::string(255, 'a'), 0},
           {std::string(256, 'a'), errNameInvalid},
           {"1st", errNameInvalid},
           {"_x", errNameInvalid},
           {"a_1", 0},
           {"a b", errNameInvalid},
           {"REDIM", errNameKeyword},
           {"wend", errNameKeyword},
           {"Do", errNameKeyword},  // reserved by VB beyond the table
           {"xor", errNameKeyword},
           {"RaiseEvent", errNameKeyword},
           {"Randomize", 0},       // a library procedure: VB takes it as a name
           {"Nextone", 0},         // begins with a keyword only
           {"shop", errNameUsed},  // names compare without case, as VB's do
           {"Shop", errNameUsed},
           {"CLSITEM", errNameUsed},
           {"clsItem", errNameUsed},
           {"TOTAL", errNameUsed},
       }) {
    SCOPED_TRACE(name.substr(0, 20));
    EXPECT_EQ(Raised(name), number);
  }
  EXPECT_EQ(Raised("Shop", false, false), 0);
  auto error = vb::TryCall([] { KeywordCheck("Dim"); }).second;
  EXPECT_EQ(error.Description(), "Name coincides with VB keyword.");
  EXPECT_EQ(error.Number(), -2147204202);
}

TEST_F(NameChecksTest, NoProjectOpenIsNoHit) {
  VBInstance.reset();
  EXPECT_EQ(Raised("Shop"), 0);
}

TEST_F(NameChecksTest, UserKeepsOrRefusesAFailedName) {
  user->Answer(ui::vbYes);
  EXPECT_EQ(CheckNewNameIsOK("Total", false, false, {NamesOf(vars)}), ui::vbYes);
  ASSERT_EQ(user->Transcript().size(), 1u);
  EXPECT_NE(user->Transcript()[0].find("Name is already used. Using it again will give a compile error."),
            std::string::npos);

  user->Answer(ui::vbNo);
  EXPECT_EQ(CheckNewNameIsOK("Loop", true, true), ui::vbNo);
  user->Answer(ui::vbCancel);
  EXPECT_EQ(CheckNewNameIsOK("Shop", true, true), ui::vbCancel);
  EXPECT_EQ(CheckNewNameIsOK("Fine", true, true, {NamesOf(vars)}), 0);
  EXPECT_EQ(user->Pending(), 0u);
  EXPECT_FALSE(user->Failure());
}

TEST_F(NameChecksTest, KeptKeywordStillMeetsTheUniquenessQuestion) {
  auto keyword = std::make_shared<clsVariable>();
  keyword->SetName("Wend");
  vars->Add(keyword, "Wend");
  user->Answer(ui::vbYes).Answer(ui::vbNo);
  EXPECT_EQ(CheckNewNameIsOK("Wend", false, false, {NamesOf(vars)}), ui::vbNo);
  EXPECT_EQ(user->Transcript().size(), 2u);
}

TEST_F(NameChecksTest, EmptyNameOnlySaysItIsMissing) {
  user->Answer(ui::vbOK);
  EXPECT_EQ(CheckNewNameIsOK("", true, true), errNameMissing);
  ASSERT_EQ(user->Transcript().size(), 1u);
  EXPECT_NE(user->Transcript()[0].find("Name is missing."), std::string::npos);
}

TEST_F(NameChecksTest, ValidateVarNameNumbersUntilFree) {
  std::string name = "Next";
  ValidateVarName(name, false);
  EXPECT_EQ(name, "Next1");

  auto taken = std::make_shared<clsVariable>();
  taken->SetName("Next1");
  vars->Add(taken, "Next1");
  name = "Next";
  ValidateVarName(name, false, {NamesOf(vars)});
  EXPECT_EQ(name, "Next2");

  LibraryProcs = std::make_shared<Ky_ProcDefs>();
  auto left = std::make_shared<Ky_ProcDef>();
  LibraryProcs->AddProc(left, "VBA.Left");
  name = "Left";
  ValidateVarName(name, true);
  EXPECT_EQ(name, "Left1");
  name = "Left";
  ValidateVarName(name, false);
  EXPECT_EQ(name, "Left");
}

// A module's procedures by name, any kind, any case, as the code window lists them.
TEST_F(NameChecksTest, ProcedureNamesAreTheCodeWindows) {
  auto module = VBInstance->ActiveVBProject()->VBComponents()->Item("basMain")->CodeModule();
  module->InsertLines(2, "Private Sub Hidden()\r\nEnd Sub\r\nProperty Let Size(v)\r\nEnd Property");
  const NameSource names = ProcedureNames(module);
  for (const auto& [name, known] : std::vector<std::pair<std::string, bool>>{
           {"hidden", true}, {"SIZE", true}, {"Hid", false}, {"Option", false}})
    EXPECT_EQ(names(name), known) << name;
  EXPECT_FALSE(ProcedureNames(nullptr)("Hidden"));
}

}  // namespace
