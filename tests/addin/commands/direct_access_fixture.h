#pragma once
// The Shortcuts and Search window itself in the add-in connected to the sample project, the builders
// and the statement dispatcher being the recording stand-ins; the window's ticks.
#include <memory>
#include <string>
#include <vector>

#include "addin/services/tool_windows.h"
#include "addin/toolwindows/docDirectAccess.h"
#include "platform/ide/window.h"
#include "tests/addin/commands/commands_fixture.h"

namespace commands_test {

class DirectAccessTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    docDirectAccess::Register();
  }
  // Connected, the model built by the watcher's first tick, the window shown and its list filled.
  void Open() {
    ConnectAddIn();
    Tick();
    window = DirectAccessWindow;
    doc = std::dynamic_pointer_cast<docDirectAccess>(DirectAccessDoc);
    ASSERT_NE(doc, nullptr);
    window->SetVisible(true);
    Ticks(1);
  }
  static void Ticks(int32_t count) {
    for (int32_t i = 0; i < count; ++i) ui::EventLoop::Advance(100);
  }
  // The code window of the component with the caret on the line, active.
  void CaretIn(const std::string& component, int32_t line) {
    auto pane = Component(component)->CodeModule()->CodePane();
    pane->Show();
    pane->SetSelection(line, 1, line, 1);
    pane->Window()->SetFocus();
  }

  std::shared_ptr<ide::Window> window;
  std::shared_ptr<docDirectAccess> doc;
};

}  // namespace commands_test
