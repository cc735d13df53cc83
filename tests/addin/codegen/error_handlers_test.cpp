// The names of the error-handler templates.
#include <gtest/gtest.h>

#include "addin/codegen/error_handlers.h"
#include "addin/services/modIniVarsQuillo.h"
#include "platform/win/app.h"
#include "tests/support/support.h"

namespace {

// Runs basGlobal::ErrorHandlersList over a sandboxed template folder, where Names() turns a null
// list into the single entry "<nothing>" so that a failed listing and an empty folder give
// different results.
class ErrorHandlersListTest : public tests::Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    win::App::SetLinuxPath(Linux());
    modIniVarsQuillo::SetDefaultValues();
  }
  std::vector<std::string> Names() {
    auto names = basGlobal::ErrorHandlersList();
    if (!names) return {"<nothing>"};
    return std::vector<std::string>(names->begin(), names->end());
  }
};

TEST_F(ErrorHandlersListTest, BasFilesWithoutTheirExtension) {
  EXPECT_EQ(Names(), std::vector<std::string>{});  // no folder yet
  for (const char* file : {"On Error GoTo HandleError.bas", "Resume Next.BAS", "notes.txt"})
    WriteRaw(std::string("quillo/Fragments/ErrorHandlers/") + file, "x");
  EXPECT_EQ(Names(), (std::vector<std::string>{"On Error GoTo HandleError", "Resume Next"}));
}

TEST_F(ErrorHandlersListTest, FailureIsReportedAndGivesNothing) {
  tests::ErrorLog log;
  // The fault makes the folder listing itself fail. The error does not reach the caller: it is
  // logged as number 70 with the procedure's name, and the list comes back null.
  vb::InjectFault("win.Dir", vb::errPermissionDenied);
  EXPECT_EQ(Names(), std::vector<std::string>{"<nothing>"});
  EXPECT_EQ(log.entries, std::vector<std::string>{"70 basGlobal.ErrorHandlersList"});
}

}  // namespace
