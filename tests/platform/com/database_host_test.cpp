/*
 * Builds small SQLite files from SQL and checks how they look through DAO-style and ADOX-style
 * objects. A test calls Make for the file, opens a DatabaseHost on the path, and reads tables and
 * fields through CurrentDb, or hands the host's connection to a Catalog, which lists views and
 * system tables as well. Where a file has to change under an open host, the change is made from
 * outside with tests::ExecSql. Failures are compared by error number and, where it matters, by the
 * text of the description.
 */
#include "platform/com/database_host.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/com/sqlite_script.h"
#include "tests/support/database.h"
#include "tests/support/support.h"

namespace com {
namespace {

class DatabaseHostTest : public tests::Sandbox {
 protected:
  void TearDown() override {
    ResetObjects();
    tests::Sandbox::TearDown();
  }
  // A test that needs a second file must pass its own name, as both would otherwise be host.db.
  std::string Make(const std::string& sql, const std::string& name = "host.db") {
    CreateDatabase(Root(name), sql);
    return Root(name);
  }
  template <class C>
  static std::vector<std::string> Names(const C& items) {
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(item->Name());
    return names;
  }
};

TEST_F(DatabaseHostTest, TableDefsLeaveOutViewsAndSQLitesOwnTablesWhichTheCatalogTypes) {
  const std::string path = Make(
      "CREATE TABLE Orders(ID INTEGER PRIMARY KEY AUTOINCREMENT, Total CURRENCY);"
      "CREATE TABLE \"~TMPCLP1\"(x); CREATE TABLE MSysObjects(x); CREATE TABLE msysNotes(x);"
      "CREATE TABLE \"Order Lines\"(\"Qty \"\"per\"\" box]\" SMALLINT);"
      "CREATE VIEW BigOrders AS SELECT * FROM Orders WHERE Total > 100;"
      "INSERT INTO Orders(Total) VALUES (5);");
  DatabaseHost host(path, acMDB);
  EXPECT_EQ(host.CurrentProject()->ProjectType(), acMDB);
  // Names are sorted without regard to case: msysNotes comes before MSysObjects because n precedes
  // o, Order Lines before Orders because a space precedes s, and the tilde comes last. An MSys or
  // ~TMP name does not hide a table.
  EXPECT_EQ(Names(host.CurrentDb()->TableDefs()),
            (std::vector<std::string>{"msysNotes", "MSysObjects", "Order Lines", "Orders", "~TMPCLP1"}));

  auto catalog = CreateObject<Catalog>("ADOX.Catalog");
  // A catalog has no tables to give until it has a connection.
  EXPECT_EQ(tests::ErrorOf([&] { catalog->Tables(); }), Catalog::errClosed);
  catalog->SetActiveConnection(host.CurrentProject()->Connection());
  auto tables = catalog->Tables();
  std::vector<std::string> typed;
  for (const auto& table : tables) typed.push_back(table->Name() + ":" + table->Type());
  // AUTOINCREMENT on Orders makes SQLite create sqlite_sequence, which the catalog lists as a
  // system table and TableDefs leaves out.
  EXPECT_EQ(typed, (std::vector<std::string>{"BigOrders:VIEW", "msysNotes:TABLE", "MSysObjects:TABLE",
                                             "Order Lines:TABLE", "Orders:TABLE",
                                             "sqlite_sequence:SYSTEM TABLE", "~TMPCLP1:TABLE"}));
  EXPECT_EQ(Names(tables("bigorders")->Columns()), (std::vector<std::string>{"ID", "Total"}));
}

TEST_F(DatabaseHostTest, ItemsByNameWithoutCaseOrByPositionFromZeroAndAMissingOneRaises3265) {
  const std::string path = Make("CREATE TABLE \"Odd \"\"Name]\"(\"Birth Date\" DATETIME, [A\"b] TEXT);");
  DatabaseHost host(path, acMDB);
  auto tables = host.CurrentDb()->TableDefs();
  // The doubled quote in the SQL stands for one in the name, so the table is Odd "Name] and is
  // found by that whole name, punctuation included.
  auto table = tables("odd \"NAME]");
  EXPECT_EQ(table->Name(), "Odd \"Name]");
  auto fields = table->Fields();
  EXPECT_EQ(fields.Item(0)->Name(), "Birth Date");
  EXPECT_EQ(fields("a\"B")->Type(), 10);
  // The table has two fields, at 0 and 1, so 2 is the first position past the end.
  EXPECT_EQ(tests::ErrorOf([&] { fields.Item(2); }), errDbNotFound);
  EXPECT_EQ(tests::ErrorOf([&] { tables("Odd Name"); }), errDbNotFound);
}

TEST_F(DatabaseHostTest, DeclaredTypesGiveDaoAndAdoTypesAndOnlyTheRowidKeyNumbersItself) {
  // One declared column type with the DAO and ADO type numbers expected for it. Case and a length
  // in brackets do not matter. Among the types matched by affinity, FLOATING POINT counts as an
  // integer because POINT contains INT, and STRING matches none of the rules and ends as numeric.
  struct Case {
    const char* declared;
    int32_t dao, ado;
  } cases[] = {
      {"INTEGER", 4, 3},
      {"int", 4, 3},
      {"SmallInt", 3, 2},
      {"TINYINT", 2, 16},
      {"BIT", 1, 11},
      {"CURRENCY", 5, 6},
      {"REAL", 6, 4},
      {"Double Precision", 7, 5},
      {"FLOAT", 21, 5},
      {"DATETIME", 8, 7},
      {"DATE", 8, 133},
      {"TIME", 8, 134},
      {"TIMESTAMP", 8, 135},
      {"varchar(40)", 10, 200},
      {"NCHAR(2)", 10, 130},
      {"CHAR ( 3 )", 10, 129},
      {"TEXT", 10, 202},
      {"BSTR", 10, 8},
      {"MEMO", 12, 203},
      {"CLOB", 12, 201},
      {"GUID", 15, 72},
      {"BLOB", 11, 205},
      {"decimal(10,5)", 20, 14},
      // SQLite's affinity for the rest: INT anywhere, then texts, blobs, reals, else numeric.
      {"UNSIGNED BIG INT", 4, 3},
      {"FLOATING POINT", 4, 3},
      {"NATIVE CHARACTER(70)", 10, 202},
      {"", 11, 205},
      {"DOUB", 7, 5},
      {"STRING", 19, 131},
  };
  std::string sql = "CREATE TABLE Types(";
  // Column i is named c followed by i and has the type of cases[i], giving "c0 INTEGER, c1 int,
  // ...", so the position alone ties a field to its case below. The empty type leaves a column
  // with just a name.
  for (size_t i = 0; i < std::size(cases); ++i)
    sql += (i ? ", c" : "c") + std::to_string(i) + " " + cases[i].declared;
  sql += ");";
  const std::string path = Make(sql);
  DatabaseHost host(path, acADP);
  auto fields = host.CurrentDb()->TableDefs()("Types")->Fields();
  auto catalog = CreateObject<Catalog>("adox.catalog");
  catalog->SetActiveConnection(host.CurrentProject()->Connection());
  auto columns = catalog->Tables()("Types")->Columns();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto index = static_cast<int32_t>(i);
    EXPECT_EQ(fields.Item(index)->Type(), cases[i].dao) << cases[i].declared;
    EXPECT_EQ(columns.Item(index)->Type(), cases[i].ado) << cases[i].declared;
  }

