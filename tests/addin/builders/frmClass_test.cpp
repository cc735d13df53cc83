// The Class Builder: its class data, the lists after each button and double click, OK with its name
// checks and a class that cannot be written, and the question when it closes unsaved.
#include "addin/builders/frmClass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/builders/frmProcedure.h"
#include "addin/builders/frmProperty.h"
#include "addin/codegen/prefix_table.h"
#include "platform/vb/faults.h"
#include "tests/addin/builders/builders_fixture.h"
#include "tests/support/vb6_grammar.h"

namespace {

class ClassBuilder : public tests::BuildersTest {
 protected:
  void SetUp() override {
    BuildersTest::SetUp();
    OpenCode("Option Explicit\r\n", {.component = "basMain", .startLine = 1});
    frmClass::Register();
    frmProperty::Register();
    frmProcedure::Register();
    form = ui::Default<frmClass>();
    form->Show(ui::vbModeless);
  }
  // A property added through the Property Builder, as the developer adds one.
  void NewProperty(const std::string& name) {
    user->Set("txtName", name).Click("cmdOK");
    Act(*form, ui::DialogAction::Click, "cmdNewProp");
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const auto& row : form->lvProperties->ListItems().All())
      rows.push_back(row->Text() + (row->Selected() ? "*" : ""));
    return rows;
  }
  std::shared_ptr<frmClass> form;
};

TEST_F(ClassBuilder, TheCollectionClassNameFollowsTheClassNameWhileTheBoxIsTicked) {
  PersonSets(*form, "txtClassName", "clsItem");
  EXPECT_EQ(form->txtColClassName->Text(), "");
  EXPECT_FALSE(form->txtColClassName->Enabled());
  PersonSets(*form, "chkMakeColClass", "1");
  EXPECT_EQ(form->txtColClassName->Text(), "clsItems");
  EXPECT_TRUE(form->lblColClassName->Enabled());
  PersonSets(*form, "txtClassName", "  clsPart ");
  EXPECT_EQ(form->txtColClassName->Text(), "clsParts");
  EXPECT_EQ(form->Class->Name, "clsPart");
  EXPECT_EQ(form->Class->CollectionClassName, "clsParts");
  PersonSets(*form, "chkMakeColClass", "0");
  EXPECT_EQ(form->Class->CollectionClassName, "");
  EXPECT_FALSE(form->Class->MakeCollectionClass);
  // In the description Enter starts a line; elsewhere it is OK.
  PersonSets(*form, "txtDescription", "One part.");
  EXPECT_FALSE(form->cmdCreate->Default());
  PersonSets(*form, "txtClassName", "clsPart");
  EXPECT_TRUE(form->cmdCreate->Default());
  user->Answer(ui::vbYes);
  ui::Unload(*form);
}

TEST_F(ClassBuilder, ThePagesAndTheCollectionClassGroupShowNoCaption) {
  for (int16_t page = 0; page < 3; ++page) EXPECT_EQ(form->fraMain(page).Caption(), "") << page;
  EXPECT_EQ(form->fraColClass->Caption(), "");
}

TEST_F(ClassBuilder, TheListFollowsEachButtonAndDoubleClick) {
  PersonSets(*form, "TabMain", "Properties");
  NewProperty("Width");
  NewProperty("Height");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Width", "Height"}));
  // Change and Delete without a selected row do nothing.
  Act(*form, ui::DialogAction::Click, "cmdEditProp");
  Act(*form, ui::DialogAction::Click, "cmdDelProp");
  EXPECT_EQ(form->Class->Properties()->Count(), 2);
  // Delete asks; No keeps the row, Yes removes it.
  PersonSets(*form, "lvProperties", "Width");
  user->Answer(ui::vbNo);
  Act(*form, ui::DialogAction::Click, "cmdDelProp");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Width*", "Height"}));
  user->Answer(ui::vbYes);
  Act(*form, ui::DialogAction::Click, "cmdDelProp");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Height*"}));
  EXPECT_EQ(user->boxes[0].prompt, "Delete 'Width'?");
  // A double click on empty space adds a property, one on a row edits it; the row is then unselected.
  user->Set("txtName", "Depth").Click("cmdOK");
  Act(*form, ui::DialogAction::DblClick, "lvProperties");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Height", "Depth"}));
  user->Set("txtName", "Tall").Click("cmdOK");
  Act(*form, ui::DialogAction::DblClick, "lvProperties", "Height");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Tall", "Depth"}));
  EXPECT_EQ(form->Class->Properties()->Count(), 2);
  user->Answer(ui::vbYes);
  ui::Unload(*form);
}

