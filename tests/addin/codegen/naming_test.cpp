// The prefix table read from the prefix standards file, the prefix collections and the naming rules.
#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

#include "addin/codegen/globals.h"
#include "addin/codegen/naming.h"
#include "addin/codegen/prefix_table.h"
#include "addin/services/modIniVarsQuillo.h"
#include "platform/ui/form.h"
#include "platform/ui/listbox.h"
#include "platform/win/app.h"
#include "tests/support/support.h"

namespace {

using namespace basGlobal;

class NamingTest : public tests::Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    win::App::SetLinuxPath(Linux());
    modIniVarsQuillo::SetDefaultValues();
  }
  void TearDown() override {
    CodegenStateReset();
    Sandbox::TearDown();
  }
  void WritePrefixFile(const std::string& text) {
    std::ofstream(Linux() + "/qlotp.ini", std::ios::binary) << text;
  }
  void ReadStandardFile() {
    WritePrefixFile(
        "[Prefix]\r\nLong=lng, l\r\nString Prefix = str,s\r\nprefix   Integer=int\r\n"
        "Boolean=bln,f,b,bo,extra\r\nByte=\r\nDate=dt\r\nCollection=col\r\nCurrency=l\r\n");
    TypePrefixFromIniFile();
  }
  std::string Linux() const { return Sandbox::Linux(); }
};

TEST_F(NamingTest, TableRowsFollowTheFileWithThePrefixWordDroppedFromKeys) {
  ReadStandardFile();
  ASSERT_EQ(PrefixTable.size(), 9u);
  EXPECT_EQ(PrefixTable[0], PrefixRow{});
  EXPECT_EQ(PrefixTable[1], (PrefixRow{"", "Long", "lng", "l", "", ""}));
  EXPECT_EQ(PrefixTable[2][1], "String");
  EXPECT_EQ(PrefixTable[3][1], "Integer");
  EXPECT_EQ(PrefixTable[4], (PrefixRow{"", "Boolean", "bln", "f", "b", "bo"}));  // a fifth piece is dropped
  EXPECT_EQ(PrefixTable[5], (PrefixRow{"", "Byte", "", "", "", ""}));
  EXPECT_EQ(TypePrefixGet("string"), "str");
  EXPECT_EQ(TypePrefixGet("Object"), "");
}

TEST_F(NamingTest, MissingFileOrSectionLeavesNoRowsAndKeepsTheCollections) {
  ReadStandardFile();
  auto before = VarPrefixes;
  std::filesystem::remove(Linux() + "/qlotp.ini");
  TypePrefixFromIniFile();
  EXPECT_TRUE(PrefixTable.empty());
  EXPECT_EQ(VarPrefixes, before);
  std::string type, prefix = "x";
  EXPECT_FALSE(WordHasTypePrefix("lngCount", type, prefix, false));
  EXPECT_EQ(TypePrefixGet("Long"), "");

  WritePrefixFile("[Scope Prefix]\r\nPrefix Module=m\r\n");
  TypePrefixFromIniFile();
  EXPECT_TRUE(PrefixTable.empty());
}

TEST_F(NamingTest, CollectionsHoldScopeTagAndTypePrefixesWithTheFirstEntryKept) {
  ReadStandardFile();
  struct Case {
    bool constant;
    const char* key;
    int32_t scope;
    const char* type;
  };
  for (const Case& c : std::initializer_list<Case>{{false, "m", 2, ""},
                                                   {false, "g", 1, ""},
                                                   {false, "r", 4, ""},
                                                   {false, "v", 5, ""},
                                                   {false, "lng", 3, "Long"},
                                                   {false, "MLNG", 2, "Long"},
                                                   {false, "gstr", 1, "String"},
                                                   {false, "rcol", 4, "Collection"},
                                                   {false, "l", 3, "Long"},  // Currency lists "l" after Long
                                                   {true, "c", 3, ""},
                                                   {true, "mc", 2, ""},
                                                   {true, "gc", 1, ""},
                                                   {true, "clng", 3, "Long"},
                                                   {true, "mcstr", 2, "String"}}) {
    SCOPED_TRACE(c.key);
    auto& prefixes = c.constant ? ConstPrefixes : VarPrefixes;
    auto* entry = prefixes->Find(c.key);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ((*entry)->Scope, c.scope);
    EXPECT_EQ((*entry)->datatype, c.type);
  }
  // Only the basic types get constant prefixes; arguments get none.
  EXPECT_EQ(ConstPrefixes->Find("ccol"), nullptr);
  EXPECT_EQ(ConstPrefixes->Find("rclng"), nullptr);
}

TEST_F(NamingTest, WordHasTypePrefix) {
  ReadStandardFile();
  struct Case {
    const char* word;
    const char* typeIn;
    bool basicOnly;
    bool result;
    const char* type;
    const char* prefix;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"lngCount", "", false, true, "Long", "lng"},         // the longest of "l" and "lng"
           {"lCount", "", false, true, "Long", "l"},             // equally long: the first row keeps it
           {"boOpen", "Boolean", false, true, "Boolean", "bo"},  // type given: the last match in column order
           {"colItems", "", true, false, "", ""},                // not a basic type
           {"colItems", "", false, true, "Collection", "col"},
           {"LngCount", "", false, false, "", ""},           // prefixes match with case
           {"xCount", "Long", false, false, "Long", "lng"},  // nothing found: the type's first prefix
       }) {
    SCOPED_TRACE(c.word);
    std::string type = c.typeIn, prefix;
    EXPECT_EQ(WordHasTypePrefix(c.word, type, prefix, c.basicOnly), c.result);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(prefix, c.prefix);
  }
}

