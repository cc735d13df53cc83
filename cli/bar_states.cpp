#include "cli/bar_states.h"

#include <functional>
#include <set>
#include <unordered_map>

#include "platform/ide/command_bars.h"
#include "platform/vb/text.h"

namespace cli {

BarStates::BarStates(const ide::CommandBars& bars) {
  std::function<void(const ide::CommandBarControls&)> add = [&](const ide::CommandBarControls& controls) {
    for (const auto& control : controls) {
      states_.push_back({control, vb::ToUtf8(vb::Trim(ide::WithoutAccessKeys(control->Caption()))),
                         control->Visible(), control->Enabled()});
      if (control->Type() == ide::msoControlPopup) add(*control->Controls());
    }
  };
  for (const auto& bar : bars) add(*bar->Controls());
}

std::vector<std::string> BarStates::Changes(const BarStates& before) const {
  std::unordered_map<const ide::CommandBarControl*, const State*> was;
  for (const auto& state : before.states_) was[state.control.get()] = &state;
  struct Kind {
    const char* name;
    std::vector<std::string> captions;
    std::set<std::string> said;  // a command is on a menu, a toolbar and a context menu alike
    void Note(const std::string& caption) {
      if (said.insert(caption).second) captions.push_back(caption);
    }
  } shown{"shown", {}, {}}, hidden{"hidden", {}, {}}, enabled{"enabled", {}, {}},
      disabled{"disabled", {}, {}};
  for (const auto& now : states_) {
    auto it = was.find(now.control.get());
    if (it == was.end()) continue;
    if (now.visible != it->second->visible) (now.visible ? shown : hidden).Note(now.caption);
    if (now.enabled != it->second->enabled) (now.enabled ? enabled : disabled).Note(now.caption);
  }
  std::vector<std::string> lines;
  for (const Kind* kind : {&shown, &hidden, &enabled, &disabled}) {
    if (kind->captions.empty()) continue;
    std::string line = std::string(kind->name) + ":";
    for (size_t i = 0; i < kind->captions.size(); ++i) line += (i ? ", " : " ") + kind->captions[i];
    lines.push_back(line);
  }
  return lines;
}

}  // namespace cli
