// Tests addin/services/modCodeFolders.cpp.
#include "addin/services/modCodeFolders.h"

#include <filesystem>
#include <string>

#include "addin/services/modIniVarsQuillo.h"
#include "platform/vb/faults.h"
#include "platform/win/app.h"
#include "platform/win/paths.h"
#include "tests/support/support.h"

namespace {

using namespace modCodeFolders;

// The add-in lies in C:\A, drive C: being a folder of the sandbox.
class CodeFolders : public tests::Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    std::filesystem::create_directories(Linux("c/A"));
    win::Mount("C:", Linux("c"));
    win::App::SetPath("C:\\A");
    modIniVarsQuillo::SetDefaultValues();
  }
  void TearDown() override {
    SettingValues = {};
    Sandbox::TearDown();
  }
  static void Set(int32_t item, const std::string& text) {
    SettingValues[static_cast<size_t>(item)] = vb::Variant(text);
  }
};

TEST_F(CodeFolders, DefaultLayoutBelowTheAddinFolder) {
  EXPECT_EQ(AppFolder(), "C:\\A");
  EXPECT_EQ(BaseFolder(), "C:\\A\\quillo\\");
  EXPECT_EQ(LibraryFolder(), "C:\\A\\quillo\\Library\\");
  EXPECT_EQ(FragmentsFolder(), "C:\\A\\quillo\\Fragments");
  EXPECT_EQ(ClassesFolder(), "C:\\A\\quillo\\Classes");
  EXPECT_EQ(TemplatesFolder(), "C:\\A\\quillo\\Templates");
  // The error-handler templates of the fragment library, not the base folder's ErrorHandlers.
  EXPECT_EQ(ErrorHandlersFolder(), "C:\\A\\quillo\\Fragments\\ErrorHandlers");
  EXPECT_EQ(ErrorHandleFilePath(), "C:\\A\\quillo\\ErrorHandlers\\basErrorHandle.bas");
  EXPECT_EQ(CollectionClassTemplatePath(), "C:\\A\\quillo\\Templates\\CollectionClass\\CollectionClass.cls");
  EXPECT_EQ(ProcedureHeaderFilePath(), "C:\\A\\quillo\\Fragments\\Headers And Comments\\ProcedureHeader.bas");
  EXPECT_EQ(ModuleHeaderFilePath(), "C:\\A\\quillo\\Fragments\\Headers And Comments\\ModuleHeader.bas");
  EXPECT_EQ(PrefixStandardsFilePath(), "C:\\A\\qlotp.ini");
}

TEST_F(CodeFolders, PathSettingsAbsoluteRelativeAndTagged) {
  struct Case {
    int32_t item;
    std::string setting;
    std::string (*getter)();
    std::string expected;
  } cases[] = {
      {57, "D:\\Data\\", BaseFolder, "D:\\Data\\"},  // "?:\": taken as it stands
      {57, "D:\\Data\\", FragmentsFolder, "D:\\Data\\Fragments"},
      {57, "\\\\srv\\share", BaseFolder, "\\\\srv\\share"},  // UNC
      {57, "data", BaseFolder, "C:\\A\\data"},               // relative to the add-in's folder
      {57, "<code>x", BaseFolder, "C:\\A\\<code>x"},         // the base folder expands no tag
      {56, "<code>Library\\", LibraryFolder, "C:\\A\\quillo\\Library\\"},
      {56, "<CODE>Library\\", LibraryFolder, "C:\\A\\<CODE>Library\\"},  // tags are compared exactly
      {56, "<library>\\x", LibraryFolder, "C:\\A\\<library>\\x"},        // its own tag stays: no recursion
      {56, "C:\\A\\Lib", LibraryFolder, "C:\\A\\Lib"},
      {53, "<fragments>\\Headers And Comments\\ProcedureHeader.bas", ProcedureHeaderFilePath,
       "C:\\A\\quillo\\Fragments\\Headers And Comments\\ProcedureHeader.bas"},
      {51, "<errorhandlers>\\My.bas", ErrorHandleFilePath, "C:\\A\\quillo\\Fragments\\ErrorHandlers\\My.bas"},
      {52, "<templates>\\<templates>\\x.cls", CollectionClassTemplatePath,
       "C:\\A\\quillo\\Templates\\<templates>\\x.cls"},  // only the first occurrence of a tag
      {54, "<classes>\\m.bas", ModuleHeaderFilePath, "C:\\A\\quillo\\Classes\\m.bas"},
      {55, "<root>\\p.ini", PrefixStandardsFilePath, "C:\\A\\p.ini"},
      {55, "sub\\p.ini", PrefixStandardsFilePath, "C:\\A\\sub\\p.ini"},
  };
  for (const auto& c : cases) {
    modIniVarsQuillo::SetDefaultValues();
    Set(c.item, c.setting);
    EXPECT_EQ(c.getter(), c.expected) << "setting " << c.item << " = " << c.setting;
  }
}

