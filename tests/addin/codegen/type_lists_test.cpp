// The builders' type lists on a small project: entries, order, ItemData and selection for each flag.
#include "addin/codegen/type_lists.h"
#include "addin/codegen/globals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "addin/codegen/clsComboExpand.h"
#include "addin/model/model_upkeep.h"
#include "addin/model/project_model.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "platform/ide/fixture.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ui/keys.h"
#include "platform/win/paths.h"
#include "tests/support/list_dialog.h"
#include "tests/support/support.h"

namespace {

using basGlobal::AddTypeItem;
using basGlobal::DataTypeList;
using Entries = std::vector<std::string>;

template <class Record, class Collection>
void AddBlock(Collection& collection, const std::string& name) {
  auto block = std::make_shared<Record>();
  block->SetName(name);
  collection.Add(block, name);
}

const Entries kNone = {"(none):0"};
const Entries kBasic = {"Byte:17",  "Boolean:11", "Integer:2", "Long:3",  "Single:4",
                        "Double:5", "Currency:6", "Date:7",    "String:8"};

Entries Join(std::initializer_list<Entries> parts) {
  Entries all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A project with a class, a form and a collection class; an enum named like a library class
// ("Font"), a library class named like a project class ("clsCustomer") and one named like a
// standard object type ("Collection"), a user-defined type and a library enum.
class TypeLists : public tests::ListDialogTest {
 protected:
  void SetUp() override {
    ListDialogTest::SetUp();
    VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "basMain", ""},
                               {ide::vbext_ct_ClassModule, "clsCustomer", ""},
                               {ide::vbext_ct_VBForm, "frmMain", ""},
                               {ide::vbext_ct_ClassModule, "colCustomers", ""}});
    ProjectEnums = std::make_shared<EnumCollection>();
    AddBlock<clsEnum>(*ProjectEnums, "Font");
    ProjectTypes = std::make_shared<TypeCollection>();
    AddBlock<clsType>(*ProjectTypes, "Point");
    LibraryEnums = std::make_shared<colEnums>();
    AddBlock<clsEnum>(*LibraryEnums, "VbMsgBoxResult");
    LibraryClasses = std::make_shared<LibClassCollection>();
    for (auto [name, library] :
         {std::pair{"Collection", "VBA"}, {"Font", "stdole"}, {"clsCustomer", "Lib"}, {"TextBox", "VB"}})
      LibraryClasses->Add(std::make_shared<clsLibClass>(clsLibClass{name, library}));
  }
};

TEST_F(TypeLists, EntriesOrderAndItemDataForEachFlag) {
  const Entries objects = {"Variant:10009",     "Object:10009",  "Collection:10009",
                           "clsCustomer:10009", "frmMain:10009", "colCustomers:10009"};
  struct Case {
    const char* name;
    bool with_none, no_objects, no_basic;
    Entries expected;
  };
  const Case cases[] = {
      // The enum "Font" comes first, so the library class of that name is not listed again.
      {"everything", true, false, false,
       Join({kNone,
             kBasic,
             {"Font:10003", "VbMsgBoxResult:10003", "Point:10004"},
             objects,
             {"TextBox:10009"}})},
      {"no objects: no enums or types either", false, true, false, kBasic},
      // Without the enums the library class "Font" is an object type.
      {"no basic types: no enums", false, false, true,
       Join({{"Point:10004"}, objects, {"Font:10009", "TextBox:10009"}})},
      {"only (none)", true, true, true, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataTypeList(*dialog->lstItems, c.with_none, "", c.no_objects, c.no_basic, true);
    EXPECT_EQ(tests::Entries(*dialog->lstItems), c.expected);
    EXPECT_EQ(dialog->lstItems->ListIndex(), 0);
  }
}

TEST_F(TypeLists, WithoutClearingTheBasicTypesComeAgainAndNothingElse) {
  DataTypeList(*dialog->cboDataType, true, "", false, false, true);
  const Entries first = tests::Entries(*dialog->cboDataType);
  DataTypeList(*dialog->cboDataType, false, "", false, false, false);
  EXPECT_EQ(tests::Entries(*dialog->cboDataType), Join({first, kBasic}));
}

TEST_F(TypeLists, SelectionByTextWithoutCaseElseTheFirstRaisingClick) {
  std::vector<std::string> clicks;
  auto& combo = *dialog->cboDataType;
  combo.Click.Connect([&] { clicks.push_back(combo.Text()); });
  DataTypeList(combo, true, "long", false, false, true);
  DataTypeList(combo, true, "colcustomers", false, false, true);
  DataTypeList(combo, true, "Nothing", false, false, true);
  DataTypeList(combo, false, "", false, false, true);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Long", "colCustomers", "(none)", "Byte"}));
}

TEST_F(TypeLists, SortedControlKeepsItsOwnOrderWithTheItemData) {
  dialog->lstItems->SetSorted(true);
  DataTypeList(*dialog->lstItems, true, "", false, false, true);
  const Entries entries = tests::Entries(*dialog->lstItems);
  EXPECT_EQ(entries.front(), "(none):0");
  EXPECT_EQ(entries[1], "Boolean:11");
  EXPECT_EQ(entries.back(), "VbMsgBoxResult:10003");
  EXPECT_EQ(entries.size(), 20u);
}

TEST_F(TypeLists, AModelNotYetBuiltIsReportedAndTheRestIsListed) {
  tests::ErrorLog log;
  ProjectEnums.reset();
  LibraryClasses.reset();
  DataTypeList(*dialog->lstItems, false, "", false, true, true);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"91 basGlobal.RefClassesAdd"}));
  DataTypeList(*dialog->lstItems, false, "Point", false, false, true);
  EXPECT_EQ(log.entries.back(), "91 basGlobal.EnumsAdd");
  EXPECT_EQ(tests::Entries(*dialog->lstItems),
            Join({kBasic,
                  {"Point:10004", "Variant:10009", "Object:10009", "Collection:10009", "clsCustomer:10009",
                   "frmMain:10009", "colCustomers:10009"}}));
  EXPECT_EQ(dialog->lstItems->Text(), "Point");
}

