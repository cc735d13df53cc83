// The library loaded into a tree and listed folder by folder: which rows a folder shows, how shortcuts
// resolve and re-base, the folder filter, and bad input (a missing root, broken links).
#include "addin/fragments/fragment_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "addin/codegen/fragment_folders.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/listview.h"
#include "platform/ui/treeview.h"
#include "platform/vb/faults.h"
#include "platform/win/resources.h"
#include "tests/addin/fragments/fragments_fixture.h"
#include "tests/support/file_sums.h"

namespace fragments_test {
namespace {

class frmLibrary : public ui::Form {
 public:
  frmLibrary() : ui::Form("frmLibrary") {}
  std::shared_ptr<ui::ImageList> ilIcons = Add<ui::ImageList>("ilIcons");
  std::shared_ptr<ui::TreeView> tvFiles = Add<ui::TreeView>("tvFiles");
  std::shared_ptr<ui::ListView> lvList = Add<ui::ListView>("lvList");
};

class StoreTest : public LibraryTest {
 protected:
  // Each row: its text, "~" for a shortcut row, then its key below the root.
  std::vector<std::string> Rows(const std::string& folder) {
    store.ItemsAdd(folder.empty() ? Lib() : Lib(folder), *form->lvList);
    std::vector<std::string> rows;
    for (const auto& row : form->lvList->ListItems().All())
      rows.push_back(row->Text() + (FragmentStore::IsShortcutRow(*row) ? " ~ " : " = ") +
                     row->Key().substr(Lib().size() + 1));
    return rows;
  }
  // The tree's nodes, depth-first, each by its text indented by its depth.
  std::vector<std::string> Tree() const {
    std::vector<std::string> nodes;
    std::function<void(const std::shared_ptr<ui::Node>&, int)> walk =
        [&](const std::shared_ptr<ui::Node>& node, int depth) {
          for (auto n = node; n; n = n->Next()) {
            nodes.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + n->Text());
            if (n->Child()) walk(n->Child(), depth + 1);
          }
        };
    if (form->tvFiles->Nodes().Count()) walk(form->tvFiles->Nodes().Item(1), 0);
    return nodes;
  }
  bool Load() {
    ui::Load(*form);
    if (form->ilIcons->ListImages().Count() == 0)
      for (const char* key : {"FolderClosed", "FolderOpen"})
        form->ilIcons->ListImages().Add(
            0, key, win::LoadResPicture(std::string("explorer_") + key, win::vbResBitmap));
    return store.Load(*form->tvFiles, [&] { form->tvFiles->SetImageList(form->ilIcons); });
  }
  std::shared_ptr<frmLibrary> form = std::make_shared<frmLibrary>();
  FragmentStore store;
};

TEST_F(StoreTest, FoldersListTheirSubtreesByWholeNames) {
  Fragment("Error/Simple.bas");
  Fragment("ErrorHandlers/Resume.bas");
  Fragment("Loops [old]/For #1.bas");
  Fragment("Loops [old]/Inner/Do.bas");
  Fragment("Top.bas");
  Fragment("Error/notes.txt");
  ASSERT_TRUE(Load());
  EXPECT_EQ(Tree(), (std::vector<std::string>{"Fragments", "  Error", "  ErrorHandlers", "  Loops [old]",
                                              "    Inner"}));
  // Load order: sub-folders (each with what lies below it) before the folder's own files.
  EXPECT_EQ(Rows(""),
            (std::vector<std::string>{"Simple = Error\\Simple.bas", "Resume = ErrorHandlers\\Resume.bas",
                                      "Do = Loops [old]\\Inner\\Do.bas", "For #1 = Loops [old]\\For #1.bas",
                                      "Top = Top.bas"}));
  EXPECT_EQ(Rows("error"), (std::vector<std::string>{"Simple = Error\\Simple.bas"}));
  EXPECT_EQ(Rows("Loops [old]"), (std::vector<std::string>{"Do = Loops [old]\\Inner\\Do.bas",
                                                           "For #1 = Loops [old]\\For #1.bas"}));
}

TEST_F(StoreTest, ShortcutsShowOnceUnderTheirTarget) {
  Fragment("Loops/For.bas");
  Fragment("Strings/Trim.bas");
  Link("Favourites/For.bas.lnk", Lib("Loops\\For.bas"));
  Link("Favourites/Trim.bas.lnk", Lib("Strings\\Trim.bas"));
  Link("Favourites/Trimmed.lnk", Lib("Strings\\Trim.bas"));  // a second link to one target
  Link("Favourites/Shout.lnk", Lib("LOOPS\\for.bas"));       // one target spelled in other letters
  Link("Favourites/Gone.bas.lnk", Lib("Strings\\Gone.bas"));
  ASSERT_TRUE(Load());
  EXPECT_EQ(Rows("Favourites"),
            (std::vector<std::string>{"For ~ Loops\\For.bas", "Trim ~ Strings\\Trim.bas"}));
  const auto row = form->lvList->ListItems().Item(1);
  EXPECT_EQ(row->ForeColor(), 0x6E6E6E);
  EXPECT_EQ(row->Tag(), Lib("Favourites\\For.bas.lnk"));
  EXPECT_EQ(store.RowFile(*row)->FullName(), Lib("Favourites\\For.bas.lnk"));
  // Listed with its target, the target shows once, as the fragment.
  EXPECT_EQ(Rows(""), (std::vector<std::string>{"For = Loops\\For.bas", "Trim = Strings\\Trim.bas"}));
}

TEST_F(StoreTest, TargetsInAnotherCopyOfTheLibraryAreRebasedAndSaved) {
  Fragment("Loops/For.bas");
  Link("Favourites/For.bas.lnk", "D:\\Old\\Data\\Fragments\\Loops\\For.bas");
  Link("Favourites/Else.bas.lnk", "D:\\Old\\Data\\Loops\\For.bas");          // no "\Fragments\"
  Link("Favourites/Out.bas.lnk", "D:\\Old\\Fragments\\..\\..\\secret.bas");  // climbs out
  WriteRaw("addin/quillo/secret.bas", "x");
  ASSERT_TRUE(Load());
  EXPECT_EQ(Rows("Favourites"), (std::vector<std::string>{"For ~ Loops\\For.bas"}));
  EXPECT_EQ(LinkTarget("Favourites/For.bas.lnk"), Lib("Loops\\For.bas"));
  EXPECT_EQ(LinkTarget("Favourites/Else.bas.lnk"), "D:\\Old\\Data\\Loops\\For.bas");
  EXPECT_EQ(LinkTarget("Favourites/Out.bas.lnk"), "D:\\Old\\Fragments\\..\\..\\secret.bas");
}

// A target is judged by its full path as the file system takes it: climbing out with "/" or "\", a
// folder spelled like the root in other letters, the link itself, anything but a fragment file: none
// is listed, and no link is rewritten.
TEST_F(StoreTest, ShortcutsListOnlyFragmentFilesInsideTheLibrary) {
  Fragment("Loops/For.bas");
  Fragment("Loops/notes.txt");
  WriteRaw("victim.bas", "precious\r\n");
  WriteRaw("addin/quillo/FRAGMENTS/Loops/For.bas", "another library\r\n");
  struct Case {
    const char* link;
    std::string target;
  } cases[] = {
      {"Slash.bas.lnk", Lib("Loops/../../../../victim.bas")},
      {"Back.bas.lnk", Lib("Loops\\..\\..\\..\\..\\victim.bas")},
      {"Rooted.bas.lnk", Root("victim.bas")},
      {"Case.bas.lnk", Root("addin\\quillo\\FRAGMENTS\\Loops\\For.bas")},
      {"Self.lnk", Lib("Odd\\Self.lnk")},
      {"Other.lnk", Lib("Odd\\Self.lnk")},
      {"Text.lnk", Lib("Loops\\notes.txt")},
      {"Folder.bas.lnk", Lib("Loops")},
      {"Relative.bas.lnk", "Loops\\For.bas"},
      {"Empty.bas.lnk", ""},
  };
  for (const auto& c : cases) Link(std::string("Odd/") + c.link, c.target);
  Link("Fine/Dots.bas.lnk", Lib("Loops\\.\\Sub\\..\\For.bas"));
  const auto before = tests::FileSums(Linux());
  ASSERT_TRUE(Load());
  tests::ErrorLog log;
  EXPECT_EQ(Rows("Odd"), std::vector<std::string>{});
  // Listed under the normalised path, so it is the target's own row where both are listed.
  EXPECT_EQ(Rows("Fine"), (std::vector<std::string>{"Dots ~ Loops\\For.bas"}));
  EXPECT_EQ(Rows(""), (std::vector<std::string>{"For = Loops\\For.bas"}));
  EXPECT_EQ(log.entries, std::vector<std::string>{});
  EXPECT_EQ(tests::FileSums(Linux()), before);
}

TEST_F(StoreTest, ARebasedLinkThatCannotBeSavedIsListedAndToldOnce) {
  Fragment("Loops/For.bas");
  Link("Favourites/For.bas.lnk", "D:\\Old\\Data\\Fragments\\Loops\\For.bas");
  ASSERT_TRUE(Load());
  vb::InjectFault("win.WriteFile", 70, "For.bas.lnk");  // the link is locked
  tests::ErrorLog log;
  EXPECT_EQ(Rows("Favourites"), (std::vector<std::string>{"For ~ Loops\\For.bas"}));
  EXPECT_EQ(Rows("Favourites"), (std::vector<std::string>{"For ~ Loops\\For.bas"}));
  ASSERT_EQ(log.reports.size(), 1u);
  EXPECT_EQ(log.reports[0].source, "frmFragments.ShortCutTargetPath");
  EXPECT_NE(log.reports[0].description.find(Lib("Favourites\\For.bas.lnk")), std::string::npos)
      << log.reports[0].description;
}

TEST_F(StoreTest, BrokenLinksAreLeftOutAndReported) {
  Fragment("Loops/For.bas");
  Link("Favourites/Good.bas.lnk", Lib("Loops\\For.bas"));
  WriteRaw("addin/quillo/Fragments/Favourites/Garbage.bas.lnk", "not a link at all");
  com::ShellLink link;
  link.targetPath = Lib("Loops\\For.bas");
  const std::string truncated = com::WriteShellLink(link);
  WriteRaw("addin/quillo/Fragments/Favourites/Cut.bas.lnk", truncated.substr(0, truncated.size() / 2));
  ASSERT_TRUE(Load());
  tests::ErrorLog log;
  EXPECT_EQ(Rows("Favourites"), (std::vector<std::string>{"Good ~ Loops\\For.bas"}));
  ASSERT_EQ(log.reports.size(), 2u);
  EXPECT_NE(log.reports[0].description.find("Cut.bas.lnk"), std::string::npos) << log.reports[0].description;
  EXPECT_NE(log.reports[1].description.find("Garbage.bas.lnk"), std::string::npos)
      << log.reports[1].description;
  // Told once a link, not at every listing nor at every load.
  EXPECT_EQ(Rows(""), (std::vector<std::string>{"For = Loops\\For.bas"}));
  ASSERT_TRUE(Load());
  EXPECT_EQ(Rows("Favourites"), (std::vector<std::string>{"Good ~ Loops\\For.bas"}));
  EXPECT_EQ(log.reports.size(), 2u);
}

// A file or folder whose name Windows-1252 cannot spell cannot be opened by the name a listing gives:
// it is left out, and one report a session names what was.
TEST_F(StoreTest, NamesWindowsCannotSpellAreLeftOutAndToldOnce) {
  const std::string cyrillic = "\xD0\xA6\xD0\xB8\xD0\xBA\xD0\xBB";  // four letters, in UTF-8
  Fragment("Loops/For.bas");
  Fragment("Loops/" + cyrillic + ".bas");
  Fragment("Loops/" + cyrillic + ".txt");  // not a library file: not told
  Fragment(cyrillic + "/Inner.bas");
  ASSERT_TRUE(Load());
  tests::ErrorLog log;
  ASSERT_TRUE(Load());
  EXPECT_EQ(Tree(), (std::vector<std::string>{"Fragments", "  Loops"}));
  EXPECT_EQ(Rows(""), (std::vector<std::string>{"For = Loops\\For.bas"}));
  EXPECT_EQ(log.entries, std::vector<std::string>{});  // told at the first load, before the log
  FragmentStore fresh;
  ASSERT_TRUE(fresh.Load(*form->tvFiles));
  ASSERT_EQ(fresh.Load(*form->tvFiles), true);
  ASSERT_EQ(log.reports.size(), 1u);
  EXPECT_EQ(log.reports[0].number, vb::errBadFileNameOrNumber);
  const std::string& said = log.reports[0].description;
  EXPECT_NE(said.find(Lib("????")), std::string::npos) << said;
  EXPECT_NE(said.find(Lib("Loops\\????.bas")), std::string::npos) << said;
  EXPECT_EQ(said.find(".txt"), std::string::npos) << said;
}

// A name with a character no Windows file name holds is left out too, and the report says so rather
// than blame Windows-1252, which spells it.
TEST_F(StoreTest, NamesWindowsDoesNotAllowAreLeftOutForThatReason) {
  const std::string cyrillic = "\xD0\xA6\xD0\xB8";
  Fragment("Loops/For.bas");
  Fragment("Loops/a*b.bas");
  Fragment("Loops/two\nlines.bas");
  Fragment("Loops/" + cyrillic + ".bas");
  tests::ErrorLog log;
  ASSERT_TRUE(Load());
  EXPECT_EQ(Rows("Loops"), (std::vector<std::string>{"For = Loops\\For.bas"}));
  ASSERT_EQ(log.reports.size(), 1u);
  EXPECT_EQ(log.reports[0].description,
            "The fragment library leaves out what Windows-1252 cannot spell the name of (\"?\" stands for "
            "each such character): " +
                Lib("Loops\\??.bas") +
                "\r\nThe fragment library leaves out what is named with a character Windows does not allow "
                "in a file name (a control character or one of < > : \" / \\ | ? *): " +
                Lib("Loops\\a*b.bas") + "; " + Lib("Loops\\two\nlines.bas"));
}

TEST_F(StoreTest, TheFolderFilterHidesAFolderAndItsSubtree) {
  Fragment("Database/Open.bas");
  Fragment("Database/Recordsets/Loop.bas");
  Fragment("Strings/Trim.bas");
  WriteRaw("addin/qlorefra.ini", "[fragments/reference]\r\nDatabase=ADODB\r\n");
  ReferencesSeen = std::make_shared<NameCollection>();
  ASSERT_TRUE(Load());
  EXPECT_EQ(Tree(), (std::vector<std::string>{"Fragments", "  Strings"}));
  EXPECT_EQ(Rows(""), (std::vector<std::string>{"Trim = Strings\\Trim.bas"}));
  ReferencesSeen->Add("ADODB", "ADODB");
  ASSERT_TRUE(Load());
  EXPECT_EQ(Rows("").size(), 3u);
  // A broken file filters nothing and loses nothing.
  WriteRaw("addin/qlorefra.ini", "[fragments/reference\r\n==\r\n\x01\x02garbage");
  ReferencesSeen->Clear();
  ASSERT_TRUE(Load());
  EXPECT_EQ(Rows("").size(), 3u);
}

TEST_F(StoreTest, AMissingRootLoadsNothingAndKeepsWhatWasShown) {
  Fragment("Loops/For.bas");
  ASSERT_TRUE(Load());
  std::filesystem::remove_all(Linux("addin/quillo/Fragments"));
  EXPECT_FALSE(Load());
  EXPECT_EQ(Tree(), (std::vector<std::string>{"Fragments", "  Loops"}));
  EXPECT_EQ(store.mcolFiles->Count(), 1);
}

TEST_F(StoreTest, ShortcutsMadeRenamedAndRekeyed) {
  Fragment("Loops/Loop.bas");
  Folder("Favourites");
  EXPECT_FALSE(store.CreateShortCut(Lib("Loops\\Missing.bas"), Lib("Favourites")));
  EXPECT_FALSE(store.CreateShortCut(Lib("Loops\\Loop.bas"), Lib("Nowhere")));
  EXPECT_TRUE(store.CreateShortCut(Lib("Loops\\Loop.bas"), Lib("Favourites")));
  EXPECT_EQ(LinkTarget("Favourites/Loop.bas.lnk"), Lib("Loops\\Loop.bas"));
  ASSERT_TRUE(Load());
  EXPECT_EQ(Rows("Favourites"), (std::vector<std::string>{"Loop ~ Loops\\Loop.bas"}));
  // The shortcut's own file takes the new name, its extension kept; the target stays.
  std::string name = "Cycle";
  EXPECT_TRUE(store.FragmentFileRename(*form->lvList->ListItems().Item(1), name));
  EXPECT_EQ(name, Lib("Favourites\\Cycle.lnk"));
  EXPECT_TRUE(store.mcolFiles->Contains(name));
  EXPECT_FALSE(store.mcolFiles->Contains(Lib("Favourites\\Loop.bas.lnk")));
  EXPECT_EQ(Rows("Favourites"), (std::vector<std::string>{"Cycle ~ Loops\\Loop.bas"}));
  // A taken name, or none, moves nothing.
  Fragment("Loops/Taken.bas");
  ASSERT_TRUE(Load());
  Rows("Loops");
  for (std::string taken : {std::string("Taken"), std::string()}) {
    EXPECT_FALSE(store.FragmentFileRename(*form->lvList->ListItems().Item(1), taken));
    EXPECT_TRUE(store.mcolFiles->Contains(Lib("Loops\\Loop.bas")));
  }
}

TEST(FragmentHelpPage, FolderPathGivesThePageBelowTheBaseFolder) {
  tests::TempFolder folder;
  win::App::SetLinuxPath(folder.Linux());
  modIniVarsQuillo::SetDefaultValues();
  const std::string root = modCodeFolders::FragmentsFolder();
  EXPECT_EQ(basGlobal::FragmentHelpPagePath(root + "\\Error Handling\\Simple"),
            modCodeFolders::BuildPath(
                {modCodeFolders::BaseFolder(), "Help\\Fragments\\Error_Handling_Simple.htm"}));
  EXPECT_EQ(basGlobal::FragmentHelpPagePath(root), "");
  SettingValues = {};
}

}  // namespace
}  // namespace fragments_test

