// Tests platform/ide/project_io.cpp's saves, with platform/win/wholefile.cpp's PendingFile under them.
#include "platform/ide/project_io.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/ide/ide.h"
#include "platform/ide/project_paths.h"
#include "platform/ide/stopped_saves.h"
#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "tests/support/file_sums.h"
#include "tests/support/support.h"

namespace ide {
namespace {

namespace fs = std::filesystem;

class ProjectIo : public tests::Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    CopyFixtures("ide/roundtrip");
    project_ = VBE::Create()->VBProjects()->AddFromFile(Root("Round.vbp"));
  }
  std::shared_ptr<VBComponent> Component(const char* name) { return project_->VBComponents()->Item(name); }
  // Every file's bytes and inode: a file written anew shows, though it holds the same bytes.
  std::map<std::string, std::string> Files() const {
    auto files = tests::FileSums(Linux(), true);
    files.erase("config"), files.erase("temp");
    return files;
  }

  std::shared_ptr<VBProject> project_;
};

TEST_F(ProjectIo, ASaveWritesOnlyTheFilesWhoseBytesChange) {
  fs::create_hard_link(Linux("Round.vbp"), Linux("Round.vbp.kept"));
  // Read as it is now: a new link is a change of the file.
  project_ = VBE::Create()->VBProjects()->AddFromFile(Root("Round.vbp"));
  auto before = Files();
  Component("modMain")->CodeModule()->InsertLines(1, "' changed");
  Component("modUnix")->SetIsDirty(true);  // marked, not changed
  project_->Save();
  auto after = Files();
  EXPECT_NE(after["modMain.bas"], before["modMain.bas"]);
  after.erase("modMain.bas"), before.erase("modMain.bas");
  EXPECT_EQ(after, before);  // the .vbp and its hard link among them
  EXPECT_FALSE(project_->IsDirty());
}

// A file new to this program is written as a file of its own where it is named: a symbolic link
// found there, planted after any check, is replaced and its target left alone.
TEST_F(ProjectIo, ACopyReplacesALinkAtItsNameAndNeverWritesThroughIt) {
  WriteRaw("victim.txt", "the user's own file");
  fs::create_directory(Linux("copy"));
  for (const char* name : {"Round.vbp", "modMain.bas", "frmMain.frx"})
    fs::create_symlink(Linux("victim.txt"), Linux(std::string("copy/") + name));
  for (const auto& c : *project_->VBComponents())
    if (c->Type() != vbext_ct_Document) c->SaveAs(Root("copy\\" + FileNameOf(c->FileNames(1))));
  project_->SaveAs(Root("copy\\Round.vbp"));
  EXPECT_EQ(ReadRaw("victim.txt"), "the user's own file");
  for (const char* name : {"Round.vbp", "modMain.bas", "frmMain.frx"}) {
    EXPECT_FALSE(fs::is_symlink(Linux(std::string("copy/") + name))) << name;
    EXPECT_EQ(ReadRaw(std::string("copy/") + name), ReadRaw(name)) << name;
  }
}

