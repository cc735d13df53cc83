// Tests addin/builders/frmClass_table.cpp, frmSelectTableAndFields.cpp.
// The Class Builder over a table of the host database: the picker's lists, the import into
// properties, and the data-access methods written for DAO and ADO.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "addin/builders/frmClass.h"
#include "addin/builders/frmProperty.h"
#include "addin/builders/frmSelectTableAndFields.h"
#include "addin/codegen/prefix_table.h"
#include "platform/com/database_host.h"
#include "platform/com/sqlite_script.h"
#include "platform/win/paths.h"
#include "tests/addin/builders/builders_fixture.h"
#include "tests/support/database.h"
#include "tests/support/vb6_grammar.h"

namespace {

// The quoted "Birth Date" holds a space, so field name and property name differ (BirthDate), and
// the tests can tell which of the two a generated line uses. AUTOINCREMENT on ID makes it the
// column the class may read but not write.
const char* const kCustomers =
    "CREATE TABLE Customers(ID INTEGER PRIMARY KEY AUTOINCREMENT, \"Birth Date\" DATETIME);";

// Each test follows one pattern: put a host database in place, queue on the scripted user what a
// person would do, drive the forms, then compare the class text and the message boxes that came
// up.
class DataClass : public tests::BuildersTest {
 protected:
  // The ini file has to be written before TypePrefixFromIniFile reads it, because the expected
  // member names are built from these prefixes: Long=lng turns ID into mlngID, and Date=dtm turns
  // BirthDate into mdtmBirthDate. The project starts with one component, basMain, whose name a
  // later test tries to take for its class.
  void SetUp() override {
    BuildersTest::SetUp();
    WriteAddin("qlotp.ini",
               "[Prefix]\r\nString=str\r\nLong=lng\r\nInteger=int\r\nBoolean=bln\r\nByte=byt\r\n"
               "Single=sng\r\nDouble=dbl\r\nCurrency=cur\r\nDate=dtm\r\nVariant=var\r\nObject=obj\r\n"
               "Collection=col\r\nRecordset=rs\r\n");
    basGlobal::TypePrefixFromIniFile();
    OpenCode("Option Explicit\r\n", {.component = "basMain", .startLine = 1});
    frmClass::Register();
    frmProperty::Register();
  }
  // The host is dropped here so that the next test starts without one. The test of the hidden copy
  // button depends on that.
  void TearDown() override {
    HostApplication.reset();
    BuildersTest::TearDown();
  }
  // Builds host.db from the script and makes it the host application. The type decides which
  // library the generated code is written for: acMDB, the default, gives DAO, and acADP gives ADO.
  // Some tests call this twice with the same script, so it counts on CreateDatabase starting
  // afresh at that path, as a second CREATE TABLE of the same name would fail.
  void Host(const std::string& sql, int32_t type = com::acMDB) {
    com::CreateDatabase(Root("host.db"), sql);
    HostApplication = std::make_shared<com::DatabaseHost>(Root("host.db"), type);
  }
  // The Class Builder shown modally while the user does what the test queued.
  std::shared_ptr<frmClass> Run() {
    // The user's actions must be queued before this call, because a modal Show returns only once
    // the form is closed. The form is handed back for tests that want to look at it afterwards.
    auto form = ui::Default<frmClass>();
    form->Show(ui::vbModal);
    return form;
  }
  // What the generated class holds from its first method on.
  std::string Methods(const std::string& className) {
    // Load is the first method the import adds, so cutting at its header leaves the generated
    // methods without the declarations and properties. When there is no Load the whole class comes
    // back, so a failed comparison prints what was really written.
    const std::string code = Code(className);
    const size_t at = code.find("Private Sub Load()");
    return at == std::string::npos ? code : code.substr(at);
  }
};

TEST_F(DataClass, ADaoTableBecomesADataClassWithItsMethods) {
  Host(kCustomers);
  // One queue serves both dialogs, in the order they open: the builder's fields and the click on
  // cmdFromTable, then the picker's table and its cmdOK, then cmdCreate back in the builder. The
  // Properties tab is chosen first, before the click on the copy button that opens the picker.
  user->Set("txtClassName", "clsCustomerRow").Set("TabMain", "Properties").Click("cmdFromTable");
  user->Set("cboTables", "Customers").Click("cmdOK").Click("cmdCreate");
  Run();
  const std::string code = Code("clsCustomerRow");
  std::vector<size_t> order;
  // Each fragment must be present before its position counts, hence the ASSERT inside the loop:
  // npos is the largest size_t and would otherwise pass as a sorted last entry. The positions must
  // then rise, which fixes the order of variables first, then the public properties, then the
  // private Recordset pair.
  for (const char* part :
       {"Private mlngID As Long\r\nPrivate mdtmBirthDate As Date\r\nPrivate mrsRecordset As Recordset\r\n"
        "Private mblnLoaded As Boolean\r\n",
        "Public Property Get ID() As Long\r\n", "Public Property Get BirthDate() As Date\r\n",
        "Public Property Let BirthDate(rData As Date)\r\n",
        "Private Property Get Recordset() As Recordset\r\n",
        "Private Property Set Recordset(rData As Recordset)\r\n"}) {
    order.push_back(code.find(part));
    ASSERT_NE(order.back(), std::string::npos) << part << "\n" << code;
  }
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << code;
  // The autonumber column gets a Get but no Let, as the database gives its value. Load therefore
  // assigns mlngID directly where other fields go through Me, and Update has no write for ID.
  EXPECT_EQ(code.find("Property Let ID"), std::string::npos);
  // Loaded is state of the class itself: it exists as the variable mblnLoaded, with no property
  // procedures around it, and the methods use that variable directly.
  EXPECT_EQ(code.find("Property Get Loaded"), std::string::npos);
  // The string in Fields keeps the column's own spelling, "Birth Date", while the property drops
  // the space. DAO needs .Edit before an existing record can be changed. The empty line after End
  // If stands where the write of the autonumber ID would be; tables without such a column have no
  // empty line there. FindFirst calls Load only after a hit, so mblnLoaded then sends Update down
  // the .Edit branch.
  EXPECT_EQ(Methods("clsCustomerRow"),
            "Private Sub Load()\r\n"
            "    With Recordset\r\n"
            "        mlngID = Nz(.Fields(\"ID\").Value)\r\n"
            "        Me.BirthDate = Nz(.Fields(\"Birth Date\").Value)\r\n"
            "    End With\r\n"
            "    mblnLoaded = True\r\n"
            "End Sub\r\n\r\n"
            "Public Sub Update()\r\n"
            "    With Recordset\r\n"
            "        If mblnLoaded = True Then\r\n"
            "            .Edit\r\n"
            "        Else\r\n"
            "            .AddNew\r\n"
            "        End If\r\n"
            "\r\n"
            "        .Fields(\"Birth Date\").Value = Me.BirthDate\r\n"
            "        .Update\r\n"
            "    End With\r\n"
            "    mblnLoaded = True\r\n"
            "End Sub\r\n\r\n"
            "Public Sub AddNew()\r\n"
            "    mblnLoaded = False\r\n"
            "End Sub\r\n\r\n"
            "Public Function FindFirst(Optional Criteria As Variant) As Boolean\r\n"
            "    If IsMissing(Criteria) Then\r\n"
            "        Recordset.MoveFirst\r\n"
            "        FindFirst = Not Recordset.EOF\r\n"
            "    Else\r\n"
            "        Recordset.FindFirst Criteria\r\n"
            "        FindFirst = Not Recordset.NoMatch\r\n"
            "    End If\r\n"
            "    If FindFirst Then Call Load\r\n"
            "End Function\r\n\r\n"
            "Private Sub Class_Initialize()\r\n"
            "    Set Recordset = CurrentDb.OpenRecordset(\"Customers\", dbOpenDynaset)\r\n"
            "End Sub\r\n\r\n"
            "Private Sub Class_Terminate()\r\n"
            "    Recordset.Close\r\n"
            "    Set Recordset = Nothing\r\n"
            "End Sub");
}

TEST_F(DataClass, AnAdoProjectOpensItsRecordsetOnTheConnectionAndQuotesOddNames) {
  // In SQL a doubled quote inside a quoted name is one quote, so the table is named Order "Lines]
  // and its first column Qty "box". The picker's table is left as it comes up, since this is the
  // sole table and is already chosen.
  Host("CREATE TABLE \"Order \"\"Lines]\"(\"Qty \"\"box\"\"\" SMALLINT, Note TEXT);", com::acADP);
  user->Set("txtClassName", "clsLine").Set("TabMain", "Properties").Click("cmdFromTable");
  user->Click("cmdOK").Click("cmdCreate");
  Run();
  // Two quotings meet in the Open line. For SQL the name goes in brackets with its own ] doubled,
  // giving [Order "Lines]]]; for the VB literal the quote is then doubled, giving [Order
  // ""Lines]]]. ADO has no Edit method, as assigning to a field starts the edit, so that branch
  // holds an empty line. Find reports a miss through EOF or BOF, where DAO has NoMatch.
  EXPECT_EQ(
      Methods("clsLine"),
      "Private Sub Load()\r\n"
      "    With Recordset\r\n"
      "        Me.Qtybox = Nz(.Fields(\"Qty \"\"box\"\"\").Value)\r\n"
      "        Me.Note = Nz(.Fields(\"Note\").Value)\r\n"
      "    End With\r\n"
      "    mblnLoaded = True\r\n"
      "End Sub\r\n\r\n"
      "Public Sub Update()\r\n"
      "    With Recordset\r\n"
      "        If mblnLoaded = True Then\r\n"
      "\r\n"
      "        Else\r\n"
      "            .AddNew\r\n"
      "        End If\r\n"
      "        .Fields(\"Qty \"\"box\"\"\").Value = Me.Qtybox\r\n"
      "        .Fields(\"Note\").Value = Me.Note\r\n"
      "        .Update\r\n"
      "    End With\r\n"
      "    mblnLoaded = True\r\n"
      "End Sub\r\n\r\n"
      "Public Sub AddNew()\r\n"
      "    mblnLoaded = False\r\n"
      "End Sub\r\n\r\n"
      "Public Function FindFirst(Optional Criteria As Variant) As Boolean\r\n"
      "    If IsMissing(Criteria) Then\r\n"
      "        Recordset.MoveFirst\r\n"
      "        FindFirst = Not Recordset.EOF\r\n"
      "    Else\r\n"
      "        Recordset.Find Criteria\r\n"
      "        FindFirst = Not (Recordset.EOF or Recordset.BOF)\r\n"
      "    End If\r\n"
      "    If FindFirst Then Call Load\r\n"
      "End Function\r\n\r\n"
      "Private Sub Class_Initialize()\r\n"
      "    Set Recordset = New Recordset\r\n"
      "    Recordset.Open \"SELECT * FROM [Order \"\"Lines]]]\", CurrentProject.Connection, adOpenKeyset, "
      "adLockOptimistic\r\n"
      "\r\n"
      "End Sub\r\n\r\n"
      "Private Sub Class_Terminate()\r\n"
      "    Recordset.Close\r\n"
      "    Set Recordset = Nothing\r\n"
      "End Sub");
  // The property name loses the space and the quotes, which VB does not allow in a name. SMALLINT
  // arrives as ADO code 1002 and so becomes Integer.
  EXPECT_NE(Code("clsLine").find("Public Property Get Qtybox() As Integer\r\n"), std::string::npos);
  EXPECT_NE(Code("clsLine").find("Public Property Get Note() As String\r\n"), std::string::npos);
}

TEST_F(DataClass, ThePickerListsTablesAsEachLibraryShowsThemWithEveryFieldSelected) {
  // The script mixes ordinary tables with names that look like system or temporary ones, one name
  // with odd characters, and a view. The view Recent is expected in neither list.
  const std::string sql =
      "CREATE TABLE Orders(ID INTEGER PRIMARY KEY, Placed DATE, Total CURRENCY, Paid BIT, Code GUID);"
      "CREATE TABLE MSysObjects(x); CREATE TABLE msysNotes(x); CREATE TABLE \"~TMPCLP1\"(x);"
      "CREATE TABLE \"Odd \"\"Name]\"(x); CREATE TABLE Log(Line INTEGER PRIMARY KEY AUTOINCREMENT);"
      "CREATE VIEW Recent AS SELECT * FROM Orders;";
  // The DAO list leaves out MSysObjects and ~TMPCLP1 but keeps msysNotes, so the case of the
  // prefix matters there; the ADO list shows them all. Both are sorted without regard to case,
  // which puts msysNotes before MSysObjects.
  struct Case {
    int32_t type;
    std::vector<std::string> tables;
    // DAO types stand as they are, ADO types have 1000 added, and a DAO autonumber has 10000
    // added. The key ID is thus 10004 (10000 + 4) under DAO and 1003 (1000 + 3) under ADO.
    std::vector<int32_t> orderCodes;
  } cases[] = {
      {com::acMDB, {"Log", "msysNotes", "Odd \"Name]", "Orders"}, {10004, 8, 5, 1, 15}},
      {com::acADP,
       {"Log", "msysNotes", "MSysObjects", "Odd \"Name]", "Orders", "~TMPCLP1"},
       {1003, 1133, 1006, 1011, 1072}},
  };
  for (const auto& c : cases) {
    Host(sql, c.type);
    // A new picker is made for each host and shown modeless, so that the test can look into its
    // lists while it is open. The first table in the list comes up chosen.
    auto picker = std::make_shared<frmSelectTableAndFields>();
    picker->Show(ui::vbModeless);
    EXPECT_EQ(Entries(*picker->cboTables), c.tables);
    EXPECT_EQ(picker->cboTables->Text(), "Log");
    PersonSets(*picker, "cboTables", "Orders");
    std::vector<int32_t> codes;
    // Fields start out selected, so a plain OK copies the whole table. The type code travels in
    // the list's ItemData, beside the visible text.
    for (int32_t i = 0; i < picker->lstFields->ListCount(); ++i) {
      EXPECT_TRUE(picker->lstFields->Selected(i)) << i;
      codes.push_back(picker->lstFields->ItemData(i));
    }
    EXPECT_EQ(codes, c.orderCodes);
    Act(*picker, ui::DialogAction::Click, "cmdUnSelectAll");
    EXPECT_EQ(picker->lstFields->SelCount(), 0);
    Act(*picker, ui::DialogAction::Click, "cmdSelectAll");
    EXPECT_EQ(picker->lstFields->SelCount(), 5);
    ui::Unload(*picker);
  }
}

// The added 1000 keeps the two libraries' numbers apart: 11 is a DAO OLE object and gives Variant,
// while 1011 is ADO's 11 and gives Boolean. Codes above 10000 are read without it, so 10004 is
// taken as 4, Long, and 10008 as 8, Date. Codes with no type of their own, 0 among them, fall to
// Variant.
TEST_F(DataClass, FieldTypeCodesGiveTheirTypeNames) {
  struct Case {
    const char* type;
    std::vector<int32_t> codes;
  } cases[] = {
      {"Boolean", {1, 1011}},
      {"Byte", {2, 1016}},
      {"Integer", {3, 1002}},
      {"Long", {4, 1003, 10004}},
      {"Currency", {5, 1006}},
      {"Single", {6, 1004}},
      {"Double", {7, 21, 1005}},
      {"Date", {8, 1007, 1133, 1134, 1135, 10008}},
      {"String", {10, 12, 1008, 1129, 1130, 1200, 1201, 1202, 1203}},
      // A GUID, an OLE object, an ADO decimal, and 10000 itself, which is not reduced.
      {"Variant", {15, 11, 1014, 1072, 10000, 0}},
  };
  for (const auto& c : cases)
    for (int32_t code : c.codes) EXPECT_EQ(frmClass::FieldTypeToVBType(code), c.type) << code;
}

TEST_F(DataClass, ThePickerRefusesToCopyNothingAndSaysWhy) {
  Host("CREATE TABLE Keep(x); CREATE TABLE Gone(y);");
  auto form = ui::Default<frmClass>();
  form->Show(ui::vbModeless);
  PersonSets(*form, "TabMain", "Properties");
  // No field chosen: the picker says so and stays open; Cancel then leaves the class as it was.
  user->Click("cmdUnSelectAll").Click("cmdOK").Answer(ui::vbOK).Click("cmdCancel");
  // Act clicks the button on the open builder; the picker it opens then runs on the actions queued
  // above. For that reason the queue is filled before each such click.
  Act(*form, ui::DialogAction::Click, "cmdFromTable");
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt, "No field is selected: choose the fields to copy.");
  // The class behind the form and the list on the form are checked separately, since an import has
  // to fill both and a refusal must leave both empty.
  EXPECT_EQ(form->Class->Properties()->Count(), 0);
  EXPECT_EQ(form->lvProperties->ListItems().Count(), 0);

