#include "platform/win/save_files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/process_limits.h"
#include "tests/support/support.h"

namespace win {
namespace {

namespace fs = std::filesystem;
using SaveFiles = tests::Sandbox;

// What stands at a save's file's name that no save makes is not trusted: read, it is passed over at once,
// saying what it is (a FIFO is not waited on, a huge file not read); written, it is replaced by a file of
// the save's own, and what it led to is left as it was; held open, it is never written over once it has
// another name too.
TEST_F(SaveFiles, WhatNoSaveMakesIsPassedOverAndNeverWrittenThrough) {
  const struct Case {
    const char* what;
    std::function<void(SaveFiles&)> plant;  // at p/list
    const char* says;
  } cases[] = {
      {"a FIFO", [](SaveFiles& t) { ASSERT_EQ(mkfifo(t.Linux("p/list").c_str(), 0666), 0); }, "it is a FIFO"},
      {"a hard link to a file elsewhere",
       [](SaveFiles& t) { fs::create_hard_link(t.Linux("elsewhere"), t.Linux("p/list")); }, "it has 2 links"},
      {"a symbolic link to a file elsewhere",
       [](SaveFiles& t) { fs::create_symlink(t.Linux("elsewhere"), t.Linux("p/list")); },
       "it is a symbolic link"},
      {"a gigabyte of zeros",
       [](SaveFiles& t) {
         t.WriteRaw("p/list", "");
         fs::resize_file(t.Linux("p/list"), uintmax_t{1} << 30);
       },
       "it holds 1073741824 bytes, more than a save's file holds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Linux("p"));
    fs::create_directory(Linux("p"));
    WriteRaw("elsewhere", "the person's own");
    c.plant(*this);
    const int folder = open(Linux("p").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::string why;
    bool foreign = false;
    const auto began = std::chrono::steady_clock::now();
    EXPECT_FALSE(ReadSaveFile(folder, "list", &why, &foreign));
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
    EXPECT_EQ(why, c.says);
    EXPECT_TRUE(foreign);
    if (struct stat st{}; lstat(Linux("p/list").c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      const int held = open(Linux("p/list").c_str(), O_RDWR | O_CLOEXEC);
      EXPECT_EQ(RewriteSaveFile(held, "mark\n", true), st.st_nlink == 1);
      close(held);
    }
    EXPECT_EQ(WriteSaveFile(folder, "list", "a save's own\n"), "");
    close(folder);
    EXPECT_EQ(ReadRaw("p/list"), "a save's own\n");
    // What a save leaves names its files and folders: for its writer's eyes alone.
    EXPECT_EQ(fs::status(Linux("p/list")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadRaw("elsewhere"), "the person's own");
  }
}

// What has the name and cannot be replaced is named with why: a folder, which no save removes, and in a
// shared folder that lets each user remove only their own files (the sticky bit), another user's file.
TEST_F(SaveFiles, WhatStandsInTheWayOfASavesFileIsNamed) {
  fs::create_directories(Linux("p/list"));
  fs::create_directories(Linux("shared"));
  WriteRaw("shared/list", "another's");
  ASSERT_EQ(chown(Linux("shared/list").c_str(), 65534, 65534), 0) << "the tests run as root";
  ASSERT_EQ(chmod(Linux("shared").c_str(), 01777), 0);
  const int p = open(Linux("p").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  EXPECT_EQ(WriteSaveFile(p, "list", "a save's own\n"),
            "a folder has its name, and no save removes a folder: remove it");
  close(p);
  const int shared = open(Linux("shared").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  const pid_t child = fork();
  if (child == 0) {
    // Another user than the file's, without root's rights.
    if (setegid(1000) != 0 || seteuid(1000) != 0) _exit(125);
    const std::string why = WriteSaveFile(shared, "list", "a save's own\n");
    _exit(why == UserName(65534) + "'s file has its name, and this folder lets only its owner remove it" ? 0
                                                                                                         : 1);
  }
  close(shared);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadRaw("shared/list"), "another's");
}

// Out of descriptors, a name nothing has is still absent, and one something has is not: a folder with no
// journal holds no stopped save for want of a descriptor.
TEST_F(SaveFiles, ANameIsTakenForAbsentOnlyWhenNothingHasIt) {
  fs::create_directories(Linux("p"));
  WriteRaw("p/there", "a save's own\n");
  const int folder = open(Linux("p").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  const pid_t child = fork();
  if (child == 0) {
    // No descriptor left to open anything with.
    rlimit none{0, 0};
    if (setrlimit(RLIMIT_NOFILE, &none) != 0) _exit(125);
    const SaveFile absent(folder, "absent", O_RDONLY), there(folder, "there", O_RDONLY);
    _exit(absent.Absent() && absent.Why().empty() && !there.Absent() && there.Error() == EMFILE ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  close(folder);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace win
