// Tests README.md, with the quillo program.
// The README's first steps, run as written: its command blocks, in order, in one shell.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;

// The indented blocks of the README's section `title`, joined into one script.
std::string Blocks(const std::string& readme, const std::string& title) {
  size_t start = readme.find("\n## " + title + "\n");
  if (start == std::string::npos) return {};
  size_t end = readme.find("\n## ", start + 1);
  std::istringstream section(readme.substr(start, end - start));
  std::string script, line;
  while (std::getline(section, line))
    if (line.starts_with("    ")) script += line.substr(4) + "\n";
  return script;
}

TEST(Readme, TheFirstStepsRunAsWritten) {
  const std::string script =
      Blocks(tests::ReadFile((fs::path(QUILLO_SOURCE_DIR) / "README.md").string()), "First steps");
  ASSERT_NE(script.find("quillo run"), std::string::npos) << script;
  tests::TempFolder home;
  const fs::path dir = home.Linux();
  // A home of its own: the copy of the sample, the add-in folder and the settings land there.
  fs::create_directories(dir / "tmp");
  std::ofstream(dir / "first-steps.sh") << "set -e\n" << script;
  const std::string command =
      "cd '" + std::string(QUILLO_SOURCE_DIR) + "' && env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME='" +
      dir.string() + "' TMPDIR='" + (dir / "tmp").string() + "' PATH='" +
      fs::path(QUILLO_PROGRAM).parent_path().string() + ":" + std::getenv("PATH") + "' sh '" +
      (dir / "first-steps.sh").string() + "' > '" + (dir / "out.txt").string() + "' 2>&1";
  int status = std::system(command.c_str());
  const std::string out = tests::ReadFile((dir / "out.txt").string());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;

  const fs::path copy = dir / "quillo-try";
  const std::string modText = tests::ReadFile((copy / "modText.bas").string());
  EXPECT_NE(modText.find("Function Discounted(Amount As Currency, _\r\n"), std::string::npos) << modText;
  const size_t numbered = modText.find("0     If Len(Text) >= Width Then\r\n");
  ASSERT_NE(numbered, std::string::npos) << modText;
  EXPECT_TRUE(numbered > 0 && std::isdigit(static_cast<unsigned char>(modText[numbered - 1]))) << modText;
  EXPECT_TRUE(fs::exists(copy / "basErrorHandle.bas"));
  EXPECT_NE(out.find("added basErrorHandle to the project Sample"), std::string::npos) << out;
  const size_t shown = out.find("[shell] open ");
  ASSERT_NE(shown, std::string::npos) << out;
  const std::string page = out.substr(shown + 13, out.find(' ', shown + 13) - shown - 13);
  EXPECT_TRUE(fs::exists(page)) << page;
  EXPECT_NE(out.find("  | Option Explicit"), std::string::npos) << out;
}

}  // namespace
