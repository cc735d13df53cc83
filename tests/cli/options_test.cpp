/*
 * Checks how a command line is parsed: a help flag after a command is honoured, except where it is
 * the text given to -e, and a misspelt flag throws.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

#include "platform/vb/error.h"

namespace cli {
namespace {

TEST(Options, HelpAfterACommandAsksForTheUsageAndAMistakeIsRefused) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"run", "--help"}, {"shell", "--project", "a.vbp", "-h"}, {"demo", "--help"}})
    EXPECT_TRUE(ParseOptions(args).help) << args[0];
  EXPECT_FALSE(ParseOptions({"run", "-e", "--help"}).help);  // the text of a command
  EXPECT_THROW(ParseOptions({"run", "--hlep"}), vb::Error);
  EXPECT_NE(Usage().find("--project FILE"), std::string::npos);
}

}  // namespace
}  // namespace cli