// Every file is written beside its place before any is renamed into it: a failure while writing
// replaces nothing; one while renaming says what was replaced and what was not. Either way the project
// stays as it was in memory, and the next save writes it all, the new class's line among it.
TEST_F(ProjectIo, ASaveThatFailsPartWayReplacesNothingOrSaysWhatItReplaced) {
  struct Case {
    const char* what;
    std::function<void()> fail;
    std::vector<std::string> replaced;  // what the failed save replaced after all
    std::string says;
  } cases[] = {
      {"the disk full at the second file",
       [] { vb::InjectFault("win.WriteFile", vb::errDiskFull, "modUnix.bas", 1); },
       {},
       "modUnix.bas: Disk full"},
      {"a rename refused at the second file",
       [] { vb::InjectFault("win.RenameFile", vb::errPathFileAccess, "modUnix.bas", 1); },
       {"modMain.bas"},
       "modUnix.bas: Path/File access error; replaced already: " + Root("modMain.bas") +
           "; not replaced: " + Root("modUnix.bas") + ", " + Root("Class1.cls") + ", " + Root("Round.vbp")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CopyFixtures("ide/roundtrip");
    fs::remove(Linux("Class1.cls"));
    project_ = VBE::Create()->VBProjects()->AddFromFile(Root("Round.vbp"));
    Component("modMain")->CodeModule()->InsertLines(1, "' changed");
    Component("modUnix")->CodeModule()->InsertLines(1, "' changed");
    project_->VBComponents()->Add(vbext_ct_ClassModule);
    auto before = Files();
    c.fail();
    auto [saved, error] = vb::TryCall([&] { project_->Save(); });
    vb::ClearFaults();
    EXPECT_FALSE(saved);
    EXPECT_NE(error.Description().find(c.says), std::string::npos) << error.Description();
    auto after = Files();
    for (const auto& name : c.replaced) after.erase(name), before.erase(name);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(project_->IsDirty());
    EXPECT_EQ(Component("Class1")->FileNames(1), "");

    project_->Save();
    EXPECT_NE(ReadRaw("modUnix.bas").find("' changed"), std::string::npos);
    EXPECT_NE(ReadRaw("Round.vbp").find("\r\nClass=Class1; Class1.cls\r\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(Linux("Class1.cls")));
  }
}

// A file changed in place since it was read is not replaced, though its size and its modification
// time were put back as they were.
TEST_F(ProjectIo, AFileEditedInPlaceWithItsTimeSetBackIsNotReplaced) {
  struct stat read {};
  ASSERT_EQ(stat(Linux("modMain.bas").c_str(), &read), 0);
  // Past the clock's step: the change gets a time of its own.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::string theirs = ReadRaw("modMain.bas");
  theirs.back() = theirs.back() == 'x' ? 'y' : 'x';
  {
    std::fstream file(Linux("modMain.bas"), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(theirs.size() - 1));
    file.put(theirs.back());
  }
  const timespec times[2] = {read.st_atim, read.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, Linux("modMain.bas").c_str(), times, 0), 0);
  Component("modMain")->CodeModule()->InsertLines(1, "' mine");
  auto [saved, error] = vb::TryCall([&] { project_->Save(); });
  EXPECT_FALSE(saved);
  EXPECT_NE(error.Description().find("modMain.bas: the file changed on disk since it was read here"),
            std::string::npos)
      << error.Description();
  EXPECT_EQ(ReadRaw("modMain.bas"), theirs);
}

// What a killed save left of the project's own files goes at the next save, though the file needed no
// writing; a temporary file of another name is another program's, and stays.
TEST_F(ProjectIo, ASaveRemovesWhatAKilledSaveLeftOfItsOwnFilesOnly) {
  // Left by programs long gone: no process has that number, and the files are old.
  for (const char* left :
       {".~modMain.bas.999999999.0.tmp", ".~MODUNIX.BAS.999999999.0.tmp", ".~Notes.txt.999999999.0.tmp"}) {
    WriteRaw(left,
             std::string(left).starts_with(".~Notes") ? "half of another program's file" : "half a module");
    fs::last_write_time(Linux(left), fs::file_time_type::clock::now() - std::chrono::hours(1));
  }
  Component("modMain")->CodeModule()->InsertLines(1, "' changed");
  project_->Save();
  EXPECT_FALSE(fs::exists(Linux(".~modMain.bas.999999999.0.tmp")));
  EXPECT_FALSE(fs::exists(Linux(".~MODUNIX.BAS.999999999.0.tmp")));
  EXPECT_EQ(ReadRaw(".~Notes.txt.999999999.0.tmp"), "half of another program's file");
}

// A saver stopped during its renames may have its folder taken over by another saver, which finishes those
// renames from its journal: when it goes on, its save is on disk, and it says so rather than failing on
// renames it can no longer make.
TEST_F(ProjectIo, ASaveWhoseRenamesAnotherSaverFinishedSaysSo) {
  std::vector<std::string> told;
  OnSaveNotice([&](const std::string& text) { told.push_back(text); });
  Component("modMain")->CodeModule()->InsertLines(1, "' changed");
  Component("modUnix")->CodeModule()->InsertLines(1, "' changed");
  vb::DelayCalls("win.RenameFile", 1000, "modUnix.bas");
  std::thread taker([&] {
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
      if (ReadRaw("modMain.bas").find("' changed") == std::string::npos) continue;
      for (const auto& entry : fs::directory_iterator(Linux()))
        if (entry.path().filename().string().starts_with(".~modUnix.bas.")) {
          fs::rename(entry.path(), Linux("modUnix.bas"));
          return;
        }
    }
  });
  auto [saved, error] = vb::TryCall([&] { project_->Save(); });
  taker.join();
  OnSaveNotice(nullptr);
  EXPECT_TRUE(saved) << error.Description();
  EXPECT_NE(ReadRaw("modUnix.bas").find("' changed"), std::string::npos);
  EXPECT_EQ(told,
            std::vector<std::string>{"this save was stopped while another program took its folder over, "
                                     "which finished its renames: " +
                                     Root("modUnix.bas")});
  EXPECT_FALSE(project_->IsDirty());
}

// A file's bytes kept as read (a module's lines are views of them) are let go with what keeps them, the
// project that read them: the record of the files read here keeps their versions, not their bytes.
TEST_F(ProjectIo, TheBytesOfAFileReadAreLetGoWithWhatKeepsThem) {
  project_.reset();  // its files' bytes are packed with those read next
  std::weak_ptr<const void> kept;
  {
    const win::KeptText text = ReadKeptProjectFile(Root("modMain.bas"));
    kept = text.keeper;
    EXPECT_FALSE(kept.expired());
  }
  EXPECT_TRUE(kept.expired());
}

// A large save writes its files on several threads: each file gets its own bytes, and one that
// cannot be written (here past a limit on a file's size) replaces none, named with the reason, and
// leaves no temporary file behind.
TEST_F(ProjectIo, ManyFilesWrittenAtOnceAreWholeOrNoneIsReplaced) {
  fs::create_directory(Linux("many"));
  const size_t kFiles = 24, kBytes = 128 << 10;  // 3 MB: several writers
  auto name = [](size_t i) { return "m" + std::to_string(i) + ".bas"; };
  for (size_t i = 0; i < kFiles; ++i) WriteRaw("many/" + name(i), "old");
  auto save = [&](size_t bigOne) {
    SaveScope writes;
    for (size_t i = 0; i < kFiles; ++i)
      WriteProjectFile(Root("many\\" + name(i)),
                       std::string(i == bigOne ? 2 * kBytes : kBytes, static_cast<char>('a' + i)));
    writes.Commit();
  };
  struct rlimit was {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
  struct rlimit limit = was;
  limit.rlim_cur = kBytes + 1;
  auto* const signalWas = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  auto [saved, error] = vb::TryCall([&] { save(kFiles - 3); });
  setrlimit(RLIMIT_FSIZE, &was);
  signal(SIGXFSZ, signalWas);
  EXPECT_FALSE(saved);
  EXPECT_NE(error.Description().find(Root("many\\" + name(kFiles - 3)) + ": File too large"),
            std::string::npos)
      << error.Description();
  EXPECT_EQ(std::distance(fs::directory_iterator(Linux("many")), {}), static_cast<long>(kFiles));
  for (size_t i = 0; i < kFiles; ++i) EXPECT_EQ(ReadRaw("many/" + name(i)), "old") << i;

  save(kFiles);
  EXPECT_EQ(std::distance(fs::directory_iterator(Linux("many")), {}), static_cast<long>(kFiles));
  for (size_t i = 0; i < kFiles; ++i)
    EXPECT_TRUE(ReadRaw("many/" + name(i)) == std::string(kBytes, static_cast<char>('a' + i))) << i;
}

}  // namespace
}  // namespace ide