TEST_F(TypeLists, AddTypeItemListsTheParenthesisedNamesAndSelectsTheFirst) {
  struct Case {
    const char* text;
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {"(Long, String)", {"Long", "String"}},
      {"  ( Byte ,Date  )  ", {"Byte", "Date"}},
      {"Long,Long", {"Long", "Long"}},
      {"()", {}},
      {"   ", {}},
      {"", {}},
  };
  auto& list = *dialog->lstItems;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    list.Clear();
    AddTypeItem(list, c.text);
    EXPECT_EQ(list.Choices(), c.entries);
    EXPECT_EQ(list.ListIndex(), c.entries.empty() ? -1 : 0);
  }
}

class SampleTypeList : public tests::Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    ui::ResetUi();
    SettingValues[Setting::LibraryFolder] = vb::Variant(Root("Library"));
    VBInstance = ide::VBE::Create();
    VBInstance->VBProjects()->AddFromFile(
        win::WindowsPath(QUILLO_FIXTURES "/../../examples/sample/Sample.vbp"));
    basGlobal::ProjectInitialize();
  }
  void TearDown() override {
    ui::ResetUi();
    basGlobal::CodegenStateReset();
    Sandbox::TearDown();
  }
};

TEST_F(SampleTypeList, TheSampleProjectsReturnTypesAndTypeAheadOverThem) {
  auto dialog = std::make_shared<tests::ListDialog>();
  auto& combo = *dialog->cboDataType;
  DataTypeList(combo, true, "", false, false, true);

  Entries expected = Join({kNone, kBasic, {"OrderState:10003"}});
  for (const auto& library_enum : *LibraryEnums) expected.push_back(library_enum->Name() + ":10003");
  Join({expected,
        {"OrderLine:10004", "Variant:10009", "Object:10009", "Collection:10009", "frmMain:10009",
         "clsCustomer:10009", "colCustomers:10009"}})
      .swap(expected);
  for (const auto& library_class : *LibraryClasses)
    if (std::find(expected.begin(), expected.end(), library_class->Name + ":10009") == expected.end())
      expected.push_back(library_class->Name + ":10009");
  EXPECT_EQ(tests::Entries(combo), expected);
  EXPECT_GT(LibraryEnums->Count(), 10);
  EXPECT_GT(LibraryClasses->Count(), 10);

  dialog->Show();
  clsComboExpand expand;
  expand.init(dialog->cboDataType);
  combo.SetFocus();
  for (auto [keys, text] : {std::pair{"Coll", "Collection"}, {"OrderL", "OrderLine"}}) {
    combo.SetText("");
    ui::SendKeys(keys);
    EXPECT_EQ(combo.Text(), text);
    EXPECT_EQ(combo.SelLength(), static_cast<int32_t>(std::string(text).size() - std::string(keys).size()));
  }
}

}  // namespace
