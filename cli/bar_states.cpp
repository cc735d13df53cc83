/*
 * Records the visible and enabled flags of the controls on a set of command bars, and compares two
 * such records to name the commands that changed in between. The constructor copies the flags,
 * while Changes reads captions from the live controls. Controls are matched by address, which the
 * shared pointers in both records keep from being reused.
 */
#include "cli/bar_states.h"

#include <set>
#include <unordered_map>

#include "platform/ide/command_bars.h"
#include "platform/vb/text.h"

namespace cli {

BarStates::BarStates(const ide::CommandBars& bars) {
  ide::ForEachControl(bars, [&](const std::shared_ptr<ide::CommandBarControl>& control) {
    states_.push_back({control, control->Visible(), control->Enabled()});
  });
}

std::vector<std::string> BarStates::Changes(const BarStates& before) const {
  std::unordered_map<const ide::CommandBarControl*, const State*> was;
  for (const auto& state : before.states_) was[state.control.get()] = &state;
  struct Kind {
    const char* name;
    std::vector<std::string> captions;
    std::set<std::string> said;  // a command is on a menu, a toolbar and a context menu alike
    // The caption as it reads now: only a command that changed is named.
    void Note(const ide::CommandBarControl& control) {
      std::string caption = vb::ToUtf8(vb::Trim(ide::WithoutAccessKeys(control.Caption())));
      if (said.insert(caption).second) captions.push_back(std::move(caption));
    }
  } shown{"shown", {}, {}}, hidden{"hidden", {}, {}}, enabled{"enabled", {}, {}},
      disabled{"disabled", {}, {}};
  for (const auto& now : states_) {
    auto it = was.find(now.control.get());
    // A control with no earlier state is passed over, so a newly added one is not reported;
    // neither is one that has gone, as only the present ones are walked.
    if (it == was.end()) continue;
    // The two flags are compared apart: a control both hidden and disabled since is named in two
    // lines.
    if (now.visible != it->second->visible) (now.visible ? shown : hidden).Note(*now.control);
    if (now.enabled != it->second->enabled) (now.enabled ? enabled : disabled).Note(*now.control);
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
