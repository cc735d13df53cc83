#include "platform/com/typelib_info.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "platform/com/typelib_folder.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "tests/support/support.h"

namespace com {
namespace {

using tests::ErrorOf;

TEST(TypeLibFolder, EveryShippedDescriptionReadsAndIsFoundByItsFile) {
  for (const char* name : {"VBA", "VBRUN", "VB", "stdole"}) {
    SCOPED_TRACE(name);
    auto lib = LibraryNamed(name);
    ASSERT_NE(lib, nullptr);
    ASSERT_FALSE(lib->files.empty());
    EXPECT_EQ(LibraryForFile("C:\\anywhere\\" + lib->files.front()), lib);
  }
  // The resource number after the file decides between two libraries of one file.
  EXPECT_EQ(LibraryForFile("C:\\WINDOWS\\system32\\msvbvm60.dll")->name, "VBA");
  EXPECT_EQ(LibraryForFile("C:\\WINDOWS\\system32\\MSVBVM60.DLL\\3")->name, "VBRUN");
  EXPECT_EQ(LibraryForFile("C:\\WINDOWS\\system32\\MSVBVM60.DLL\\7"), nullptr);
  EXPECT_EQ(LibraryForFile(""), nullptr);
}

TEST(TypeLibInfo, AFileWithoutADescriptionCannotBeLoaded) {
  TypeLibInfo tli;
  EXPECT_EQ(ErrorOf([&] { tli.SetContainingFile("C:\\Program Files\\Other\\EXCEL.EXE"); }),
            tliErrCantLoadLibrary);
  EXPECT_EQ(ErrorOf([&] { tli.GetTypes(nullptr, tliStDefault, true); }), tliErrCantLoadLibrary);
}

TEST(TypeLibInfo, TypesMembersAndParametersOfVBA) {
  TypeLibInfo tli;
  tli.SetAppObjString("VBA_Unqualified");
  tli.SetContainingFile("C:\\WINDOWS\\system32\\MSVBVM60.DLL");
  EXPECT_EQ(tli.Name(), "VBA");
  auto types = tli.GetTypes(nullptr, tliStDefault, true);
  const SearchItem* interaction = nullptr;
  std::string previous;
  for (const SearchItem& item : *types) {
    EXPECT_LE(vb::StrComp(previous, item.Name, vb::vbTextCompare), 0) << "sorted by name";
    previous = item.Name;
    if (item.Name == "Interaction") interaction = &item;
    if (item.Name == "VbMsgBoxStyle" || item.Name == "Constants") {
      EXPECT_EQ(item.SearchType, tliStConstants);
    }
    if (item.Name == "Collection") {
      EXPECT_EQ(item.SearchType, tliStClasses);
    }
  }
  ASSERT_NE(interaction, nullptr);
  EXPECT_EQ(interaction->SearchType, tliStDeclarations);
  EXPECT_EQ(tli.GetTypeInfo(interaction->TypeInfoNumber)->TypeKind(), TKIND_MODULE);

  auto members = tli.GetMembers(interaction->SearchData, true);
  const SearchItem* msgbox = nullptr;
  for (const SearchItem& m : *members)
    if (m.Name == "MsgBox") msgbox = &m;
  ASSERT_NE(msgbox, nullptr);
  auto info = tli.GetMemberInfo(interaction->SearchData, msgbox->InvokeKinds, -1, "MsgBox");
  EXPECT_EQ(info->ReturnType()->VarType(), 0);  // an enum: a user-defined type
  EXPECT_EQ(info->ReturnType()->TypeInfo()->Name(), "VbMsgBoxResult");
  auto params = info->Parameters();
  ASSERT_EQ(params->Count(), 5);
  EXPECT_EQ(params->OptionalCount(), 4);
  const auto& buttons = params->Item(2);
  EXPECT_EQ(buttons->Name(), "Buttons");
  EXPECT_TRUE(buttons->Optional());
  EXPECT_TRUE(buttons->Default());
  EXPECT_EQ(vb::CLng(buttons->DefaultValue()), 0);
  EXPECT_EQ(buttons->VarTypeInfo()->TypeInfo()->TypeKind(), TKIND_ENUM);
  EXPECT_EQ(params->Item(1)->VarTypeInfo()->VarType(), VT_VARIANT);
  EXPECT_EQ(params->Item(1)->VarTypeInfo()->PointerLevel(), 1);  // by reference

  // A property with a getter and a setter is one item with both invoke kinds.
  auto datetime =
      std::find_if(types->begin(), types->end(), [](const SearchItem& i) { return i.Name == "DateTime"; });
  ASSERT_NE(datetime, types->end());
  bool calendar = false;
  auto datetime_members = tli.GetMembers(datetime->SearchData, true);
  for (const SearchItem& m : *datetime_members)
    if (m.Name == "Calendar") {
      calendar = true;
      EXPECT_EQ(m.InvokeKinds, INVOKE_PROPERTYGET | INVOKE_PROPERTYPUT);
    }
  EXPECT_TRUE(calendar);
  // Names beginning with an underscore only when asked.
  auto strings =
      std::find_if(types->begin(), types->end(), [](const SearchItem& i) { return i.Name == "Strings"; });
  auto public_names = tli.GetMembers(strings->SearchData, false);
  EXPECT_GT(public_names->Count(), 10);
  for (const SearchItem& m : *public_names) EXPECT_NE(m.Name.front(), '_');
  EXPECT_EQ(ErrorOf([&] { tli.GetMemberInfo(strings->SearchData, INVOKE_FUNC, -1, "NoSuchThing"); }),
            tliErrNotAvailable);
}

TEST(TypeLibInfo, ApplicationObjectAndExternalTypes) {
  TypeLibInfo tli;
  tli.SetAppObjString("VB_Unqualified");
  tli.SetContainingFile("C:\\Program Files\\Microsoft Visual Studio\\VB98\\VB6.OLB");
  auto types = tli.GetTypes(nullptr, tliStDefault, true);
  auto app = std::find_if(types->begin(), types->end(),
                          [](const SearchItem& i) { return i.Name == "VB_Unqualified"; });
  ASSERT_NE(app, types->end());
  auto info = tli.GetMemberInfo(app->SearchData, INVOKE_FUNC, -1, "LoadPicture");
  auto picture = info->ReturnType();
  EXPECT_TRUE(picture->IsExternalType());
  EXPECT_EQ(picture->TypeLibInfoExternal()->Name(), "stdole");
  EXPECT_EQ(picture->TypeInfo()->Name(), "IPictureDisp");
  // An object passed by value is one reference.
  auto save = tli.GetMemberInfo(app->SearchData, INVOKE_FUNC, -1, "SavePicture");
  EXPECT_EQ(save->Parameters()->Item(1)->VarTypeInfo()->PointerLevel(), 1);
}

TEST(TypeLibDescription, ConstantValuesKeepTheirKind) {
  auto lib = ParseTypeLibDescription(
      "library L\nmodule M\n  const Big As Variant = 4294967296\n  const Low As Long = -2147483648\n"
      "  const Text As String = \"a\" & Chr(9) & \"b\"\n  const Yes As Boolean = True\n"
      "  const Quoted As String = \"say \"\"hi\"\"\" \"\"\"\"\"it\"\"\"\"\"\nend\n",
      "l.tld");
  const auto& members = lib->types.at(0).members;
  EXPECT_EQ(*members.at(0).value.Get<double>(), 4294967296.0);
  EXPECT_EQ(*members.at(1).value.Get<int32_t>(), INT32_MIN);
  EXPECT_EQ(*members.at(2).value.Get<std::string>(), "a\tb");
  EXPECT_TRUE(*members.at(3).value.Get<bool>());
  // Doubled quotes are one quote, in a value and in a help text alike.
  EXPECT_EQ(*members.at(4).value.Get<std::string>(), "say \"hi\"");
  EXPECT_EQ(members.at(4).help_string, "\"\"it\"\"");
}

TEST(TypeLibDescription, AMalformedDescriptionIsRefusedWithItsFileAndLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"library L\nmodule M\n  sub S()\n", "x.tld line 4: \"end\" missing for M"},
      {"library L\nmodule M\n  function F(a As Long)\nend\n", "x.tld line 3: \"As\" expected"},
      {"library L\nmodule M\n  sub S(Optional a As Long = Nowhere)\nend\n", "x.tld line 3: a value expected"},
      {"library L\nmodule M\n  sub S(a As Missing)\nend\n", "names the type Missing"},
      {"library L\nenum E\n  A = \"x\"\nend\n",
       "x.tld line 3: an enum member's value must be a whole number"},
      {"module M\nend\n", "\"library\" must come first"},
      {"library L\nalias A = B\nalias B = C\nalias C = A\n", "x.tld line 2: alias A stands for itself"},
      {"library L\nmodule M\n  sub S(Optional a As Integer = 99999)\nend\n", "x.tld line 3: Overflow"},
      {"library L\nmodule M\n  const C As String = Chr(1e300)\nend\n",
       "x.tld line 3: Chr takes a character code"},
      {"library L\nmodule M\n  const C As String = \"a\"\"b\nend\n",
       "x.tld line 3: a text without its closing quote at \"a\"b\""},
      {"library L\nmodule M\n  sub S() \"Shows\" context 3000000000\nend\n",
       "x.tld line 3: a help context must fit a Long"},
      {"library L\nmodule M\n  sub S() \"Shows\" context -1e300\nend\n",
       "x.tld line 3: a help context must fit a Long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto [ok, error] = vb::TryCall([&] { ParseTypeLibDescription(c.text, "x.tld"); });
    ASSERT_FALSE(ok);
    EXPECT_NE(error.Description().find(c.message), std::string::npos) << error.Description();
  }
}

}  // namespace
}  // namespace com
