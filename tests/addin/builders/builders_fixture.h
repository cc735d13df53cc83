#pragma once
// The builders' tests: the codegen fixture's IDE from inline modules, a prefix file of the test's
// own, the keywords and resource strings of the name checks, a watching User, and the builders'
// tips already shown so that no tip dialog comes up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/codegen/globals.h"
#include "addin/codegen/list_helpers.h"
#include "addin/codegen/name_checks.h"
#include "addin/codegen/prefix_table.h"
#include "addin/model/model_upkeep.h"
#include "addin/services/frmTip.h"
#include "addin/services/globals.h"
#include "platform/ui/action.h"
#include "platform/ui/beep.h"
#include "platform/ui/form.h"
#include "platform/ui/listbox.h"
#include "platform/ui/user.h"
#include "platform/win/clipboard.h"
#include "tests/addin/codegen/codegen_fixture.h"
#include "tests/support/watching_user.h"

namespace tests {

// Where each kind of Enum and Type is declared: a standard module, a class and a form.
inline constexpr const char* kTypesModule =
    "Option Explicit\r\n"
    "Public Enum Shade\r\n    shLight\r\nEnd Enum\r\n"
    "Public Type Pair\r\n    A As Long\r\nEnd Type\r\n"
    "Private Enum Phase\r\n    phStart\r\nEnd Enum\r\n"
    "Private Type Range\r\n    Low As Long\r\nEnd Type";
inline constexpr const char* kTypesClass =
    "Option Explicit\r\n"
    "Public Enum Mood\r\n    mdCalm\r\nEnd Enum\r\n"
    "Private Enum Stage\r\n    stOne\r\nEnd Enum\r\n"
    "Private Type Box\r\n    W As Long\r\nEnd Type";
inline constexpr const char* kTypesForm =
    "Option Explicit\r\n"
    "Private Enum Tone\r\n    tnLow\r\nEnd Enum\r\n"
    "Private Type Spot\r\n    X As Long\r\nEnd Type";

class BuildersTest : public CodegenTest {
 protected:
  void SetUp() override {
    CodegenTest::SetUp();
    ui::ResetUi();
    ui::ResetBeeps();
    TestingMode = false;
    ModalFlag = 1;
    TipShownFlags.emplace();
    TipShownFlags->fill(true);
    tests::UseAddinResources();
    basGlobal::KeywordsInit();
    Set(Setting::AutoPrefixVariableName, "1");
    Set(Setting::ConstTag, "c");
    Set(Setting::ConstTagBeforeTypeTag, "-1");
    WriteAddin("qlotp.ini",
               "[Prefix]\r\nString=str\r\nLong=lng\r\nInteger=int\r\nBoolean=bln\r\n"
               "Collection=col\r\nObject=obj\r\nVariant=var\r\n");
    basGlobal::TypePrefixFromIniFile();
    user = std::make_shared<WatchingUser>();
    previousUser_ = ui::SetUser(user);
  }
  void TearDown() override {
    ui::SetUser(previousUser_);
    ui::ResetUi();
    CodegenTest::TearDown();
  }

  // basMain holding the code, the caret or selection in it, and the model built as the IDE watcher
  // builds it.
  void OpenCode(const std::string& code, const ide::FixtureSelection& selection) {
    Open(code, selection);
    basGlobal::ProjectInitialize();
  }
  void OpenModules(const std::vector<ide::FixtureModule>& modules, const ide::FixtureSelection& selection) {
    VBInstance = ide::MakeVBE(modules, selection);
    basGlobal::ProjectInitialize();
  }

  // A person types into a control of the dialog, shown modeless for it first.
  static void Typed(ui::Form& form, const std::string& control, const std::string& text) {
    if (!form.Visible()) form.Show(ui::vbModeless);
    PersonSets(form, control, text);
  }

  // A list or combo box's entries, and an entry chosen from code.
  static std::vector<std::string> Entries(const ui::ListControl& combo) {
    std::vector<std::string> entries;
    for (int32_t i = 0; i < combo.ListCount(); ++i) entries.push_back(combo.List(i));
    return entries;
  }
  static void Choose(ui::ComboBox& combo, const std::string& text) {
    const int32_t index = basGlobal::ListFindExact(combo, text);
    ASSERT_GE(index, 0) << text;
    combo.SetListIndex(index);
  }

  // A person acting in a dialog shown modeless (the control takes the focus first).
  static void Act(ui::Form& form, ui::DialogAction::Kind kind, const std::string& control,
                  const std::string& value = {}) {
    ui::DialogAction action;
    action.kind = kind;
    action.control = control;
    action.value = value;
    ui::Perform(form, action);
  }
  static void PersonSets(ui::Form& form, const std::string& control, const std::string& value) {
    Act(form, ui::DialogAction::Set, control, value);
  }

  std::shared_ptr<WatchingUser> user;

 private:
  std::shared_ptr<ui::User> previousUser_;
};

}  // namespace tests
