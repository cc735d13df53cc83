// The Constant Builder: the accessibility its target module allows, Enum members, the value's
// literal and the checks that keep a bad constant out of the code.
#include "addin/builders/frmConst.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/addin/builders/builders_fixture.h"

namespace {

const char* const kModule =
    "Option Explicit\r\n"      // 1
    "Private Enum Colors\r\n"  // 2
    "    Red\r\n"              // 3
    "\r\n"                     // 4
    "End Enum\r\n"             // 5
    "\r\n"                     // 6
    "Sub Go()\r\n"             // 7
    "    Dim x As Long\r\n"    // 8
    "\r\n"                     // 9
    "End Sub";                 // 10

class ConstantBuilder : public tests::BuildersTest {
 protected:
  std::shared_ptr<frmConst> Opened(int32_t line, const std::string& types = {}, int32_t column = 1,
                                   int32_t endColumn = 0, const std::string& code = kModule) {
    OpenModules({{ide::vbext_ct_StdModule, "basMain", code},
                 {ide::vbext_ct_StdModule, "basOther", "Option Explicit"},
                 {ide::vbext_ct_ClassModule, "clsThing", "Option Explicit"}},
                {.component = "basMain",
                 .startLine = line,
                 .startColumn = column,
                 .endLine = line,
                 .endColumn = endColumn ? endColumn : column});
    auto builder = std::make_shared<frmConst>();
    builder->init(types);
    return builder;
  }
};

// OK & Paste declares the name; where it would begin a statement between a Select Case and its first
// Case (one after a colon too), or stand inside a directive, the paste is left out and the developer
// told why.
TEST_F(ConstantBuilder, APasteLeftOutIsToldWithItsReason) {
  const std::string code =
      "Sub Go(ByVal a As Long)\r\n"   // 1
      "    Dim x As Long\r\n"         // 2
      "    x = 1: Select Case a\r\n"  // 3
      "\r\n"                          // 4
      "    Case 1\r\n"                // 5
      "    End Select\r\n"            // 6
      "#If DBG Then\r\n"              // 7
      "    x = 2\r\n"                 // 8
      "#End If\r\n"                   // 9
      "End Sub";                      // 10
  struct Case {
    int32_t line, column;
    const char* why;
  } cases[] = {
      {4, 1, "it would begin a statement between a Select Case and its first Case, where VB takes none"},
      {7, 5, "it would stand inside the directive #If DBG Then"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    user = std::make_shared<tests::WatchingUser>();
    ui::SetUser(user);
    auto builder = Opened(c.line, "Long", c.column, 0, code);
    builder->txtName->SetText("clngMax");
    builder->txtValue->SetText("3");
    user->Answer(ui::vbOK);
    EXPECT_TRUE(builder->PressOK(true));
    std::string expected = code;
    expected.insert(expected.find("    Dim x"), "    Const clngMax As Long = 3\r\n");
    EXPECT_EQ(Code(), expected);
    ASSERT_EQ(user->boxes.size(), 1u);
    EXPECT_EQ(user->boxes[0].prompt,
              std::string("clngMax was declared and put on the clipboard, but not pasted at the caret: ") +
                  c.why + ".");
    EXPECT_EQ(win::clipboard::GetText(), "clngMax");
  }
}

TEST_F(ConstantBuilder, TheTargetModuleDecidesTheAccessibility) {
  struct Case {
    const char* module;
    std::vector<std::string> entries;
  } cases[] = {
      {"basMain", {"", "Private", "Public"}},
      {"basOther", {"Public"}},
      {"<new module>", {"Public"}},
      {"basNotThere", {"Public"}},
      {"", {}},
  };
  auto builder = Opened(9);
  EXPECT_EQ(builder->VarLevel(), 1);  // the empty entry in a procedure
  for (const auto& c : cases) {
    builder->cboModule->SetText(c.module);
    EXPECT_EQ(Entries(*builder->cboAccessibility), c.entries) << c.module;
  }
  builder->cboModule->SetText("basMain");
  builder->SetAccessibility(2);
  EXPECT_EQ(builder->VarLevel(), 0);
  EXPECT_EQ(builder->txtName->Text(), "mcstr");  // the prefixes follow the accessibility

  // A class module selected in the IDE: no Public constants there.
  OpenModules({{ide::vbext_ct_ClassModule, "clsThing", "Option Explicit\r\n"}},
              {.component = "clsThing", .startLine = 2});
  builder = std::make_shared<frmConst>();
  builder->init();
  EXPECT_EQ(Entries(*builder->cboAccessibility), (std::vector<std::string>{"", "Private"}));
}

TEST_F(ConstantBuilder, WhatOKWrites) {
  struct Case {
    const char* what;
    int32_t line;
    const char* type;
    const char* name;
    const char* value;
    int32_t accessibility;
    int32_t writtenAt;
    const char* written;
  } cases[] = {
      {"an Enum member without a value", 4, "", "Green", "", 0, 4, "    Green"},
      {"an Enum member with its value as typed", 4, "", "Green", "&H4", 0, 4, "    Green = &H4"},
      {"a procedure constant", 9, "Long", "clngMax", "3", 0, 8, "    Const clngMax As Long = 3"},
      {"a private module constant", 9, "String", "mcstrTitle", "Orders", 2, 6,
       "Private Const mcstrTitle As String = \"Orders\""},
      {"a Boolean", 9, "Boolean", "cblnOn", "-1", 0, 8, "    Const cblnOn As Boolean = True"},
  };
  for (const auto& c : cases) {
    auto builder = Opened(c.line, c.type);
    if (c.accessibility) builder->SetAccessibility(c.accessibility);
    builder->txtName->SetText(c.name);
    builder->txtValue->SetText(c.value);
    EXPECT_TRUE(builder->PressOK(false)) << c.what;
    EXPECT_EQ(Module()->Lines(c.writtenAt, 1), c.written) << c.what;
  }
  // A public constant of a standard module is known project-wide at once.
  ProjectConstants = std::make_shared<ConstantCollection>();
  auto builder = Opened(9, "Long");
  builder->SetAccessibility(1);
  builder->txtName->SetText("gclngAll");
  builder->txtValue->SetText("1");
  EXPECT_TRUE(builder->PressOK(false));
  EXPECT_TRUE(ProjectConstants->Contains("gclngAll"));
  EXPECT_EQ(win::clipboard::GetText(), "gclngAll");
}

TEST_F(ConstantBuilder, AValueThatMakesNoLiteralKeepsTheDialogOpen) {
  struct Case {
    const char* what;
    const char* type;
    const char* value;
  } cases[] = {
      {"no value", "Long", ""},
      {"a type the list lacks", "Widget", "3"},
      {"no date", "Date", "someday"},
  };
  for (const auto& c : cases) {
    auto builder = Opened(9, "Long");
    builder->txtName->SetText("clngMax");
    builder->cboDataType->SetText(c.type);
    builder->txtValue->SetText(c.value);
    user->Answer(ui::vbOK);
    EXPECT_FALSE(builder->PressOK(false)) << c.what;
    ASSERT_FALSE(user->boxes.empty()) << c.what;
    EXPECT_EQ(user->boxes.back().prompt, "Missing or incorrect value of Constant.");
    EXPECT_EQ(user->boxes.back().IconName(), "Exclamation");
    EXPECT_EQ(Code(), kModule) << c.what;
  }
}

TEST_F(ConstantBuilder, NameAndValueFromTheSelection) {
  // The selected text is the suggested value when it converts to the type.
  auto builder = Opened(3, "Long", 9, 13, "Option Explicit\r\nSub Go()\r\n    x = 1024\r\nEnd Sub");
  EXPECT_EQ(builder->txtValue->Text(), "1024");
  builder = Opened(3, "Long", 10, 15, "Option Explicit\r\nSub Go()\r\n    x = \"Title\"\r\nEnd Sub");
  EXPECT_EQ(builder->txtValue->Text(), "");  // does not convert to Long

  // A name longer than a name may be is cut before the check.
  builder = Opened(9, "Long");
  const std::string longName = "clngX" + std::string(295, 'y');
  builder->txtName->SetText(longName);
  builder->txtValue->SetText("1");
  EXPECT_TRUE(builder->PressOK(false));
  EXPECT_EQ(Module()->Lines(8, 1), "    Const " + longName.substr(0, 255) + " As Long = 1");

  // ArgInsert: the value, and a base name after a name that is only a prefix.
  builder = Opened(9, "Long");
  EXPECT_EQ(builder->txtName->Text(), "clng");
  builder->ArgInsert("Limit");
  EXPECT_EQ(builder->txtName->Text(), "clngLimit");
  EXPECT_EQ(builder->txtValue->Text(), "Limit");
}

// A value that makes a literal, but one VB would not take for the type, is refused with the reason;
// VB's own date form and a Boolean expression are written as typed.
TEST_F(ConstantBuilder, TheValueMustBeOneVbTakesForTheType) {
  struct Case {
    int32_t line;  // 4: in the Enum block; 9: in the procedure
    const char* type;
    const char* value;
    const char* says;     // "" when it is written
    const char* written;  // the line written at 8 (4 for an Enum member)
  } cases[] = {
      {9, "Byte", "300", "300 does not fit the type Byte: VB refuses it (\"Overflow\").", ""},
      {9, "Long", "3000000000", "3000000000 does not fit the type Long: VB refuses it (\"Overflow\").", ""},
      {9, "Long", "\"q\"",
       "\"q\" is no value of the type Long: give a number, or a constant expression of the module's "
       "constants.",
       ""},
      {9, "Long", "a \"b\" c",
       "a \"b\" c is no value of the type Long: give a number, or a constant expression of the module's "
       "constants.",
       ""},
      {4, "", "q",
       "q is no constant the module knows: VB asks for a constant expression of the type Long (\"Constant "
       "expression required\").",
       ""},
      // A date is its day number, an Enum member its value.
      {9, "Byte", "#1/31/2020#", "#1/31/2020# does not fit the type Byte: VB refuses it (\"Overflow\").", ""},
      {9, "Integer", "Red - 40000",
       "Red - 40000 does not fit the type Integer: VB refuses it (\"Overflow\").", ""},
      {9, "Byte", "Red + 255", "", "    Const Limit As Byte = Red + 255"},
      {9, "Long", "Red + 1", "", "    Const Limit As Long = Red + 1"},
      {9, "Date", "#1/31/2020#", "", "    Const Limit As Date = #1/31/2020#"},
      {9, "Boolean", "Red = 0", "", "    Const Limit As Boolean = Red = 0"},
      {4, "", "Red * 2", "", "    Limit = Red * 2"},
  };
  for (const auto& c : cases) {
    auto builder = Opened(c.line, c.type);
    builder->txtName->SetText("Limit");
    builder->txtValue->SetText(c.value);
    user->boxes.clear();
    user->Answer(ui::vbOK);
    EXPECT_EQ(builder->PressOK(false), c.says[0] == 0) << c.value;
    if (c.says[0] != 0) {
      ASSERT_EQ(user->boxes.size(), 1u) << c.value;
      EXPECT_EQ(user->boxes[0].prompt, c.says);
      EXPECT_EQ(Code(), kModule) << c.value;
    } else {
      EXPECT_EQ(Module()->Lines(c.line == 4 ? 4 : 8, 1), c.written) << c.value;
    }
  }
}

// The name must be new to the whole module: a property, a control, an Enum member.
TEST_F(ConstantBuilder, ANameTheModuleGivesAMemberIsAskedAbout) {
  const std::string form =
      "Begin VB.Form frmOrder \n"
      "   Begin VB.TextBox txtQuantity \n"
      "      Height          =   372\n"
      "   End\n"
      "End\n";
  struct Case {
    ide::vbext_ComponentType type;
    const char* code;
    const char* name;
  } cases[] = {
      {ide::vbext_ct_ClassModule,
       "Option Explicit\r\n\r\nPublic Property Get CustomerID() As Long\r\nEnd Property", "CustomerID"},
      {ide::vbext_ct_VBForm, "Option Explicit\r\n", "txtQuantity"},
      {ide::vbext_ct_VBForm, "Option Explicit\r\n", "Caption"},
      {ide::vbext_ct_StdModule, "Option Explicit\r\nPrivate Enum Colors\r\n    Red\r\nEnd Enum\r\n", "red"},
  };
  for (const auto& c : cases) {
    OpenModules({{c.type, "modTarget", c.code, c.type == ide::vbext_ct_VBForm ? form : ""}},
                {.component = "modTarget", .startLine = 1});
    auto builder = std::make_shared<frmConst>();
    builder->init("Long");
    builder->SetAccessibility(2);
    builder->txtName->SetText(c.name);
    builder->txtValue->SetText("5");
    user->boxes.clear();
    user->Answer(ui::vbNo);
    EXPECT_FALSE(builder->PressOK(false)) << c.name;
    ASSERT_EQ(user->boxes.size(), 1u) << c.name;
    EXPECT_EQ(user->boxes[0].prompt.substr(0, 21), "Name is already used.") << c.name;
  }
}

}  // namespace
