// Reading a project's files ahead on several threads changes nothing a person sees: the same
// components with the same code, the same questions in the same order, the same error.
#include "platform/ide/component_prefetch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ide/ide.h"
#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "tests/support/support.h"
#include "tests/support/watching_user.h"

namespace ide {
namespace {

// What opening the project showed: each question asked, each component with its code, or the error.
std::string Opened(const tests::TempFolder& dir, int32_t answer) {
  auto user = std::make_shared<tests::WatchingUser>();
  for (int i = 0; i < 10; ++i) user->Answer(answer);
  ui::SetUser(user);
  auto vbe = VBE::Create();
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

TEST(ComponentPrefetch, ReadingAheadGivesWhatReadingInTurnGives) {
  tests::TempFolder dir;
  std::string vbp = "Type=Exe\r\n";
  for (int i = 1; i <= 40; ++i) {
    const std::string name = "mod" + std::to_string(i);
    vbp += "Module=" + name + "; " + name + ".bas\r\n";
    if (i == 7) continue;  // missing
    std::string text =
        "Attribute VB_Name = \"" + name + "\"\r\nSub P" + std::to_string(i) + "()\r\nEnd Sub\r\n";
    if (i == 15) text = "Option Explicit\r\n";                // no name
    if (i == 31) text = "Attribute VB_Name = \"mod30\"\r\n";  // a second mod30
    dir.WriteRaw(name + ".bas", text);
  }
  dir.WriteRaw("Many.vbp", vbp);
  // Read in turn: an armed fault, however unrelated, keeps every read on the IDE's thread.
  auto inTurn = [&](int32_t answer) {
    vb::InjectFault("test.NoSuchCall", 5);
    std::string seen = Opened(dir, answer);
    vb::ClearFaults();
    return seen;
  };
  for (int32_t answer : {ui::vbYes, ui::vbNo}) {
    SCOPED_TRACE(answer);
    const std::string ahead = Opened(dir, answer);
    EXPECT_EQ(ahead, inTurn(answer));
    EXPECT_EQ(ahead.find("mod40: ") != std::string::npos, answer == ui::vbYes) << ahead;
  }
}

}  // namespace
}  // namespace ide