TEST_F(CodeFolders, MakeAbsolutePathAndTags) {
  struct Case {
    std::string path, base, expected;
  } cases[] = {
      {"\\qlotp.ini", "", "C:\\A\\qlotp.ini"},
      {"x.bas", "", "C:\\A\\x.bas"},
      {"\\\\srv\\x.ini", "", "\\\\srv\\x.ini"},
      {"D:\\x.ini", "", "D:\\x.ini"},
      {"<root>\\x.bas", "", "C:\\A\\x.bas"},           // holds the add-in's folder: returned as it is
      {"c:\\a\\sub\\x.bas", "", "c:\\a\\sub\\x.bas"},  // found without case
      {"<library>\\Util.bas", "", "C:\\A\\quillo\\Library\\Util.bas"},
      {"<fragments>", "", "C:\\A\\quillo\\Fragments\\"},
      {"<code><code>", "", "C:\\A\\quillo\\<code>"},
      {"Loops\\For.txt", "C:\\Frag", "C:\\Frag\\Loops\\For.txt"},
      {"\\Loops\\For.txt", "C:\\Frag\\", "C:\\Frag\\Loops\\For.txt"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MakeAbsolutePath(c.path, c.base), c.expected) << c.path << " on " << c.base;

  // A UNC base folder keeps its leading backslashes when a tag starts the path.
  Set(57, "\\\\srv\\share\\");
  EXPECT_EQ(ExpandFolderTags("<code>\\x.bas"), "\\\\srv\\share\\x.bas");
  EXPECT_EQ(ExpandFolderTags("<fragments>\\x.txt"), "\\\\srv\\share\\Fragments\\x.txt");

  EXPECT_EQ(FolderTags().size(), 7u);
  EXPECT_EQ(FolderOfTag(7), "");
  EXPECT_EQ(FolderOfTag(-1), "");
}

TEST_F(CodeFolders, JoinsAndSplits) {
  EXPECT_EQ(BuildPath({"C:\\A", "\\quillo\\"}), "C:\\A\\quillo\\");
  EXPECT_EQ(BuildPath({"C:\\A\\", "x"}), "C:\\A\\x");
  EXPECT_EQ(BuildPath({"", "x"}), "x");
  EXPECT_EQ(BuildPath({"C:\\A"}), "C:\\A\\");
  EXPECT_EQ(BuildPath({""}), "");
  EXPECT_EQ(BuildPath({"\\\\srv", "\\\\\\a", "b"}), "\\\\srv\\a\\b");
  EXPECT_EQ(AddBackslash(""), "");
  EXPECT_EQ(AddBackslash("a\\"), "a\\");
  EXPECT_EQ(PathOfFile("C:\\A\\x.bas"), "C:\\A\\");
  EXPECT_EQ(PathOfFile("x.bas"), "");
  EXPECT_EQ(FileNameOfPath("C:\\A\\x.bas"), "x.bas");
  EXPECT_EQ(FileNameOfPath("x.bas"), "x.bas");

  EXPECT_EQ(MakeRelativeToAppFolder("C:\\A\\quillo\\Library"), "\\quillo\\Library");
  EXPECT_EQ(MakeRelativeToAppFolder("c:\\a\\qlotp.ini"), "\\qlotp.ini");
  EXPECT_EQ(MakeRelativeToAppFolder("D:\\Other"), "D:\\Other");
  // A sibling whose name only starts like the add-in's folder does not lie in it.
  EXPECT_EQ(MakeRelativeToAppFolder("C:\\AB\\x.bas"), "C:\\AB\\x.bas");
}

TEST_F(CodeFolders, EnsureLibraryFoldersCreatesParentsFirstAndStopsAtAFailure) {
  EXPECT_TRUE(EnsureLibraryFolders());
  for (const char* folder : {"c/A/quillo/Library", "c/A/quillo/Fragments/ErrorHandlers", "c/A/quillo/Classes",
                             "c/A/quillo/Templates"}) {
    EXPECT_TRUE(std::filesystem::is_directory(Linux(folder))) << folder;
  }
  EXPECT_TRUE(EnsureLibraryFolders());  // all there: nothing to do

  // A base folder whose parent does not exist: nothing below it is created.
  Set(57, "C:\\Missing\\Base\\");
  EXPECT_FALSE(EnsureLibraryFolders());
  EXPECT_FALSE(std::filesystem::exists(Linux("c/Missing")));

  // A creation that fails stops the run: the folders after it wait for the next one.
  modIniVarsQuillo::SetDefaultValues();
  Set(57, "\\fresh\\");
  vb::InjectFault("win.MkDir", 75, "Fragments");
  EXPECT_FALSE(EnsureLibraryFolders());
  EXPECT_TRUE(std::filesystem::is_directory(Linux("c/A/fresh")));
  EXPECT_FALSE(std::filesystem::exists(Linux("c/A/fresh/Classes")));
}

}  // namespace
