#pragma once
// The fragment tests' fixture: an add-in folder of the test's own with the default settings, so the
// library root is <addin>\quillo\Fragments, and helpers that write fragments and shortcuts into it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "addin/fragments/fragment_store.h"
#include "addin/model/project_model.h"
#include "addin/services/globals.h"
#include "addin/services/modCodeFolders.h"
#include "addin/services/modIniVarsQuillo.h"
#include "platform/com/shell_link.h"
#include "platform/ui/form.h"
#include "platform/win/app.h"
#include "tests/support/support.h"

namespace fragments_test {

class LibraryTest : public tests::Sandbox {
 protected:
  void SetUp() override {
    tests::Sandbox::SetUp();
    ui::ResetUi();
    std::filesystem::create_directories(Linux("addin/quillo/Fragments"));
    win::App::SetLinuxPath(Linux("addin"));
    modIniVarsQuillo::SetDefaultValues();
    tests::UseAddinResources();
  }
  void TearDown() override {
    basGlobal::FragmentsStateReset();
    ui::ResetUi();
    tests::Sandbox::TearDown();
  }

  // The library root as the add-in names it, and a path below it.
  static std::string Lib(const std::string& rel = {}) {
    return rel.empty() ? modCodeFolders::FragmentsFolder() : modCodeFolders::FragmentsFolder() + "\\" + rel;
  }
  // rel below the library root, "/" between folders.
  void Fragment(const std::string& rel, const std::string& text = "x = 1\r\n") const {
    WriteRaw("addin/quillo/Fragments/" + rel, text);
  }
  void Folder(const std::string& rel) const {
    std::filesystem::create_directories(Linux("addin/quillo/Fragments/" + rel));
  }
  // A shell link below the root pointing at target (a Windows path).
  void Link(const std::string& rel, const std::string& target) const {
    com::ShellLink link;
    link.targetPath = target;
    WriteRaw("addin/quillo/Fragments/" + rel, com::WriteShellLink(link));
  }
  std::string LinkTarget(const std::string& rel) const {
    return com::ReadShellLink(ReadRaw("addin/quillo/Fragments/" + rel), rel).targetPath;
  }
};

}  // namespace fragments_test