TEST_F(ClassBuilder, ClosingAsksOnlyWhenThereAreUnsavedChanges) {
  // Untouched: nothing asked.
  ui::Unload(*form);
  EXPECT_TRUE(user->boxes.empty());
  // Changed: No keeps the dialog, Yes closes it.
  form->Show(ui::vbModeless);
  PersonSets(*form, "txtDescription", "x");
  user->Answer(ui::vbNo);
  Act(*form, ui::DialogAction::Click, "cmdCancel");
  EXPECT_TRUE(form->Visible());
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt, "Would you like to close the form without saving changes?");
  EXPECT_EQ(user->boxes[0].IconName(), "Question");
  user->Answer(ui::vbYes);
  Act(*form, ui::DialogAction::Click, "cmdCancel");
  EXPECT_FALSE(form->Loaded());
  // Created: nothing asked; the class has its name without the blanks around it.
  form->Show(ui::vbModeless);
  PersonSets(*form, "txtClassName", " clsDone ");
  Act(*form, ui::DialogAction::Click, "cmdCreate");
  EXPECT_FALSE(form->Loaded());
  EXPECT_EQ(user->boxes.size(), 2u);
  EXPECT_EQ(Components(), (std::vector<std::string>{"basMain", "clsDone"}));
}

TEST_F(ClassBuilder, OKChecksTheNamesAndKeepsTheDialogWhenTheClassCannotBeWritten) {
  tests::ErrorLog log;
  PersonSets(*form, "TabMain", "Properties");
  NewProperty("Width");
  PersonSets(*form, "TabMain", "Class Info");
  // Blanks only: the name is missing, said once, and the focus goes back to it.
  PersonSets(*form, "txtClassName", "   ");
  user->Answer(ui::vbOK);
  Act(*form, ui::DialogAction::Click, "cmdCreate");
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(form->ActiveControl(), form->txtClassName.get());
  // Longer than the IDE names a module: said with the limit, and nothing made; the collection class's
  // name alike.
  const std::string tooLong = "cls" + std::string(38, 'X');
  for (const bool collection : {false, true}) {
    PersonSets(*form, "txtClassName", collection ? "clsBox" : tooLong);
    PersonSets(*form, "chkMakeColClass", collection ? "1" : "0");
    if (collection) PersonSets(*form, "txtColClassName", tooLong);
    user->boxes.clear();
    user->Answer(ui::vbOK);
    Act(*form, ui::DialogAction::Click, "cmdCreate");
    ASSERT_EQ(user->boxes.size(), 1u);
    EXPECT_EQ(user->boxes[0].prompt, tooLong +
                                         " is no name the IDE gives a class module (longer than 40 "
                                         "characters): give it another name.");
    EXPECT_EQ(form->ActiveControl(), collection ? form->txtColClassName.get() : form->txtClassName.get());
    EXPECT_EQ(Components(), (std::vector<std::string>{"basMain"}));
    EXPECT_TRUE(log.reports.empty());
  }
  // The collection class's name is checked too.
  PersonSets(*form, "txtClassName", "clsBox");
  PersonSets(*form, "chkMakeColClass", "1");
  PersonSets(*form, "txtColClassName", "basmain");
  user->Answer(ui::vbNo);
  Act(*form, ui::DialogAction::Click, "cmdCreate");
  EXPECT_EQ(form->ActiveControl(), form->txtColClassName.get());
  // Nor may it be the class's own name, which no check before the class is made can see.
  PersonSets(*form, "txtColClassName", "CLSBOX");
  user->boxes.clear();
  user->Answer(ui::vbOK);
  Act(*form, ui::DialogAction::Click, "cmdCreate");
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt,
            "The collection class cannot have the name of its class, clsBox: give it another name.");
  EXPECT_EQ(form->ActiveControl(), form->txtColClassName.get());
  EXPECT_EQ(Components(), (std::vector<std::string>{"basMain"}));
  PersonSets(*form, "chkMakeColClass", "0");
  // The class module cannot be filled: reported, nothing left behind, the model whole for another try.
  vb::InjectFault("ide.CodeModule.AddFromString", 5, "", 1);
  Act(*form, ui::DialogAction::Click, "cmdCreate");
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(Components(), (std::vector<std::string>{"basMain"}));
  ASSERT_FALSE(log.reports.empty());
  EXPECT_EQ(log.reports.back().source, "clsClass.Create");
  EXPECT_EQ(form->Class->Properties()->Count(), 1);
  Act(*form, ui::DialogAction::Click, "cmdCreate");
  EXPECT_FALSE(form->Loaded());
  EXPECT_NE(Code("clsBox").find("\r\nProperty Get Width() As String"), std::string::npos) << Code("clsBox");
}