TEST_F(NamingTest, PrefixesCheckSplitsAtTheLongestKnownPrefix) {
  ReadStandardFile();
  struct Case {
    const char* name;
    bool constant;
    const char* result;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"mlngCount", false, "Count; Long; mlng; 2"},
           {"mCount", false, "Count; ; m; 2"},
           {"MLNGCount", false, "in; out; pre; 9"},  // no lower-case lead: nothing found, nothing written
           {"strTitle", false, "Title; String; str; 3"},
           {"mcstrTITLE", true, "TITLE; String; mcstr; 2"},
           {"cMAX", true, "MAX; ; c; 3"},
           {"zzzCount", false, "in; out; pre; 9"},
       }) {
    SCOPED_TRACE(c.name);
    std::string type = "out", prefix = "pre", base = "in";
    int32_t scope = 9;
    EXPECT_EQ(PrefixesCheck(c.name, type, scope, prefix, c.constant, base), c.result);
  }
}

TEST_F(NamingTest, NameWithPrefix) {
  ReadStandardFile();
  struct Case {
    const char* name;
    const char* type;
    int32_t scope;
    bool constant;
    int32_t mode;  // setting 46
    const char* result;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"Count", "Long", 2, false, 2, "mlngCount"},
           {"count", "Long", 2, false, 2, "count"},  // lower case start under mode 2: unchanged
           {"count", "Long", 2, false, 1, "mlngcount"},
           {"Count", "Long", 2, false, 0, "Count"},
           {"mlngCount", "Long", 0, false, 2, "mlngCount"},  // the scope is learnt from the name
           {"strTitle", "Long", 3, false, 2, "lngTitle"},    // the type decides the type prefix
           {"", "Long", 1, false, 2, "glng"},
           {"", "String", 2, true, 2, "mcstr"},
           {"Max", "Integer", 3, true, 2, "cintMax"},
           {"Title", "Object", 5, false, 2, "vTitle"},    // a type without a row has no prefix
           {"mcstrTitle", "", 0, true, 2, "mcstrTitle"},  // no type: the convention form of what it carries
           {"Count", "", 2, false, 2, "mCount"},
       }) {
    SCOPED_TRACE(std::string(c.name) + "/" + c.type);
    SettingValues[Setting::AutoPrefixVariableName] = vb::Variant(c.mode);
    int32_t scope = c.scope;
    std::string prefix;
    EXPECT_EQ(NameWithPrefix(c.name, c.type, nullptr, scope, c.constant, prefix), c.result);
  }
}

TEST_F(NamingTest, ConstantNamesInCapitalsAndTagAfterTheType) {
  ReadStandardFile();
  SettingValues[Setting::SetPickedUpNameUCase] = vb::Variant(true);
  SettingValues[Setting::ConstTagBeforeTypeTag] = vb::Variant(false);
  PrefixesCollectionsCreate();
  int32_t scope = 3;
  std::string prefix;
  // Capitals first, so a lower-case base passes the capital test of mode 2.
  EXPECT_EQ(NameWithPrefix("max", "Integer", nullptr, scope, true, prefix), "intcMAX");
  EXPECT_NE(ConstPrefixes->Find("lngc"), nullptr);
}

TEST_F(NamingTest, TypeListGetsTheTypeTheNameCarries) {
  ReadStandardFile();
  class Dialog : public ui::Form {
   public:
    Dialog() : Form("frmTest") {}
    std::shared_ptr<ui::ComboBox> types = Add<ui::ComboBox>("cboDataType");
  };
  auto form = std::make_shared<Dialog>();
  form->LoadForm();
  for (const char* t : {"Integer", "LONG", "String"}) form->types->AddItem(t);
  int clicks = 0;
  form->types->Click.Connect([&] { ++clicks; });
  int32_t scope = 0;
  std::string prefix;
  EXPECT_EQ(NameWithPrefix("mlngCount", "", form->types.get(), scope, false, prefix), "mlngCount");
  EXPECT_EQ(form->types->ListIndex(), 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(scope, 2);
  EXPECT_EQ(prefix, "mlng");
  form->UnloadForm();
}

TEST(NamingText, NameBaseGetAndIdentifierClean) {
  for (auto [name, longest, base] : {std::tuple{"mlngCount", 4, "Count"},
                                     {"mlngCount", 3, "mlngCount"},
                                     {"abc", 3, ""},
                                     {"abcd", 3, "abcd"},
                                     {"", 3, ""},
                                     {"_x", 0, "_x"}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(NameBaseGet(name, static_cast<int16_t>(longest)), base);
  }
  for (auto [text, clean] : {std::pair{"1st Name", "stName"},
                             {"a-b_c 9", "ab_c9"},
                             {"_x", "x"},
                             {"123abc", "abc"},
                             {"1_2 box", "box"},
                             {"2024", ""},
                             {"", ""}}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(IdentifierClean(text), clean);
  }
  EXPECT_EQ(IdentifierClean(std::string(300, 'a')).size(), 255u);
}

}  // namespace
