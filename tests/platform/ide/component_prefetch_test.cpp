// Reading a project's files ahead on several threads changes nothing a person sees: the same
// components with the same code, the same questions in the same order, the same error.
#include "platform/ide/component_prefetch.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <string>
#include <vector>

#include "platform/ide/ide.h"
#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "tests/support/support.h"
#include "tests/support/watching_user.h"

namespace ide {
namespace {

// What opening the project showed: each question asked, each component with its code and the
// procedure of its last line, or the error.
std::string Opened(const tests::TempFolder& dir, int32_t answer, bool indexAhead = true) {
  auto user = std::make_shared<tests::WatchingUser>();
  for (int i = 0; i < 10; ++i) user->Answer(answer);
  ui::SetUser(user);
  auto vbe = VBE::Create();
  vbe->Options().indexCodeAhead = indexAhead;
  std::string seen;
  try {
    auto project = vbe->VBProjects()->AddFromFile(dir.Root("Many.vbp"));
    for (const auto& c : *project->VBComponents()) {
      auto code = c->CodeModule();
      vbext_ProcKind kind = vbext_pk_Get;
      seen += c->Name() + ": " + code->Lines(1, code->CountOfLines()) + " / " +
              code->ProcOfLine(code->CountOfLines(), kind) + "\n";
    }
  } catch (const vb::Error& e) {
    seen += "error " + std::to_string(e.Number()) + ": " + e.Description() + "\n";
  }
  std::string asked;
  for (const auto& box : user->boxes) asked += box.prompt + "\n";
  ui::SetUser(nullptr);
  return asked + seen;
}

// Forty modules, together large enough to be read ahead: mod7 missing, mod15 without a name, mod31 a
// second mod30.
void WriteProject(const tests::TempFolder& dir) {
  const std::string filler(ComponentPrefetch::kBytesPerReader / 32, '\'');
  std::string vbp = "Type=Exe\r\n";
  for (int i = 1; i <= 40; ++i) {
    const std::string name = "mod" + std::to_string(i);
    vbp += "Module=" + name + "; " + name + ".bas\r\n";
    if (i == 7) continue;
    std::string text = "Attribute VB_Name = \"" + name + "\"\r\n" + filler + "\r\nSub P" + std::to_string(i) +
                       "()\r\nEnd Sub\r\n";
    if (i == 15) text = "Option Explicit\r\n" + filler + "\r\n";
    if (i == 31) text = "Attribute VB_Name = \"mod30\"\r\n";
    dir.WriteRaw(name + ".bas", text);
  }
  dir.WriteRaw("Many.vbp", vbp);
}

// Read in turn: an armed fault, however unrelated, keeps every read on the IDE's thread.
std::string OpenedInTurn(const tests::TempFolder& dir, int32_t answer) {
  vb::InjectFault("test.NoSuchCall", 5);
  std::string seen = Opened(dir, answer);
  vb::ClearFaults();
  return seen;
}

// How each member of the project came to the opener: "ahead" when it was read before and a reader took
// it apart (or failed to), "in turn" when it was left to the opener.
std::vector<std::string> HowTaken(const tests::TempFolder& dir) {
  std::vector<ComponentPrefetch::File> files;
  for (int i = 1; i <= 40; ++i)
    files.push_back({dir.Root("mod" + std::to_string(i) + ".bas"), vbext_ct_StdModule});
  ComponentPrefetch ahead(files, true);
  std::vector<std::string> how;
  for (const auto& file : files) {
    bool read = true;
    vb::TryCall([&] { read = ahead.Take(file.path).has_value(); });
    how.push_back(read ? "ahead" : "in turn");
  }
  return how;
}

TEST(ComponentPrefetch, ReadingAheadGivesWhatReadingInTurnGives) {
  tests::TempFolder dir;
  WriteProject(dir);
  EXPECT_EQ(HowTaken(dir), std::vector<std::string>(40, "ahead"));
  for (int32_t answer : {ui::vbYes, ui::vbNo}) {
    SCOPED_TRACE(answer);
    const std::string ahead = Opened(dir, answer);
    EXPECT_EQ(ahead, OpenedInTurn(dir, answer));
    EXPECT_EQ(ahead, Opened(dir, answer, false)) << "indexed when first asked";
    EXPECT_EQ(ahead.find("mod40: ") != std::string::npos, answer == ui::vbYes) << ahead;
  }
}

// The system refuses every new thread (a stack larger than the address space): the opener reads each
// file itself, and the project opens as it would without readers.
TEST(ComponentPrefetch, NoReaderStartedLeavesEveryFileToTheOpener) {
  tests::TempFolder dir;
  WriteProject(dir);
  pthread_attr_t threads;
  ASSERT_EQ(pthread_getattr_default_np(&threads), 0);
  size_t stack = 0;
  pthread_attr_getstacksize(&threads, &stack);
  pthread_attr_setstacksize(&threads, size_t{1} << 48);
  ASSERT_EQ(pthread_setattr_default_np(&threads), 0);
  const std::vector<std::string> how = HowTaken(dir);
  const std::string opened = Opened(dir, ui::vbYes);
  pthread_attr_setstacksize(&threads, stack);
  pthread_setattr_default_np(&threads);
  pthread_attr_destroy(&threads);
  EXPECT_EQ(how, std::vector<std::string>(40, "in turn"));
  EXPECT_EQ(opened, OpenedInTurn(dir, ui::vbYes));
}

}  // namespace
}  // namespace ide