  // SQLite numbers a key itself only when the column is an alias of the rowid. A and B qualify. C
  // has no rowid, D's DESC on the column prevents the alias, E is declared INT and not INTEGER,
  // and F's key spans two columns.
  const std::string keys = Make(
      "CREATE TABLE A(ID INTEGER PRIMARY KEY AUTOINCREMENT, x); CREATE TABLE B(ID integer, x, PRIMARY "
      "KEY(ID));"
      "CREATE TABLE C(ID INTEGER PRIMARY KEY, x) WITHOUT ROWID; CREATE TABLE D(ID INTEGER PRIMARY KEY DESC, "
      "x);"
      "CREATE TABLE E(ID INT PRIMARY KEY, x); CREATE TABLE F(ID INTEGER, x INTEGER, PRIMARY KEY(ID, x));",
      "keys.db");
  DatabaseHost keyed(keys, acMDB);
  std::vector<std::string> numbered;
  for (const auto& table : keyed.CurrentDb()->TableDefs())
    for (const auto& field : table->Fields())
      if (field->Attributes() & dbAutoIncrField) numbered.push_back(table->Name() + "." + field->Name());
  EXPECT_EQ(numbered, (std::vector<std::string>{"A.ID", "B.ID"}));
}

TEST_F(DatabaseHostTest, AMissingOrForeignFileIsRefusedWithItsPathAndTheFileIsOnlyRead) {
  auto errorOf = [](const std::string& path) {
    return vb::TryCall([&] { DatabaseHost(path, acMDB); }).second;
  };
  vb::Error missing = errorOf(Root("none.db"));
  EXPECT_EQ(missing.Number(), errDbFileNotFound);
  EXPECT_NE(missing.Description().find(Root("none.db")), std::string::npos) << missing.Description();
  // A folder counts as a missing file, not as an unrecognized one.
  EXPECT_EQ(errorOf(Root()).Number(), errDbFileNotFound);

  WriteRaw("notes.txt", "These are notes, not a database; long enough to hold a header of one.\r\n");
  vb::Error foreign = errorOf(Root("notes.txt"));
  EXPECT_EQ(foreign.Number(), errDbUnrecognized);
  EXPECT_NE(foreign.Description().find(Root("notes.txt")), std::string::npos) << foreign.Description();

  const std::string path = Make("CREATE TABLE T(x);");
  const std::string before = ReadRaw("host.db");
  {
    // The inner block closes the host before the bytes are compared, so anything written on
    // closing would show up too.
    DatabaseHost host(path, acMDB);
    EXPECT_EQ(host.CurrentDb()->TableDefs().Count(), 1);
  }
  EXPECT_EQ(ReadRaw("host.db"), before);
  EXPECT_FALSE(std::filesystem::exists(Linux("host.db-journal")));
  EXPECT_FALSE(std::filesystem::exists(Linux("host.db-wal")));
}

TEST_F(DatabaseHostTest, ATableDroppedAfterItWasListedHasNoFieldsToGive) {
  const std::string path = Make("CREATE TABLE Keep(x); CREATE TABLE Gone(y);");
  DatabaseHost host(path, acMDB);
  auto tables = host.CurrentDb()->TableDefs();
  // Another program changes the file while the host has it open.
  tests::ExecSql(Linux("host.db"), "DROP TABLE Gone");
  // The collection was taken before the drop, but fields are read from the file when asked for:
  // Gone fails and Keep still answers. A new TableDefs, below, counts one table.
  EXPECT_EQ(tests::ErrorOf([&] { tables("Gone")->Fields(); }), errDbNotFound);
  EXPECT_EQ(tables("Keep")->Fields().Count(), 1);
  EXPECT_EQ(host.CurrentDb()->TableDefs().Count(), 1);
}

TEST_F(DatabaseHostTest, AFailingScriptLeavesNoFile) {
  // The first statement succeeds and the second fails, so a table already made must vanish with
  // the file. The description carries SQLite's own message, and the .building file must not be
  // left either.
  vb::Error error = vb::TryCall([&] { Make("CREATE TABLE T(x); CREATE TABLE T(y);"); }).second;
  EXPECT_EQ(error.Number(), errDbUnrecognized);
  EXPECT_NE(error.Description().find("already exists"), std::string::npos) << error.Description();
  EXPECT_FALSE(std::filesystem::exists(Linux("host.db")));
  EXPECT_FALSE(std::filesystem::exists(Linux("host.db.building")));
}

}  // namespace
}  // namespace com
