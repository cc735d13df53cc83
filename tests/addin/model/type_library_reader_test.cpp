// Tests addin/model/clsScanTLI.cpp.
#include <gtest/gtest.h>

#include "addin/model/clsScanTLI.h"
#include "addin/model/project_model.h"
#include "addin/services/globals.h"
#include "platform/ide/fixture.h"
#include "platform/ide/project.h"
#include "platform/ide/references.h"
#include "platform/ide/vbe.h"
#include "platform/vb/faults.h"
#include "tests/support/support.h"

namespace {

// The library collections of the model, read by one scanner.
struct LibraryModel {
  // The collections outlive each scanner, so whatever a second Read finds already there lives
  // here.
  Ky_ProcDefs procs;
  GroupCollection groups;
  colEnums enums;
  LibClassCollection classes;
  NameCollection references;

  // An empty name reads the working references of the project, a given name just that library. The
  // scanner is new on each call, so it carries nothing over from one read to the next.
  void Read(const std::string& reference = {}) {
    clsScanTLI scanner;
    scanner.init(procs, groups, enums, classes, references, reference);
  }
  // Throws for an unknown key, so a missing procedure ends the test with its name instead of a
  // null dereference. Find gives a pointer to the stored pointer, hence the two stars. The result
  // refers into the collection and must not outlive the model.
  const Ky_ProcDef& Proc(const std::string& key) const {
    const auto* found = procs.Items().Find(key);
    if (!found) throw std::runtime_error("no procedure " + key);
    return **found;
  }
};

class TypeLibraryReader : public ::testing::Test {
 protected:
  // Read hands the scanner no project, so VBInstance has to be set before it runs. Excel is marked
  // broken for all tests of this fixture, and two of them count on that.
  void SetUp() override { VBInstance = ide::MakeVBE({}, {}, {.brokenReferences = {"Excel"}}); }
  void TearDown() override {
    basGlobal::ModelStateReset();
    // The fault injected by the failing-library test would otherwise still be armed for the next
    // test.
    vb::ClearFaults();
  }
};

TEST_F(TypeLibraryReader, ReadsEveryWorkingReferenceInProjectOrder) {
  tests::ErrorLog log;
  LibraryModel m;
  m.Read();
  std::vector<std::string> seen(m.references.begin(), m.references.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"VBA", "VBRUN", "VB", "stdole"}));  // Excel is broken
  // The text after << is evaluated only when the expectation fails, that is, when there is an
  // entry, so front() never meets an empty list.
  EXPECT_TRUE(log.entries.empty()) << log.entries.front();
}

