// Tests quillo demo (cli/run.cpp and examples/demo/tour.txt), with the quillo program, and its copy
// run in the test's own process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/run_fixture.h"
#include "tests/support/support.h"
#include "tests/support/vb6_grammar.h"

namespace {

namespace fs = std::filesystem;

// The output of the scene whose heading starts with `heading`: from the heading to the next one.
std::string Scene(const std::string& out, const std::string& heading) {
  // The leading line break in the search ties the match to the start of a line, so the same words
  // inside a scene's output are not taken for a heading. A prefix is enough: "What is open" finds
  // a longer heading that begins so.
  size_t start = out.find("\n== " + heading);
  // An empty result means that the heading was not found; the caller asserts on it before it looks
  // for any text.
  if (start == std::string::npos) return {};
  // Searching from start + 1 steps over the line break that opens this heading, which would
  // otherwise be found again and give an empty scene.
  size_t end = out.find("\n== ", start + 1);
  // The last scene has no heading after it, so it ends where the closing diff is announced. Should
  // that be missing too, end stays npos and substr takes the rest of the output.
  if (end == std::string::npos) end = out.find("\nwhat the tour changed in the sample project:", start);
  return out.substr(start, end - start);
}

// Runs the demo once as a separate program and checks its one output in several ways: scene by
// scene, line by line, and against the files in the copy that --keep leaves behind.
TEST(Demo, EachSceneShowsWhatItsHeadingSaysOnACopyThatKeepsItsOwnSettings) {
  tests::TempFolder folder;
  const fs::path dir = folder.Linux(), home = dir / "home";
  fs::create_directories(home);
  fs::create_directories(dir / "tmp");
  // With both XDG variables unset, per-user folders can only be derived from HOME, which is an
  // empty folder here, so a stray settings file would show in it. The single quotes let the paths
  // hold blanks. Output and errors go to separate files, so the scenes are searched without error
  // text between them.
  const std::string command = std::string("env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME='") + home.string() +
                              "' TMPDIR='" + (dir / "tmp").string() + "' '" + QUILLO_PROGRAM +
                              "' demo --keep > '" + (dir / "out.txt").string() + "' 2> '" +
                              (dir / "err.txt").string() + "'";
  const int status = std::system(command.c_str());
  const std::string out = tests::ReadFile((dir / "out.txt").string());
  // WEXITSTATUS has a meaning only for a process that exited by itself, so WIFEXITED is tested
  // first. The assertion ends the test here because all later checks read the output of a complete
  // tour.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << out << tests::ReadFile((dir / "err.txt").string());
  // The settings and temporary files went with the copy: the home folder is as it was.
  EXPECT_TRUE(fs::is_empty(home)) << fs::begin(fs::recursive_directory_iterator(home))->path();
  const std::string kept = "the copy stays in ";
  ASSERT_NE(out.find(kept), std::string::npos) << out;
  // The copy's path runs from just after the announcing words to the end of that line; the
  // expected texts below are built from it.
  const size_t from = out.find(kept) + kept.size();
  const fs::path copy = out.substr(from, out.find('\n', from) - from);
  EXPECT_TRUE(fs::exists(copy / "config" / "registry.reg"));

  // A heading is the beginning of a scene's title, as Scene matches it. Each text in shows must
  // occur somewhere in that scene; their order is not checked. Line breaks within a text pin it to
  // the start or end of an output line.
  struct Promise {
    const char* heading;
    std::vector<std::string> shows;
  } promises[] = {
      {"The IDE's watcher follows the caret",
       {"\n500 ms later\n  hidden: Add Variable..., ", ", If, Select, ",
        "\nthe project: 10 public procedures, "}},
      {"What is open", {"  modMain  " + (copy / "sample" / "modMain.bas").string() + "\n"}},
      {"The caret in a procedure of modMain",
       {"\n500 ms later\n  shown: Add Variable..., ", ", If, Select, "}},
      {"Keys typed into the code window",
       {"\n  |     Dim strBuffer As String  ' filled by GetUserNameA\n", "help asked for \"String\"\n"}},
      {"Line numbers on Main",
       {"\n950     On Error GoTo ErrHandler\n",
        "clicked \"&Quillo\" \"&Error\" \"&Line Numbers\" \"&Remove\""}},
      {"The Code Explorer, opened from the Quillo menu",
       {"\"CreditLimit (Property Get)\"\n", "\"Name (Property Let)\" selected\n"}},
      {"A double-click opens the Modules folder",
       {"caret at line 36, column 1 of modText\n  | Public Function Quote(",
        "TreeView tvProject = \"Quote\"\n", "\"Quote\" selected\n"}},
      {"The Control Builder", {"[CheckBox] chkExpress left=3360 top=1695 ", " selected\n"}},
      {"The tip of the day", {"Label lblTipText = \""}},
      {"The About box", {"Label lblTitle = \"Quillo v."}},
      {"frmMain's access keys checked", {"message box \"All shortcuts are ok!\" -> OK\n"}},
      {"The tab-order window",
       {"  window \"TabOrder\": click cmdApply\n",
        "[ComboBox] cboCustomer left=1200 top=120 width=1935 height=315 tabindex=0\n",
        "caption=\"C&ustomer:\" tabindex=2\n"}},
      {"Statements. A new enum",
       {"End Enum\n\nEnum szSize\n    szSmall\nEnd Enum\n\nPrivate Enum LogLevel\n"}},
      {"In CurrentUser: an If block",
       {"caret at line 71, column 8 of modMain\n  |     If  Then\n",
        "    If lngSize > 0 Then\n        For lngTries = 1 To 3\n            Select Case lngSize\n",
        "    On Error GoTo HandleError\n"}},
      {"The Variable Builder", {"    Dim lngTries As Long    'attempts so far\n"}},
      {"The Procedure Builder",
       {"\nCustomerLimit\n", "\nPublic Function CustomerLimit(ByVal CustomerID As Long) As Currency\n"}},
      {"A fragment into the first Case",
       {"    Const lngCount As Long = 10\n", "For lngIndex = 1 To lngCount\n"}},
      {"The Class Builder",
       {"added clsOrder to the project Sample", "Public Property Get Total() As Currency\n"}},
      {"The Line of Code Builder", {"    Ret = Repeat(strText, lngIndex)\n"}},
      {"basTextTools, the module the builder added", {"\nPublic Function Repeat(ByVal Text As String"}},
      {"The Shortcuts and Search window",
       {"ListBox lstDirectAccess = \"\" of [Builders, New class, New procedure, New property, New variable, "
        "New constant, Line of code, ",
        "ListBox lstSearchResult = \"\" of [PadLeft (Current Project)]\n",
        "caret at line 5, column 1 of modText\n  | Public Function PadLeft(", "\n  | Option Explicit\n"}},
      {"The add-in pastes every error", {"\nthe Immediate window is empty\n"}},
  };
  for (const auto& promise : promises) {
    // Each text is looked for in its own scene and not in the whole output, so that the same words
    // printed by another scene cannot satisfy it.
    const std::string scene = Scene(out, promise.heading);
    ASSERT_FALSE(scene.empty()) << promise.heading << "\n" << out;
    for (const auto& shown : promise.shows)
      EXPECT_NE(scene.find(shown), std::string::npos) << shown << "\n" << scene;
  }
  // Nothing a newcomer cannot read: a caret as bare numbers, ticks in a row, the tree's inner tags, a
  // quoted value broken over lines.
  std::istringstream lines(out);
  std::string line, previous;
  // The line before is kept so that two waits in a row can be noticed; it is replaced at the end
  // of each round, after the comparison.
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    int number = 0, numbers = 0;
    while (words >> number) ++numbers;
    // Extraction stops at the first word that is no integer, and eof tells whether the line was
    // used up. "1 1 2 2" counts four and reaches the end, so it fails the check; "1 1 2 2 x" also
    // counts four but stops before the x, so it passes.
    EXPECT_FALSE(numbers == 4 && words.eof()) << line;
    EXPECT_FALSE(line.ends_with(" ms later") && previous.ends_with(" ms later")) << line;
    previous = line;
  }
  EXPECT_EQ(out.find(" tag=\"CodeItem\""), std::string::npos) << out;
  EXPECT_NE(out.find("Label lblInfo = \"basTextTools\\nMember of Library\" (hidden or disabled)\n"),
            std::string::npos)
      << out;