  // A table dropped after the picker listed it: named in the report, nothing copied.
  bool dropped = false;
  // The hook drops the table at the moment the picker is up, after it has read its list and before
  // cmdOK. The flag lets this happen once, because a second DROP TABLE of the same name would
  // fail. Other dialogs pass through untouched.
  user->watch = [&](ui::Form& dialog) {
    if (dialog.Name() != "frmSelectTableAndFields" || dropped) return;
    tests::ExecSql(Linux("host.db"), "DROP TABLE Gone");
    dropped = true;
  };
  user->Set("cboTables", "Gone").Click("cmdOK").Answer(ui::vbOK).Click("cmdCancel");
  Act(*form, ui::DialogAction::Click, "cmdFromTable");
  // Boxes add up over the test, so this one is the second, and the earlier refusal is still at
  // index 0.
  ASSERT_EQ(user->boxes.size(), 2u);
  EXPECT_EQ(user->boxes[1].prompt, "There is no table 'Gone' in the database.");
  EXPECT_EQ(form->Class->Properties()->Count(), 0);
  ui::Unload(*form);
}

TEST_F(DataClass, WithoutAHostTheCopyButtonIsNotShown) {
  // This test must begin with no host set. The same form is unloaded and shown again once there is
  // one, because the button's visibility is settled when the form loads.
  auto form = ui::Default<frmClass>();
  form->Show(ui::vbModeless);
  EXPECT_FALSE(form->cmdFromTable->Visible());
  ui::Unload(*form);
  Host(kCustomers);
  form->Show(ui::vbModeless);
  EXPECT_TRUE(form->cmdFromTable->Visible());
  ui::Unload(*form);
}

