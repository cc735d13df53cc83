// Tests what the quillo program says, and its exit code, when a person gets a command line or a
// command wrong or a command does less than asked (cli/main.cpp and the files it runs).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/cli/quillo_program.h"
#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;

TEST(Program, SaysWhatWentWrongAndWhatItDidWithTheExitCodeThatFits) {
  tests::TempFolder folder;
  const fs::path dir = folder.Linux();
  fs::copy(fs::path(QUILLO_SOURCE_DIR) / "examples" / "sample", dir / "sample", fs::copy_options::recursive);
  std::ofstream(dir / "addin.txt") << "not a folder\n";
  const std::string vbp = (dir / "sample" / "Sample.vbp").string();
  const std::vector<std::string> explorer = {"run",
                                             "--project",
                                             vbp,
                                             "-e",
                                             "click Quillo \"View Code Explorer...\"",
                                             "-e",
                                             "window \"Code Explorer\""};
  auto with = [](std::vector<std::string> args, const std::vector<std::string>& lines) {
    for (const auto& line : lines) args.insert(args.end(), {"-e", line});
    return args;
  };
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string typed;  // a line typed at the prompt
    int code;
    std::string says;
  } cases[] = {
      {"a project given without --project",
       {"run", "Sample.vbp"},
       "",
       2,
       "quillo: 'Sample.vbp' is no option: open a project with --project Sample.vbp\n"},
      {"a file given as the add-in folder",
       {"run", "--addin", (dir / "addin.txt").string(), "--project", vbp},
       "",
       3,
       "quillo: --addin " + (dir / "addin.txt").string() + " is a file: it takes the add-in's folder\n"},
      {"a folder given as the project",
       {"run", "--project", (dir / "sample").string()},
       "",
       3,
       "quillo: --project: '" + (dir / "sample").string() +
           "' is a folder, not a project file (.vbp or .vbg)\n"},
      {"a right-click on a node the tree has not selected",
       with(explorer, {"rclick tvProject \"Sample..<Modules>\""}), "", 0,
       "  window \"Code Explorer\": right-click tvProject \"Sample..<Modules>\"\nno node selected: no "
       "pop-up\n"},
      {"close in the window chosen", with(explorer, {"close", "print windows"}), "", 0,
       "[tool] \"Code Explorer\" progid=\"Quillo.docCodeExplorer\" key=\"CodeExplorerQuillo\" hidden\n"},
      {"close with no window chosen",
       {"run", "--project", vbp, "-e", "close"},
       "",
       1,
       "quillo: -e 1: close: usage: close PROJECT, or close alone in a dialog or the window chosen with "
       "window\n"},
      {"a mistake typed at the prompt",
       {"shell", "--project", vbp},
       "code nothing",
       1,
       "quillo: code nothing: project Sample has no component 'nothing'\n"},
      {"an unclosed quote typed at the prompt",
       {"shell", "--project", vbp},
       "print \"log",
       0,
       "quillo> unclosed quote\n"},
      {"a label prompt cancelled, then answered with no label",
       with({"run", "--project", vbp},
            {"code modMain", "caret 63 5", "tick", "click \"&Quillo\" \"&GoTo...\"",
             "set lstList \"<New Label>\"", "answer \"<cancel>\"", "press cmdOK", "answer 1abc OK",
             "press cmdOK", "press cmdCancel", "print code modMain CurrentUser"}),
       "", 0,
       "  input box \"Label\" -> <cancel>\n"
       "  dialog \"GoTo\": click cmdOK\n"
       "  input box \"Label\" -> 1abc\n"
       "  message box \"'1abc' cannot be a label: a label is a line number, or a name that begins with a "
       "letter "
       "and is no word VB reserves. Nothing was written.\" -> OK\n"
       "  dialog \"GoTo\": click cmdCancel\n"
       "\n"
       "Public Function CurrentUser() As String\n"
       "    Dim strBuffer As String\n"
       "    Dim lngSize As Long\n"
       "\n"
       "    strBuffer = String$(255, vbNullChar)\n"},
  };
  for (const auto& c : cases) {
    tests::Quillo quillo(dir, c.args, dir);
    if (!c.typed.empty()) quillo.Type(c.typed);
    const tests::Ran ran = quillo.Wait();
    EXPECT_EQ(ran.code, c.code) << c.what << "\n" << ran.output;
    EXPECT_NE(ran.output.find(c.says), std::string::npos) << c.what << "\n" << ran.output;
    EXPECT_EQ(ran.output.find("stdin:"), std::string::npos) << c.what << "\n" << ran.output;
  }
}

}  // namespace