  // The page the shell is asked to open is there, and the code the tour leaves parses as VB6.
  const size_t shell = out.find("\n[shell] open /");
  ASSERT_NE(shell, std::string::npos) << out;
  // 14 is the length of "\n[shell] open ", so the path begins at its slash. It ends before " (Z:",
  // where the second form of the path starts; subtracting shell and 14 turns that position into a
  // length.
  const std::string page = out.substr(shell + 14, out.find(" (Z:", shell) - shell - 14);
  EXPECT_TRUE(page.ends_with("vb2html.htm") && fs::exists(page)) << page;
  // The iterator does not go into subfolders: the modules and classes directly in the sample
  // folder are parsed, and files with other extensions are passed over.
  for (const auto& entry : fs::directory_iterator(copy / "sample")) {
    if (entry.path().extension() == ".bas" || entry.path().extension() == ".cls") {
      EXPECT_TRUE(tests::ParsesAsVb(tests::ReadFile(entry.path().string()))) << entry.path();
    }
  }
  // The closing diff shows the holes the If and For commands left, filled.
  const size_t changed = out.find("what the tour changed in the sample project:");
  EXPECT_LT(changed, out.find("+    If lngSize > 0 Then\n"));
  EXPECT_LT(changed, out.find("+        For lngTries = 1 To 3\n"));
}

}  // namespace

namespace cli {
namespace {

// Calls Demo directly, so the environment it reads is the test process's own. TMPDIR points into
// the fixture's folder, where a copy left behind can be seen.
TEST_F(RunTest, TheDemoRemovesItsCopyUnlessKeptAndSaysWhenItCannotMakeOne) {
  fs::create_directories(dir_ / "tmp");
  setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
  std::ostringstream out, err;
  Demo(false, out, err);
  EXPECT_TRUE(fs::is_empty(dir_ / "tmp")) << out.str();
  // The first run left tmp empty, so whatever is there now was put there by this one, which is
  // asked to keep its copy.
  Demo(true, out, err);
  EXPECT_FALSE(fs::is_empty(dir_ / "tmp"));
  EXPECT_TRUE(out.str().find("the copy stays in " + (dir_ / "tmp").string()) != std::string::npos);

  // This folder is not created anywhere in the test, so making a temporary folder in it has to
  // fail.
  setenv("TMPDIR", (dir_ / "missing").c_str(), 1);
  // Both earlier runs wrote to the same stream; emptying it makes sure that the message found
  // below comes from the failing run.
  err.str("");
  EXPECT_EQ(Demo(false, out, err), kSetupFailed);
  EXPECT_TRUE(err.str().find("cannot make a temporary folder in " + (dir_ / "missing").string() +
                             " (TMPDIR)") != std::string::npos)
      << err.str();
  // The variable belongs to the whole process and would send later tests to a folder that does not
  // exist. The checks above are EXPECTs, so this line is reached even when one of them fails.
  unsetenv("TMPDIR");
}

}  // namespace
}  // namespace cli
