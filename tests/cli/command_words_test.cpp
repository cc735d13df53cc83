// Tests cli/command_words.cpp with the quillo program: every command of `quillo --help` refuses the
// words left over after the ones it takes, names them and runs nothing, in the shell, in a dialog
// and in a script.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/quillo_program.h"
#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;

struct LeftOver {
  const char* line;
  const char* extra;  // the words named as left over
};

// Each command with one word more than it takes; those that take any number (answer, click) have none.
constexpr LeftOver kOutside[] = {
    {"open Other.vbp junk", "junk"},
    {"close Sample junk", "junk"},
    {"connect 0 junk", "junk"},
    {"disconnect junk", "junk"},
    {"select modMain junk", "junk"},
    {"code modMain extra", "extra"},
    {"caret 1 1 junk", "junk"},
    {"caret 1 1 2 2 junk", "junk"},
    {"tick 100 200", "200"},
    {"answer --all OK junk", "junk"},
    {"mode run junk", "junk"},
    {"window \"Code Explorer\" junk", "junk"},
    {"print code modMain Main junk", "junk"},
    {"print code modMain F junk more", "junk more"},
    {"print designer frmMain junk", "junk"},
    {"print bars junk", "junk"},
    {"print windows junk", "junk"},
    {"print window \"Code Explorer\" junk", "junk"},
    {"print log junk", "junk"},
    {"print dialog junk", "junk"},
    {"print model summary junk", "junk"},
    {"print projects junk", "junk"},
    {"print clipboard junk", "junk"},
    {"print caret junk", "junk"},
    {"print help junk", "junk"},
    {"save Sample junk", "junk"},
    {"saveas copy junk", "junk"},
    {"help junk", "junk"},
    {"host none junk", "junk"},
    {"host orders.db dao junk", "junk"},
    {"set txtName the name", "name"},
    {"press cmdOK junk", "junk"},
    {"dblclick tvProject Sample junk", "junk"},
    {"rclick tvProject Sample junk", "junk"},
    {"drag lstList 1 2 Sample junk", "junk"},
    {"keys abc junk", "junk"},
    {"exit now", "now"},
    {"quit now", "now"},
};

// The same words where a dialog takes them: they are the person's mistake, and the dialog waits.
constexpr LeftOver kInDialog[] = {
    {"set txtDescription the name", "name"},
    {"press cmdOK junk", "junk"},
    {"keys abc junk", "junk"},
    {"dblclick lstArguments a junk", "junk"},
    {"rclick lstArguments a junk", "junk"},
    {"drag lstArguments 1 2 a junk", "junk"},
    {"print dialog junk", "junk"},
    {"tick 100 200", "200"},
};

std::string Refusal(const LeftOver& c) {
  return std::string(c.line) + ": '" + c.extra + "' " +
         (std::string(c.extra).find(' ') == std::string::npos ? "is" : "are") + " left over (usage: ";
}

TEST(CommandWords, EveryCommandRefusesTheWordsLeftOverNamingThemAndRunsNothing) {
  tests::TempFolder folder;
  const fs::path dir = folder.Linux();
  fs::copy(fs::path(QUILLO_SOURCE_DIR) / "examples" / "sample", dir / "sample", fs::copy_options::recursive);
  tests::Quillo shell(dir, {"shell", "--project", (dir / "sample" / "Sample.vbp").string()}, dir);
  shell.Type("code modMain");
  for (const auto& c : kOutside) shell.Type(c.line);
  shell.Type("click \"&Quillo\" \"Add P&rocedure...\"");
  for (const auto& c : kInDialog) shell.Type(c.line);
  shell.Type("print dialog");
  shell.Type("press cmdCancel");
  const tests::Ran ran = shell.Wait();
  for (const auto& c : kOutside)
    EXPECT_NE(ran.output.find("quillo: " + Refusal(c)), std::string::npos) << c.line;
  for (const auto& c : kInDialog)
    EXPECT_NE(ran.output.find("quillo: " + Refusal(c)), std::string::npos) << c.line;
  EXPECT_NE(ran.output.find("a value with blanks goes in double quotes"), std::string::npos);
  // Nothing ran: no tick, no save, no second project, and the dialog kept its empty description.
  EXPECT_EQ(ran.output.find("ms later"), std::string::npos) << ran.output;
  EXPECT_EQ(ran.output.find("saved"), std::string::npos) << ran.output;
  EXPECT_NE(ran.output.find("    TextBox txtDescription\n"), std::string::npos) << ran.output;
  EXPECT_FALSE(fs::exists(dir / "copy"));

  // A script stops at the first such line, exit 1, and writes nothing.
  const tests::Ran script =
      tests::Quillo(dir,
                    {"run", "--project", (dir / "sample" / "Sample.vbp").string(), "--save", "-e",
                     "code modMain", "-e", "caret 1 1 junk", "-e", "keys x"},
                    dir)
          .Wait();
  EXPECT_EQ(script.code, 1) << script.output;
  EXPECT_NE(script.output.find("quillo: -e 2: caret 1 1 junk: 'junk' is left over (usage: caret LINE COL "
                               "[ENDLINE ENDCOL]): a value with blanks goes in double quotes\n"),
            std::string::npos)
      << script.output;
  EXPECT_EQ(tests::ReadFile((dir / "sample" / "modMain.bas").string()),
            tests::ReadFile((fs::path(QUILLO_SOURCE_DIR) / "examples" / "sample" / "modMain.bas").string()));
}

}  // namespace
