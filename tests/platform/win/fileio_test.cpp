#include "platform/win/fileio.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/vb/error.h"
#include "platform/win/files.h"
#include "platform/win/temporaries.h"
#include "platform/win/wholefile.h"
#include "tests/support/support.h"

namespace win {
namespace {

using FileIo = tests::Sandbox;

TEST_F(FileIo, LineInputEndsLinesAtCrOrCrLfOnly) {
  WriteRaw("in.txt", "a\r\nb\rc\nd\r\n\r\ne");
  Open(Root("IN.TXT"), OpenMode::Input, 3);
  std::vector<std::string> lines;
  while (!Eof(3)) lines.push_back(LineInput(3));
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c\nd", "", "e"}));
  EXPECT_EQ(tests::ErrorOf([] { LineInput(3); }), vb::errInputPastEnd);
  EXPECT_EQ(tests::ErrorOf([] { Print(3, "x"); }), vb::errBadFileMode);
  Close(3);
  EXPECT_EQ(tests::ErrorOf([] { Close(3); }), vb::errBadFileNameOrNumber);
  EXPECT_EQ(tests::ErrorOf([&] { Open(Root("none.txt"), OpenMode::Input, 1); }), vb::errFileNotFound);
  EXPECT_EQ(tests::ErrorOf([&] { Open(Root("none\\x.txt"), OpenMode::Output, 1); }), vb::errPathNotFound);
}

TEST_F(FileIo, PrintAppendAndBinaryWriteAtClose) {
  int16_t n = FreeFile();
  EXPECT_EQ(n, 1);
  Open(Root("out.txt"), OpenMode::Output, n);
  EXPECT_EQ(FreeFile(), 2);
  EXPECT_TRUE(PathFileExistsA(Root("out.txt")));  // exists from the Open on
  Print(n, "one");
  Print(n, "two", false);
  EXPECT_EQ(tests::ErrorOf([&] { Open(Root("OUT.txt"), OpenMode::Input, 2); }), vb::errFileAlreadyOpen);
  Close(n);
  EXPECT_EQ(ReadRaw("out.txt"), "one\r\ntwo");

  Open(Root("out.txt"), OpenMode::Append, 1);
  Print(1, "!");
  Close(1);
  EXPECT_EQ(ReadRaw("out.txt"), "one\r\ntwo!\r\n");

  Open(Root("out.txt"), OpenMode::Binary, 1);
  EXPECT_EQ(LOF(1), 11);
  std::string three(3, '\0');
  Get(1, 6, three);
  EXPECT_EQ(three, "two");
  Put(1, 1, "ONE");
  Put(1, 14, "#");  // past the end: the gap is NULs
  std::string tail(3, 'x');
  Get(1, 13, tail);
  EXPECT_EQ(tail, std::string("\0#\0", 3));
  EXPECT_TRUE(Eof(1));
  Close(1);
  EXPECT_EQ(ReadRaw("out.txt"), std::string("ONE\r\ntwo!\r\n\0\0#", 14));

  Open(Root("out.txt"), OpenMode::Output, 1);  // emptied even with nothing printed
  Close(1);
  EXPECT_EQ(ReadRaw("out.txt"), "");
}

TEST_F(FileIo, AWriteThatFailsHalfWayLeavesTheOldFile) {
  WriteRaw("keep/target.txt", "old contents\r\n");
  Open(Root("keep\\target.txt"), OpenMode::Output, 1);
  Print(1, std::string(1000, 'n'));
  vb::InjectFault("win.WriteFile", vb::errDiskFull, "target.txt", 1);
  EXPECT_EQ(tests::ErrorOf([] { Close(1); }), vb::errDiskFull);
  EXPECT_EQ(ReadRaw("keep/target.txt"), "old contents\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Linux("keep")), {}), 1);  // no temporary left
  EXPECT_EQ(FreeFile(), 1);

  vb::InjectFault("win.WriteFile", vb::errDeviceIO, "target.txt", 1);
  EXPECT_EQ(tests::ErrorOf([&] { WriteWholeFile(Root("keep\\target.txt"), "new"); }), vb::errDeviceIO);
  EXPECT_EQ(ReadRaw("keep/target.txt"), "old contents\r\n");
  WriteWholeFile(Root("keep\\TARGET.TXT"), "new");
  EXPECT_EQ(ReadWholeFile(Root("keep\\target.txt")), "new");

  SetAttr(Root("keep\\target.txt"), vbReadOnly);
  EXPECT_EQ(tests::ErrorOf([&] { WriteWholeFile(Root("keep\\target.txt"), "x"); }), vb::errPathFileAccess);
  EXPECT_EQ(tests::ErrorOf([&] { Open(Root("keep\\target.txt"), OpenMode::Append, 1); }),
            vb::errPathFileAccess);
}

// A save removes what a killed save left of the file it writes, and nothing else: not what was left of
// another file, nor a live writer's file, nor a file of another kind. A file no save's list names has
// only its process's number, which on another machine sharing the folder may still run: it goes only
// once it is old. One a list of this machine's names goes as soon as that list's writer is gone; one
// another machine's list names stays, however old.
TEST_F(FileIo, ASaveRemovesWhatAKilledSaveLeftOfTheFileItWrites) {
  auto goneProcess = [] {
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    return std::to_string(gone);
  };
  const std::string gone = goneProcess(), listedGone = goneProcess(), elsewhere = goneProcess();
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  using namespace std::string_literals;
  const std::string oldUnlisted = ".~CLASS1.CLS." + gone + ".0.tmp",
                    youngUnlisted = ".~CLASS1.CLS." + gone + ".1.tmp",
                    youngListed = ".~Class1.cls." + listedGone + ".0.tmp",
                    listedElsewhere = ".~Class1.cls." + elsewhere + ".0.tmp",
                    otherRecord = ".~save.another-machine.temporaries";
  const std::vector<std::string> kept = {
      ".~Form1.frm.1.0.tmp",               // a writer that still runs
      ".~notes.tmp",                       // not a save's temporary
      ".~Module1.bas." + gone + ".0.tmp",  // another file's
      youngUnlisted,                       // perhaps another machine's, still writing
      listedElsewhere,                     // another machine's, by its list
      otherRecord,                         // that list
      TemporariesListName(),               // this machine's list: it goes under the folder's lock
      "Module1.bas",
  };
  WriteRaw("p/" + oldUnlisted, "half");
  WriteRaw("p/" + youngListed, "half");
  for (const auto& name : kept) WriteRaw("p/" + name, "x");
  WriteRaw("p/" + TemporariesListName(), std::string(host) + " " + listedGone + "\n" + youngListed + "\0"s);
  WriteRaw("p/" + otherRecord, "another-machine " + elsewhere + "\n" + listedElsewhere + "\0"s);
  const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(11);
  for (const auto& old : {oldUnlisted, listedElsewhere})
    std::filesystem::last_write_time(Linux("p/" + old), longAgo);
  WriteWholeFile(Root("p\\Class1.cls"), "new");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(Linux("p")))
    left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected = kept;
  expected.push_back("Class1.cls");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
}

}  // namespace
}  // namespace win