TEST_F(TypeLibraryReader, ProceduresWithTheirArgumentsReturnTypesAndHelp) {
  LibraryModel m;
  m.Read();
  // The full text puts optional arguments in brackets and gives ByVal, type and default value; an
  // argument without a type is a Variant. The short text keeps names, brackets and the "()" of
  // arrays. A return type is qualified only when it comes from another library: LoadPicture gives
  // "stdole.IPictureDisp" in VB but "IPictureDisp" in stdole itself. A procedure that returns
  // nothing has an empty type and is no function.
  const struct {
    const char *key, *arguments, *short_arguments, *returns;
    bool function;
  } cases[] = {
      {"VBA.MsgBox", "Prompt, [Buttons As VbMsgBoxStyle = vbOKOnly], [Title], [HelpFile], [Context]",
       "Prompt, [Buttons], [Title], [HelpFile], [Context]", "VbMsgBoxResult", true},
      {"VBA.CallByName",
       "ByVal Object As Object, ByVal ProcName As String, ByVal CallType As VbCallType, [ParamArray Args() "
       "As Variant]",
       "Object, ProcName, CallType, [Args()]", "Variant", true},
      {"VBA.InStrRev",
       "ByVal StringCheck As String, ByVal StringMatch As String, [ByVal Start As Long = -1], "
       "[ByVal Compare As VbCompareMethod = vbBinaryCompare]",
       "StringCheck, StringMatch, [Start], [Compare]", "Long", true},
      {"VBA.Filter",
       "SourceArray, ByVal Match As String, [ByVal Include As Boolean = True], "
       "[ByVal Compare As VbCompareMethod = vbBinaryCompare]",
       "SourceArray, Match, [Include], [Compare]", "Variant", true},
      {"VBA.IRR", "ValueArray() As Double, [Guess]", "ValueArray(), [Guess]", "Double", true},
      {"VBA.Left$", "ByVal String As String, ByVal Length As Long", "String, Length", "String", true},
      {"VBA.Left", "String, ByVal Length As Long", "String, Length", "Variant", true},
      {"VBA.Now", "", "", "Variant", true},  // a read-only property
      {"VBA.Beep", "", "", "", false},
      {"VB.Load", "ByVal Object As Object", "Object", "", false},
      {"VB.App", "", "", "App", true},
      {"VB.LoadPicture", "[FileName], [Size], [ColorDepth], [X], [Y]",
       "[FileName], [Size], [ColorDepth], [X], [Y]", "stdole.IPictureDisp", true},
      {"stdole.LoadPicture",
       "[filename], [ByVal widthDesired As Long], [ByVal heightDesired As Long], "
       "[ByVal flags As LoadPictureConstants = Default]",
       "[filename], [widthDesired], [heightDesired], [flags]", "IPictureDisp", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const Ky_ProcDef& p = m.Proc(c.key);
    EXPECT_EQ(p.ProcArguments()->StringOfArguments, c.arguments);
    EXPECT_EQ(p.ProcArguments()->ShortStringOfArguments, c.short_arguments);
    EXPECT_EQ(p.ProcReturnType(), c.returns);
    EXPECT_EQ(p.ProcIsFunction(), c.function);
  }
  // Variadic members mark every argument; enum arguments are marked as such.
  for (const auto& a : m.Proc("VBA.CallByName").ProcArguments()->Items()) EXPECT_TRUE(a->IsParamArray());
  // An enum default is given by the name of its member, not by its number, so it reads as it would
  // in source code.
  const auto& buttons = m.Proc("VBA.MsgBox").ProcArguments()->Items().Item("Buttons");
  EXPECT_TRUE(buttons->IsEnum());
  EXPECT_EQ(buttons->DefaultValue(), "vbOKOnly");
  EXPECT_EQ(buttons->Type_(), "VbMsgBoxStyle");

  const Ky_ProcDef& msgbox = m.Proc("VBA.MsgBox");
  EXPECT_EQ(msgbox.Project(), "VBA");
  EXPECT_EQ(msgbox.GroupName(), "Interaction");
  EXPECT_EQ(msgbox.ModuleName(), "Interaction");
  EXPECT_EQ(msgbox.HelpContext(), 1008979);
  EXPECT_EQ(msgbox.HelpFile(), "C:\\Program Files\\Microsoft Visual Studio\\VB98\\1033\\VBLR6.CHM");
  // Library-internal names: "_B_str_" and "_B_var_" become "$" forms and plain names, in the help too;
  // other names beginning with an underscore and properties that can be set are left out.
  EXPECT_NE(m.Proc("VBA.Left$").HelpStr().find("(Left$)"), std::string::npos);
  // Left and Left$ are two procedures with different return types, so each needs a key of its own;
  // neither may replace the other.
  EXPECT_NE(m.Proc("VBA.Left").HelpStr().find("(Left)"), std::string::npos);
  // Runs over all procedures read instead of asking for keys, so a name that slipped in from any
  // library is found. Calendar and Printer stand for the properties that can be set.
  for (const auto& p : m.procs.Items()) {
    EXPECT_NE(p->Name().front(), '_') << p->Name();
    EXPECT_NE(p->Name(), "Calendar");
    EXPECT_NE(p->Name(), "Printer");
  }
}

TEST_F(TypeLibraryReader, GroupsEnumsAndClasses) {
  LibraryModel m;
  m.Read();
  const auto& strings = *m.groups.Item("VBA.Strings");
  EXPECT_EQ(strings.TypeKindStr, "Module");
  EXPECT_EQ(strings.Project, "VBA");
  EXPECT_EQ(strings.HelpStr, "Functions that work on strings");
  const auto& global = *m.groups.Item("VB.VB_Unqualified");  // the application object's members
  // Number and text describe the same kind and have to agree: 5 goes with "CoClass".
  EXPECT_EQ(global.TypeKind, 5);
  EXPECT_EQ(global.TypeKindStr, "CoClass");
  EXPECT_FALSE(m.groups.Contains("VBA.Constants"));  // a module of constants is no group

  // The key is in lower case on purpose: the lookup finds VbMsgBoxStyle without regard to case.
  const auto& style = *m.enums.Item("vbmsgboxstyle");
  EXPECT_EQ(style.Project(), "VBA");
  // Members are keyed by enum and member name together, and their value is kept as text, "4" and
  // not 4.
  const auto& yes_no = *style.Item("VbMsgBoxStyle.vbYesNo");
  EXPECT_EQ(yes_no.Value(), "4");
  EXPECT_EQ(yes_no.EnumName(), "VbMsgBoxStyle");
  EXPECT_EQ(yes_no.Project(), "VBA");
  EXPECT_TRUE(yes_no.Type_().empty());
  EXPECT_EQ(m.enums.Item("ColorConstants")->Project(), "VBRUN");

  for (const char* key : {"VBA.Collection", "VBA.ErrObject", "VB.Form", "VB.Global", "stdole.StdFont"})
    EXPECT_TRUE(m.classes.Contains(key)) << key;
  // An enum is a type of its library as well, but it belongs in the enums and must not turn up
  // among the classes.
  EXPECT_FALSE(m.classes.Contains("VBA.VbMsgBoxStyle"));
}

TEST_F(TypeLibraryReader, OneReferenceByNameAndReadingTwiceAddsNothing) {
  LibraryModel m;
  m.Read("VB");
  EXPECT_EQ(m.references.Count(), 1);
  const int32_t procs = m.procs.Count(), groups = m.groups.Count(), classes = m.classes.Count();
  // Without this check the comparisons below would also hold if nothing had been read at all.
  EXPECT_GT(procs, 0);
  // The other spelling must be recognised as the same library; otherwise its members would be
  // added again or the reference listed twice.
  m.Read("vb");
  EXPECT_EQ(m.procs.Count(), procs);
  EXPECT_EQ(m.groups.Count(), groups);
  EXPECT_EQ(m.classes.Count(), classes);
  m.Read("NoSuchReference");  // passed over
  m.Read("Excel");            // broken: not even listed
  // One count covers the three reads above: no second entry for "vb", none for the unknown name
  // and none for the broken reference.
  EXPECT_EQ(m.references.Count(), 1);
}

TEST_F(TypeLibraryReader, AFailingLibraryIsReportedAndTheNextOneIsRead) {
  tests::ErrorLog log;
  // The last argument limits the fault to the library whose file is VB6.OLB; the other libraries
  // are read normally.
  vb::InjectFault("com.TypeLibInfo.ContainingFile", vb::errPermissionDenied, "VB6.OLB");
  LibraryModel m;
  m.Read();
  // 70 is the number of errPermissionDenied. A single entry shows that the failure was reported
  // once and that no later library failed in its wake.
  EXPECT_EQ(log.entries, (std::vector<std::string>{"70  clsScanTLI..TLI_Get"}));
  // stdole follows VB in the project's order, so finding its procedure proves that the scan went
  // on after the failure.
  EXPECT_TRUE(m.procs.Items().Contains("stdole.LoadPicture"));
  EXPECT_FALSE(m.procs.Items().Contains("VB.Load"));
}

}  // namespace