namespace fragments_test {
namespace {

// The library shipped in examples/addin: its shortcuts are our writer's bytes, their targets in another
// copy of the library, so a fresh add-in folder re-bases them at the first listing.
class ShippedLibrary : public StoreTest {};

TEST_F(ShippedLibrary, LinksAreOurBytesAndRebaseIntoAFreshFolder) {
  const std::string shipped = tests::RepositoryPath("examples/addin/quillo/Fragments");
  const std::pair<const char*, const char*> links[] = {
      {"For Next.bas.lnk", "Loops\\For Next.bas"},
      {"Simple.bas.lnk", "Error Handling\\Simple.bas"},
      {"Read Text File.bas.lnk", "Files\\Read Text File.bas"},
  };
  for (const auto& [file, target] : links) {
    SCOPED_TRACE(file);
    const std::string bytes = tests::ReadFile(shipped + "/Favourites/" + file);
    com::ShellLink link;
    link.targetPath = std::string("C:\\Quillo\\Data\\Fragments\\") + target;
    EXPECT_EQ(bytes, com::WriteShellLink(link));
    EXPECT_EQ(com::ReadShellLink(bytes, file).targetPath, link.targetPath);
  }
  std::filesystem::remove_all(Linux("addin/quillo/Fragments"));
  tests::CopyShippedAddin(Linux("addin"), {"quillo/Fragments", "qlorefra.ini"});
  ReferencesSeen = std::make_shared<NameCollection>();
  ASSERT_TRUE(Load());
  EXPECT_EQ(Rows("Favourites"), (std::vector<std::string>{"For Next ~ Loops\\For Next.bas",
                                                          "Read Text File ~ Files\\Read Text File.bas",
                                                          "Simple ~ Error Handling\\Simple.bas"}));
  EXPECT_EQ(LinkTarget("Favourites/Simple.bas.lnk"), Lib("Error Handling\\Simple.bas"));
  // Database is only for projects that reference ADODB.
  EXPECT_EQ(form->tvFiles->Nodes().FindKey(Lib("Database")), nullptr);
  EXPECT_EQ(tests::ReadFile(Linux("addin/quillo/Fragments/Loops/For Next.bas")),
            "For {LONG:lngIndex} = 1 To {LONG:lngCount=10}\r\n    <cursor>\r\nNext {LONG:lngIndex}\r\n");
}

}  // namespace
}  // namespace fragments_test