TEST_F(DataClass, MethodsComeOncePerImportAndFollowWhatTheClassStillHolds) {
  Host("CREATE TABLE People(ID INTEGER PRIMARY KEY, Name TEXT, Born DATE, Notes MEMO);");
  auto form = ui::Default<frmClass>();
  form->Show(ui::vbModeless);
  PersonSets(*form, "TabMain", "Properties");
  // The queued OK is for the picker that the next line opens. The table has no name needing a
  // change, so no message follows and no Answer is queued.
  user->Click("cmdOK");
  Act(*form, ui::DialogAction::Click, "cmdFromTable");
  // A second import of the same table adds no second Recordset or Loaded.
  user->Click("cmdOK");
  Act(*form, ui::DialogAction::Click, "cmdFromTable");
  // Each row is flattened to name|type|scope, so that one comparison checks content and order and
  // would show a doubled row. Recordset and Loaded come after the fields and stay Private.
  std::vector<std::string> rows;
  for (const auto& row : form->lvProperties->ListItems().All())
    rows.push_back(row->Text() + "|" + row->SubItems(1) + "|" + row->SubItems(2));
  EXPECT_EQ(rows, (std::vector<std::string>{"ID|Long|Public", "Name|String|Public", "Born|Date|Public",
                                            "Notes|String|Public", "Recordset|Recordset|Private",
                                            "Loaded|Boolean|Private"}));
  // Notes removed before OK leaves Load and Update.
  PersonSets(*form, "lvProperties", "Notes");
  // The Yes answers the question that deleting a property raises. Without it the row would stay
  // and Notes would still be written.
  user->Answer(ui::vbYes);
  Act(*form, ui::DialogAction::Click, "cmdDelProp");
  // The name is refused (a component has it, in another case): the methods are made once all the same.
  PersonSets(*form, "TabMain", "Class Info");
  PersonSets(*form, "txtClassName", "BASMAIN");
  // VB names ignore case, so BASMAIN clashes with basMain. Answering No keeps the builder open
  // with its contents, which the ASSERT on Visible confirms before the methods are counted.
  user->Answer(ui::vbNo);
  Act(*form, ui::DialogAction::Click, "cmdCreate");
  ASSERT_TRUE(form->Visible());
  std::vector<std::string> methods;
  for (const auto& row : form->lvMethods->ListItems().All()) methods.push_back(row->Text());
  EXPECT_EQ(methods, (std::vector<std::string>{"Load", "Update", "AddNew", "FindFirst", "Class_Initialize",
                                               "Class_Terminate"}));
  PersonSets(*form, "txtClassName", "clsPerson");
  // This second cmdCreate runs with the methods already in the class from the refused attempt. The
  // count of Load headers further down shows that they are not added again.
  Act(*form, ui::DialogAction::Click, "cmdCreate");
  EXPECT_FALSE(form->Loaded());
  const std::string code = Code("clsPerson");
  EXPECT_EQ(code.find("Notes"), std::string::npos) << code;
  // Born directly followed by End With shows that Notes, the last column, left no line behind in
  // Load.
  EXPECT_NE(code.find("        Me.Born = Nz(.Fields(\"Born\").Value)\r\n    End With"), std::string::npos)
      << code;
  size_t loads = 0;
  for (size_t at = code.find("Sub Load()"); at != std::string::npos; at = code.find("Sub Load()", at + 1))
    ++loads;
  EXPECT_EQ(loads, 1u);
}

