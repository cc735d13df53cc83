/*
 * Opens web addresses and files through a handler the test installs, so nothing is started on the
 * desktop. The handler's result comes back to the caller, and the requests stay listed for the
 * test to read.
 */
#include "platform/win/shell.h"

#include "platform/win/oserror.h"
#include "tests/support/support.h"

namespace win {
namespace {

using Shell = tests::Sandbox;

TEST_F(Shell, RequestsAreRecordedAndHandedToTheHost) {
  WriteRaw("page.htm", "<html/>");
  std::vector<std::string> opened;
  shell::SetHandler([&](const ShellRequest& r) {
    opened.push_back(r.file);
    return shell::kOpened;
  });
  EXPECT_EQ(ShellExecuteA(0, std::nullopt, "http://example.org/download.htm", std::nullopt, std::nullopt, 1),
            shell::kOpened);
  EXPECT_EQ(ShellExecuteA(0, "open", Root("PAGE.HTM"), "-x", Root(), 1), shell::kOpened);
  EXPECT_EQ(ShellExecuteA(0, "open", Root("none.htm"), std::nullopt, std::nullopt, 1), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(opened, (std::vector<std::string>{"http://example.org/download.htm", Root("PAGE.HTM")}));
  // Three requests are listed but only two reached the handler: none.htm is recorded, then
  // answered with its error without being handed on. PAGE.HTM was found though the file is
  // page.htm, and is passed on as it was asked for.
  ASSERT_EQ(shell::Requests().size(), 3u);
  const ShellRequest& r = shell::Requests()[1];
  EXPECT_EQ(r.operation, "open");
  EXPECT_EQ(r.parameters, "-x");
  EXPECT_EQ(r.directory, Root());
  EXPECT_EQ(r.showCmd, 1);

  // The real opener refuses what it must not hand on, before starting anything.
  EXPECT_EQ(shell::OpenWithDesktop({"print", Root("page.htm"), "", "", 1}), shell::SE_ERR_NOASSOC);
  EXPECT_EQ(shell::OpenWithDesktop({"", "javascript:alert(1)", "", "", 1}), shell::SE_ERR_NOASSOC);
}

}  // namespace
}  // namespace win
