#pragma once
// Which commands of the IDE's menus and toolbars a person can see and click, taken before a tick and
// looked at again after it: what the add-in's watcher showed, hid, enabled or disabled meanwhile.
#include <memory>
#include <string>
#include <vector>

namespace ide {
class CommandBars;
class CommandBarControl;
}  // namespace ide

namespace cli {

class BarStates {
 public:
  explicit BarStates(const ide::CommandBars& bars);
  // One line per kind of change since `before` ("enabled: If, Select"), each command by its caption as
  // it reads now; none when nothing changed. Asked right after this one is taken.
  std::vector<std::string> Changes(const BarStates& before) const;

 private:
  struct State {
    std::shared_ptr<const ide::CommandBarControl> control;
    bool visible = false, enabled = false;
  };
  std::vector<State> states_;
};

}  // namespace cli