TEST_F(DataClass, FieldsNamedLikeKeywordsOrTheClassesMembersGetPropertiesThatCompile) {
  // Select, End and Me are words of VB itself, while Update, Loaded and Recordset are names the
  // generated class uses. Both kinds get an underscore after the name, and the generated members
  // keep theirs, so mblnLoaded_ (the column) stands beside mblnLoaded (the class's state).
  const std::string sql =
      "CREATE TABLE Orders(\"Select\" TEXT, \"End\" DATE, Me INTEGER, \"Update\" TEXT, Loaded BIT, Recordset "
      "INTEGER);";
  // The class up to Update's first lines, the same for both libraries.
  std::string members =
      "Private mstrSelect_ As String\r\nPrivate mdtmEnd_ As Date\r\n"
      "Private mlngMe_ As Long\r\nPrivate mstrUpdate_ As String\r\nPrivate mblnLoaded_ As Boolean\r\n"
      "Private mlngRecordset_ As Long\r\nPrivate mrsRecordset As Recordset\r\nPrivate mblnLoaded As "
      "Boolean\r\n\r\n";
  // Each entry is property|type|prefix and yields a Get and a Let. For "End_|Date|dtm" the
  // variable is mdtmEnd_, read by Property Get End_() As Date and set by its Let. No column here
  // is an autonumber, so each has both procedures.
  for (const char* property : {"Select_|String|str", "End_|Date|dtm", "Me_|Long|lng", "Update_|String|str",
                               "Loaded_|Boolean|bln", "Recordset_|Long|lng"}) {
    const auto parts = vb::Split(property, "|");
    const std::string& name = parts[0];
    const std::string member = "m" + parts[2] + name;
    members += "Public Property Get " + name + "() As " + parts[1] + "\r\n    " + name + " = " + member +
               "\r\nEnd Property\r\n\r\nPublic Property Let " + name + "(rData As " + parts[1] + ")\r\n    " +
               member + " = rData\r\nEnd Property\r\n\r\n";
  }
  // Recordset holds an object, so its pair uses Set where the column properties use Let. The text
  // stops right after the If line of Update because the next line is the first on which the two
  // libraries differ.
  members +=
      "Private Property Get Recordset() As Recordset\r\n    Set Recordset = mrsRecordset\r\nEnd "
      "Property\r\n\r\n"
      "Private Property Set Recordset(rData As Recordset)\r\n    Set mrsRecordset = rData\r\nEnd "
      "Property\r\n\r\n"
      "Private Sub Load()\r\n"
      "    With Recordset\r\n"
      "        Me.Select_ = Nz(.Fields(\"Select\").Value)\r\n"
      "        Me.End_ = Nz(.Fields(\"End\").Value)\r\n"
      "        Me.Me_ = Nz(.Fields(\"Me\").Value)\r\n"
      "        Me.Update_ = Nz(.Fields(\"Update\").Value)\r\n"
      "        Me.Loaded_ = Nz(.Fields(\"Loaded\").Value)\r\n"
      "        Me.Recordset_ = Nz(.Fields(\"Recordset\").Value)\r\n"
      "    End With\r\n"
      "    mblnLoaded = True\r\n"
      "End Sub\r\n\r\n"
      "Public Sub Update()\r\n"
      "    With Recordset\r\n"
      "        If mblnLoaded = True Then\r\n";
  const std::string writes =
      "        Else\r\n"
      "            .AddNew\r\n"
      "        End If\r\n"
      "        .Fields(\"Select\").Value = Me.Select_\r\n"
      "        .Fields(\"End\").Value = Me.End_\r\n"
      "        .Fields(\"Me\").Value = Me.Me_\r\n"
      "        .Fields(\"Update\").Value = Me.Update_\r\n"
      "        .Fields(\"Loaded\").Value = Me.Loaded_\r\n"
      "        .Fields(\"Recordset\").Value = Me.Recordset_\r\n"
      "        .Update\r\n"
      "    End With\r\n"
      "    mblnLoaded = True\r\n"
      "End Sub\r\n\r\n"
      "Public Sub AddNew()\r\n"
      "    mblnLoaded = False\r\n"
      "End Sub\r\n\r\n"
      "Public Function FindFirst(Optional Criteria As Variant) As Boolean\r\n"
      "    If IsMissing(Criteria) Then\r\n"
      "        Recordset.MoveFirst\r\n"
      "        FindFirst = Not Recordset.EOF\r\n"
      "    Else\r\n";
  const std::string terminate =
      "    End If\r\n"
      "    If FindFirst Then Call Load\r\n"
      "End Function\r\n\r\n"
      "Private Sub Class_Initialize()\r\n";
  const std::string close =
      "End Sub\r\n\r\n"
      "Private Sub Class_Terminate()\r\n"
      "    Recordset.Close\r\n"
      "    Set Recordset = Nothing\r\n"
      "End Sub";
  // These fragments are what differs between the libraries: the line in the branch for a loaded
  // record, the search in FindFirst, and the opening of the recordset. The expected class is the
  // shared text with these put in between. "Orders" needs no brackets or SELECT, so ADO opens it
  // by its bare name.
  struct Case {
    int32_t type;
    const char* edit;
    const char* find;
    const char* open;
  } cases[] = {
      {com::acMDB, "            .Edit\r\n",
       "        Recordset.FindFirst Criteria\r\n        FindFirst = Not Recordset.NoMatch\r\n",
       "    Set Recordset = CurrentDb.OpenRecordset(\"Orders\", dbOpenDynaset)\r\n"},
      {com::acADP, "\r\n",
       "        Recordset.Find Criteria\r\n        FindFirst = Not (Recordset.EOF or Recordset.BOF)\r\n",
       "    Set Recordset = New Recordset\r\n"
       "    Recordset.Open \"Orders\", CurrentProject.Connection, adOpenKeyset, adLockOptimistic\r\n\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Each round starts from a fresh project, because clsOrder from the round before would already
    // hold the name. The user is new as well, so that the queue and the count of boxes start at
    // zero.
    OpenCode("Option Explicit\r\n", {.component = "basMain", .startLine = 1});
    Host(sql, c.type);
    user = std::make_shared<tests::WatchingUser>();
    ui::SetUser(user);
    user->Set("txtClassName", "clsOrder").Set("TabMain", "Properties").Click("cmdFromTable");
    // The Answer stands between cmdOK and cmdCreate because the import reports its changed names
    // as soon as the picker closes, before the class is created.
    user->Set("cboTables", "Orders").Click("cmdOK").Answer(ui::vbOK).Click("cmdCreate");
    Run();
    // The import says which names it changed; the generated members keep theirs.
    ASSERT_EQ(user->boxes.size(), 1u);
    EXPECT_EQ(
        user->boxes[0].prompt,
        "These fields' names are keywords, already taken in the class or do not start with a letter; their "
        "properties are named:\r\n"
        "Select: Select_\r\nEnd: End_\r\nMe: Me_\r\nUpdate: Update_\r\nLoaded: Loaded_\r\nRecordset: "
        "Recordset_");
    const std::string code = Code("clsOrder");
    // Comparing the whole class, not extracts, also proves that nothing is written between the
    // expected pieces. The parser then checks that the text is acceptable VB, which equality with
    // a hand-written string alone would not show.
    EXPECT_EQ(code, members + c.edit + writes + c.find + terminate + c.open + close);
    EXPECT_TRUE(tests::ParsesAsVb(code));
  }
}

// One column, one property: a name a column's property would share with another column's, or with a
// member variable, is numbered, and the import says so.
TEST_F(DataClass, EachColumnGetsAPropertyOfItsOwn) {
  // Load is a method's name, and Load_ belongs to the next column, so the first column becomes
  // Load_2. Name has the variable mstrName, so the column mstrName becomes mstrName2, with the
  // variable mstrmstrName2. City would need the variable mstrCity, already the property of the
  // column before it, so it becomes City2.
  Host("CREATE TABLE Parts(Load TEXT, Load_ TEXT, Name TEXT, mstrName TEXT, mstrCity TEXT, City TEXT);");
  user->Set("txtClassName", "clsPart").Set("TabMain", "Properties").Click("cmdFromTable");
  user->Set("cboTables", "Parts").Click("cmdOK").Answer(ui::vbOK).Click("cmdCreate");
  Run();
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(
      user->boxes[0].prompt,
      "These fields' names are keywords, already taken in the class or do not start with a letter; their "
      "properties are named:\r\n"
      "Load: Load_2\r\nmstrName: mstrName2\r\nCity: City2");
  const std::string code = Code("clsPart");
  EXPECT_NE(code.find("Private mstrLoad_2 As String\r\nPrivate mstrLoad_ As String\r\n"
                      "Private mstrName As String\r\nPrivate mstrmstrName2 As String\r\n"
                      "Private mstrmstrCity As String\r\nPrivate mstrCity2 As String\r\n"),
            std::string::npos)
      << code;
  EXPECT_NE(code.find("        Me.Load_2 = Nz(.Fields(\"Load\").Value)\r\n"
                      "        Me.Load_ = Nz(.Fields(\"Load_\").Value)\r\n"
                      "        Me.Name = Nz(.Fields(\"Name\").Value)\r\n"
                      "        Me.mstrName2 = Nz(.Fields(\"mstrName\").Value)\r\n"
                      "        Me.mstrCity = Nz(.Fields(\"mstrCity\").Value)\r\n"
                      "        Me.City2 = Nz(.Fields(\"City\").Value)\r\n"),
            std::string::npos)
      << code;
  EXPECT_NE(code.find("        .Fields(\"Load\").Value = Me.Load_2\r\n"
                      "        .Fields(\"Load_\").Value = Me.Load_\r\n"
                      "        .Fields(\"Name\").Value = Me.Name\r\n"
                      "        .Fields(\"mstrName\").Value = Me.mstrName2\r\n"
                      "        .Fields(\"mstrCity\").Value = Me.mstrCity\r\n"
                      "        .Fields(\"City\").Value = Me.City2\r\n"),
            std::string::npos)
      << code;
  // No name is declared twice: a member variable is no procedure's name.
  std::set<std::string> members, procedures;
  // Variables are the Private lines whose second word starts with m. Procedure names are the word
  // after Get, Sub or Function, up to the bracket: "Public Property Get Load_2() As String" gives
  // load_2. "End Sub" gives nothing, as no word follows Sub. Let and Set are skipped because they
  // share their name with a Get. Both sets are in lower case, as VB compares names without case.
  for (const std::string& line : vb::Split(code, "\r\n")) {
    const auto words = vb::Split(line, " ");
    if (words.size() > 1 && words[0] == "Private" && words[1].starts_with("m"))
      members.insert(vb::LCase(words[1]));
    for (size_t i = 0; i + 1 < words.size(); ++i)
      if (words[i] == "Get" || words[i] == "Sub" || words[i] == "Function")
        procedures.insert(vb::LCase(vb::Split(words[i + 1], "(")[0]));
  }
  for (const auto& member : members) EXPECT_FALSE(procedures.contains(member)) << member;
  EXPECT_TRUE(tests::ParsesAsVb(code));
}

// A name holding a line break would end the string literal that quotes it, and what follows would be a
// statement of the class: such tables and fields are not offered, and the picker says which, each on a
// line of its own.
TEST_F(DataClass, NamesHoldingControlCharactersNeverBecomeLinesOfTheClass) {
  // The apostrophe ending the long names would turn the rest of its line into a VB comment, so a
  // class holding such a name could still parse. That is why the search for Kill is made besides
  // the parser check. The column with a tab shows that the rule covers control characters other
  // than line breaks.
  const std::string sql =
      "CREATE TABLE \"Orders\r\nKill CurDir & Chr(92) & Chr(42)\r\n'\"(ID INTEGER, Note TEXT);"
      "CREATE TABLE Notes(\"w\r\nKill CurDir\r\n'\" TEXT, Body TEXT, \"Tab\tbed\" TEXT);";
  for (int32_t type : {com::acMDB, com::acADP}) {
    SCOPED_TRACE(type);
    OpenCode("Option Explicit\r\n", {.component = "basMain", .startLine = 1});
    Host(sql, type);
    user = std::make_shared<tests::WatchingUser>();
    ui::SetUser(user);
    user->Set("txtClassName", "clsNote").Set("TabMain", "Properties").Click("cmdFromTable");
    // Both Answers come before the picker's cmdOK, since the two messages appear while the picker
    // fills its lists: first the tables left out, then the fields of the chosen table. Notes is
    // the one table still offered, so none has to be picked.
    user->Answer(ui::vbOK).Answer(ui::vbOK).Click("cmdOK").Click("cmdCreate");
    Run();
    ASSERT_EQ(user->boxes.size(), 2u);
    // Control characters are spelled out as <CR>, <LF> or <TAB>, so each name takes one line of
    // the message and names can be told apart.
    EXPECT_EQ(user->boxes[0].prompt,
              "These tables are not offered: their names hold a control character, which a line of code "
              "cannot quote:\r\nOrders<CR><LF>Kill CurDir & Chr(92) & Chr(42)<CR><LF>'");
    EXPECT_EQ(user->boxes[1].prompt,
              "These fields are not offered: their names hold a control character, which a line of code "
              "cannot quote:\r\nw<CR><LF>Kill CurDir<CR><LF>'\r\nTab<TAB>bed");
    const std::string code = Code("clsNote");
    EXPECT_EQ(code.find("Kill"), std::string::npos) << code;
    // Body followed at once by End With, and by .Update in the writes below, shows that neither
    // the field before it nor the one after it reached the class.
    EXPECT_NE(code.find("        Me.Body = Nz(.Fields(\"Body\").Value)\r\n    End With"), std::string::npos)
        << code;
    EXPECT_NE(code.find("        .Fields(\"Body\").Value = Me.Body\r\n        .Update"), std::string::npos)
        << code;
    EXPECT_TRUE(tests::ParsesAsVb(code));
  }
  // Nor is such a table taken when its name is typed.
  Host(sql);
  auto picker = std::make_shared<frmSelectTableAndFields>();
  // Opening the picker raises the same two messages again, so two answers are queued before it is
  // shown. The typed name does exist in the database, but the field list must end up empty,
  // without the fields of Notes.
  user->Answer(ui::vbOK).Answer(ui::vbOK);
  picker->Show(ui::vbModeless);
  PersonSets(*picker, "cboTables", "Orders\r\nKill CurDir & Chr(92) & Chr(42)\r\n'");
  EXPECT_EQ(picker->lstFields->ListCount(), 0);
  ui::Unload(*picker);
}

// A field's property is a name VB accepts: whatever stands before the field name's first letter is
// dropped, and the import says so.
TEST_F(DataClass, FieldsNotStartingWithALetterGetPropertiesThatCompile) {
  // Traced one by one: 123abc loses its digits and becomes abc; "1_2 box" loses "1_2 " and becomes
  // box; _abc would also be abc, so it is numbered abc2; 2024 has no letter left and gets no
  // property; Qty stays as it is.
  Host(
      "CREATE TABLE Stock(\"123abc\" INTEGER, \"1_2 box\" TEXT, \"_abc\" TEXT, \"2024\" TEXT, Qty INTEGER);");
  user->Set("txtClassName", "clsStock").Set("TabMain", "Properties").Click("cmdFromTable");
  user->Set("cboTables", "Stock").Click("cmdOK").Answer(ui::vbOK).Click("cmdCreate");
  Run();
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(
      user->boxes[0].prompt,
      "These fields' names are keywords, already taken in the class or do not start with a letter; their "
      "properties are named:\r\n123abc: abc\r\n1_2 box: box\r\n_abc: abc2\r\n\r\n"
      "These fields are left out:\r\n2024: its name has no letter to start a property's name with");
  const std::string code = Code("clsStock");
  EXPECT_NE(code.find("        Me.abc = Nz(.Fields(\"123abc\").Value)\r\n"
                      "        Me.box = Nz(.Fields(\"1_2 box\").Value)\r\n"
                      "        Me.abc2 = Nz(.Fields(\"_abc\").Value)\r\n"
                      "        Me.Qty = Nz(.Fields(\"Qty\").Value)\r\n"),
            std::string::npos)
      << code;
  // Long shows that abc belongs to the INTEGER column 123abc and not to the TEXT column _abc.
  EXPECT_NE(code.find("Public Property Get abc() As Long\r\n"), std::string::npos) << code;
  EXPECT_EQ(code.find("2024"), std::string::npos) << code;
  EXPECT_TRUE(tests::ParsesAsVb(code));
}

// A field keeps its own name when VB takes it, and names made of other fields' are numbered past it,
// whichever comes first. A field the code could not reach by its name (one the code page cannot spell,
// shown with "?") is left out, and the import's one message says which and why.
TEST_F(DataClass, FieldsKeepTheirOwnNamesAndThoseLeftOutAreNamed) {
  // 123abc stands first and would shorten to abc, but the second column really has that name and
  // keeps it, so the first becomes abc2. Names that need no change must therefore be known before
  // the made-up ones are given out.
  Host("CREATE TABLE Stock(\"123abc\" INTEGER, abc TEXT, Qty INTEGER);");
  // Names in a script of the host's own text, which Windows-1252 cannot hold.
  tests::ExecSql(win::LinuxPath(Root("host.db")),
                 "ALTER TABLE Stock ADD COLUMN \"\xE5\x90\x8D\" TEXT; ALTER TABLE Stock ADD COLUMN "
                 "\"\xE5\x90\x8Dx\" TEXT;");
  user->Set("txtClassName", "clsStock").Set("TabMain", "Properties").Click("cmdFromTable");
  user->Set("cboTables", "Stock").Click("cmdOK").Answer(ui::vbOK).Click("cmdCreate");
  Run();
  ASSERT_EQ(user->boxes.size(), 1u);
  // The changed names and the fields left out share one box, parted by an empty line. The three
  // UTF-8 bytes of the added name are a single character, hence one "?" for it.
  EXPECT_EQ(
      user->boxes[0].prompt,
      "These fields' names are keywords, already taken in the class or do not start with a letter; their "
      "properties are named:\r\n123abc: abc2\r\n\r\n"
      "These fields are left out:\r\n"
      "?: the project's code page cannot spell its name, so the code cannot reach the field by it\r\n"
      "?x: the project's code page cannot spell its name, so the code cannot reach the field by it");
  const std::string code = Code("clsStock");
  EXPECT_NE(code.find("        Me.abc2 = Nz(.Fields(\"123abc\").Value)\r\n"
                      "        Me.abc = Nz(.Fields(\"abc\").Value)\r\n"
                      "        Me.Qty = Nz(.Fields(\"Qty\").Value)\r\n"),
            std::string::npos)
      << code;
  // A "?" in the class would mean that a name the code page cannot spell had been written as a
  // field name, which would match no column when the code runs.
  EXPECT_EQ(code.find("?"), std::string::npos) << code;
  EXPECT_TRUE(tests::ParsesAsVb(code));
}

// A field's name is cut so that its property's member variable too is a name VB takes (255 characters).
TEST_F(DataClass, ALongFieldNameGivesAMemberVariableVbTakes) {
  // The limit applies to the variable, which is longer than the property by its prefix: "mstr"
  // takes 4 of the 255 characters and leaves 251 of the 260 for the name. The property is cut to
  // the same 251, so the two still match.
  Host("CREATE TABLE Notes(" + std::string(260, 'n') + " TEXT);");
  user->Set("txtClassName", "clsNote").Set("TabMain", "Properties").Click("cmdFromTable");
  user->Set("cboTables", "Notes").Click("cmdOK").Answer(ui::vbOK).Click("cmdCreate");
  Run();
  const std::string code = Code("clsNote");
  EXPECT_NE(code.find("Private mstr" + std::string(251, 'n') + " As String\r\n"), std::string::npos) << code;
  EXPECT_NE(code.find("Public Property Get " + std::string(251, 'n') + "() As String\r\n"), std::string::npos)
      << code;
}

TEST_F(DataClass, WithoutItsLoadedPropertyTheClassGetsNoMethodsAndTheReportSaysWhy) {
  Host(kCustomers);
  auto form = ui::Default<frmClass>();
  form->Show(ui::vbModeless);
  PersonSets(*form, "TabMain", "Properties");
  user->Click("cmdOK");
  Act(*form, ui::DialogAction::Click, "cmdFromTable");
  // Loaded is chosen in the list and its deletion confirmed with Yes. Load, AddNew and Update keep
  // in mblnLoaded whether a record is loaded, so none of the methods can be written without it.
  PersonSets(*form, "lvProperties", "Loaded");
  user->Answer(ui::vbYes);
  Act(*form, ui::DialogAction::Click, "cmdDelProp");
  PersonSets(*form, "TabMain", "Class Info");
  PersonSets(*form, "txtClassName", "clsCustomer");
  // The log has to exist before cmdCreate is clicked in order to catch the report. The description
  // is checked as well as the source, because it tells the user which deletion left the class
  // without methods.
  tests::ErrorLog log;
  Act(*form, ui::DialogAction::Click, "cmdCreate");
  ASSERT_EQ(log.reports.size(), 1u);
  EXPECT_EQ(log.reports[0].source, "MethodsFromTable");
  EXPECT_EQ(
      log.reports[0].description,
      "The property Loaded was deleted: the methods that read and write the table keep their state in it");
  EXPECT_EQ(Code("clsCustomer").find("Sub Load()"), std::string::npos);
}

}  // namespace
