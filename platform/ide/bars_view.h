#pragma once
// The command bars as the host shows them to a person, and the person's click on a control.
#include <memory>
#include <string>
#include <vector>

#include "platform/ide/command_bars.h"

namespace ide {

// One line per bar and per control, indented two blanks per depth:
//   [toolbar] "Quillo" position=1 row=0 left=0 top=0 visible enabled temporary
//     [popup] "&Quillo" tag="&Quillo" group visible enabled
// Without ideBars only the bars add-ins added are shown.
std::string Describe(const CommandBars& bars, bool ideBars = false);
std::string Describe(const CommandBar& bar);

// The controls at the end of a path of captions (compared as the IDE compares them), each once: those
// of a bar the first step names (a menu's reached from the bar that holds the menu), then those the
// path reaches from the controls of any bar. For a drop-down or combo box one more step names the
// entry to choose.
struct ControlPath {
  std::shared_ptr<CommandBar> bar;
  std::vector<std::shared_ptr<CommandBarControl>> controls;  // from the bar down to the target
  std::string choice;
  bool hasChoice = false;
  bool barNamed = false;    // the first step named the bar
  bool barSpelled = false;  // ... as the bar's name is spelled, not only as a caption reads
};
std::vector<ControlPath> FindControlPaths(const CommandBars& bars, const std::vector<std::string>& path);
// The first of them; 5 names the path when there is none.
ControlPath FindControlPath(const CommandBars& bars, const std::vector<std::string>& path);

// The control a person clicks at the path: every bar and control on the way must be visible and
// enabled (a context menu only while it pops up). A caption is typed as it reads: access keys and case
// do not matter, and "..." stands for a one-character ellipsis. Of several controls at the path the
// one a person can click is taken, one through a bar the path names first (by its name as spelled,
// "Help" and not "Hel&p") before others; 5 says why none can, names the bars when more than one can, or lists
// the nearest captions when the path leads nowhere. A drop-down's entry must be in its list.
ControlPath Clickable(const CommandBars& bars, const std::vector<std::string>& path);
// The person clicks it; a drop-down first takes the entry.
void Click(CommandBars& bars, const ControlPath& found);
void Click(CommandBars& bars, const std::vector<std::string>& path);

}  // namespace ide