// What OK writes, as a developer keeps it: the header's lines end with their last word and hold the
// description's lines, and one blank line parts the declarations, the property and the method.
TEST_F(ClassBuilder, MethodsComeFromTheMethodBuilder) {
  WriteAddin("quillo/Fragments/Headers And Comments/ModuleHeader.bas",
             "'-----\r\n' Module    : {MODULENAME}\r\n' Purpose   : {DESCRIPTION}\r\n'-----\r\n");
  PersonSets(*form, "txtClassName", "clsOrder");
  PersonSets(*form, "txtDescription", "One order.");
  PersonSets(*form, "TabMain", "Properties");
  NewProperty("Total");
  PersonSets(*form, "TabMain", "Methods");
  std::string caption;
  user->watch = [&](ui::Form& dialog) {
    if (dialog.Name() == "frmProcedure") caption = dialog.Caption();
  };
  user->Set("txtName", "Ship").Set("cboAccessibility", "Public").Set("cboAddErrorHandler", "").Click("cmdOK");
  Act(*form, ui::DialogAction::Click, "cmdNewMethod");
  EXPECT_EQ(caption, "Method Builder");
  std::vector<std::string> rows;
  for (const auto& row : form->lvMethods->ListItems().All())
    rows.push_back(row->Text() + "|" + row->SubItems(2));
  EXPECT_EQ(rows, (std::vector<std::string>{"Ship|Public"}));
  // A double click on the row edits that method.
  user->Set("txtName", "ShipAll").Click("cmdOK");
  Act(*form, ui::DialogAction::DblClick, "lvMethods", "Ship");
  EXPECT_EQ(form->Class->Methods()->Count(), 1);
  EXPECT_EQ(form->lvMethods->ListItems().Item(1)->Text(), "ShipAll");
  Act(*form, ui::DialogAction::Click, "cmdCreate");
  EXPECT_FALSE(form->Loaded());
  EXPECT_EQ(Code("clsOrder"),
            "'-----\r\n"
            "' Module    : clsOrder\r\n"
            "' Purpose   :\r\n"
            "'   One order.\r\n"
            "'-----\r\n"
            "Private Const cstrModule As String = \"clsOrder\"\r\n"
            "Private mstrTotal As String\r\n"
            "\r\n"
            "Property Get Total() As String\r\n"
            "    Total = mstrTotal\r\n"
            "End Property\r\n"
            "\r\n"
            "Property Let Total(rData As String)\r\n"
            "    mstrTotal = rData\r\n"
            "End Property\r\n"
            "\r\n"
            "Public Function ShipAll()\r\n"
            "    Const cstrProcedure = \"ShipAll\"\r\n"
            "\r\n"
            "End Function");
  EXPECT_TRUE(tests::ParsesAsVb(Code("clsOrder")));
}

}  // namespace
