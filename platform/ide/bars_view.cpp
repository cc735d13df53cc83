#include "platform/ide/bars_view.h"

#include <algorithm>
#include <functional>

#include "platform/ui/nearest.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace ide {

namespace {

const char* TypeName(MsoControlType type) {
  switch (type) {
    case msoControlButton: return "button";
    case msoControlEdit: return "edit";
    case msoControlDropdown: return "dropdown";
    case msoControlComboBox: return "combo";
    case msoControlPopup: return "popup";
    default: return "control";
  }
}

std::string Quoted(const std::string& text) {
  return std::string("\"") + text + "\"";
}

void DescribeControls(const CommandBarControls& controls, int depth, std::string& out) {
  for (const auto& c : controls) {
    std::string line(static_cast<size_t>(depth) * 2, ' ');
    line += "[";
    line += TypeName(c->Type());
    line += "] ";
    line += Quoted(c->Caption());
    if (c->BuiltIn()) line += std::string(" id=") + std::to_string(c->Id());
    if (!c->Tag().empty()) line += std::string(" tag=") + Quoted(c->Tag());
    if (!c->TooltipText().empty()) line += std::string(" tooltip=") + Quoted(c->TooltipText());
    if (c->BeginGroup()) line += " group";
    if (c->Type() == msoControlButton && !c->Face().Empty()) line += " face";
    if (c->Type() == msoControlDropdown || c->Type() == msoControlComboBox) {
      line += " list=[";
      for (int32_t i = 1; i <= c->ListCount(); ++i)
        line += std::string(i > 1 ? "," : "") + Quoted(c->List(i));
      line += std::string("] text=") + Quoted(c->Text());
      line += " width=" + std::to_string(c->Width()) + " dropdownwidth=" + std::to_string(c->DropDownWidth());
    }
    line += c->Visible() ? " visible" : " hidden";
    line += c->Enabled() ? " enabled" : " disabled";
    out += line + "\n";
    if (c->Type() == msoControlPopup) DescribeControls(*c->Controls(), depth + 1, out);
  }
}

// A caption as a person reads it: no access keys, the one-character ellipsis as three dots, no case.
std::string AsRead(std::string_view caption) {
  std::string out;
  for (char c : caption) {
    if (c == '&') continue;
    if (c == '\x85')
      out += "...";
    else
      out += vb::LCaseChar(c);
  }
  return out;
}

// What a person types for a caption: "..." stands for the "…" the caption may hold.
bool TypedCaption(std::string_view caption, std::string_view typed) {
  return AsRead(caption) == AsRead(typed);
}

// The controls under `controls` that follow path[step...], or false.
bool Descend(const CommandBarControls& controls, const std::vector<std::string>& path, size_t step,
             ControlPath& found) {
  for (const auto& c : controls) {
    if (!TypedCaption(c->Caption(), path[step])) continue;
    found.controls.push_back(c);
    if (step + 1 == path.size()) return true;
    if (c->Type() == msoControlPopup && Descend(*c->Controls(), path, step + 1, found)) return true;
    if ((c->Type() == msoControlDropdown || c->Type() == msoControlComboBox) && step + 2 == path.size()) {
      found.choice = path[step + 1];
      found.hasChoice = true;
      return true;
    }
    found.controls.pop_back();
  }
  return false;
}

// A menu's bar hangs from its popup control: the path starts at the bar that holds the menu.
void FromRoot(ControlPath& found) {
  while (auto owner = found.bar->Owner()) {
    auto parent = owner->Parent();
    if (!parent) break;
    found.controls.insert(found.controls.begin(), owner);
    found.bar = parent;
  }
}

std::string Joined(const std::vector<std::string>& path) {
  std::string joined;
  for (const auto& step : path) joined += std::string(joined.empty() ? "" : " > ") + Quoted(step);
  return joined;
}

[[noreturn]] void Refuse(const std::string& what) {
  vb::Raise(vb::errInvalidCall, "CommandBars", what);
}

}  // namespace

std::string Describe(const CommandBar& bar) {
  std::string out;
  switch (bar.Type()) {
    case msoBarTypeMenuBar: out = "[menubar] "; break;
    case msoBarTypePopup: out = "[popup bar] "; break;
    default: out = "[toolbar] "; break;
  }
  out += Quoted(bar.Name()) + std::string(" position=") + std::to_string(bar.Position());
  if (bar.Type() == msoBarTypeNormal)
    out += std::string(" row=") + std::to_string(bar.RowIndex()) + std::string(" left=") +
           std::to_string(bar.Left()) + std::string(" top=") + std::to_string(bar.Top());
  out += bar.Visible() ? " visible" : " hidden";
  out += bar.Enabled() ? " enabled" : " disabled";
  if (bar.Temporary()) out += " temporary";
  out += "\n";
  DescribeControls(*bar.Controls(), 1, out);
  return out;
}

std::string Describe(const CommandBars& bars, bool ideBars) {
  std::string out;
  for (const auto& b : bars)
    if (ideBars || !b->BuiltIn()) out += Describe(*b);
  return out;
}

std::vector<ControlPath> FindControlPaths(const CommandBars& bars, const std::vector<std::string>& path) {
  std::vector<ControlPath> named, anywhere;
  for (const auto& b : bars) {
    ControlPath found;
    found.bar = b;
    if (path.size() > 1 && TypedCaption(b->Name(), path[0]) && Descend(*b->Controls(), path, 1, found)) {
      FromRoot(found);
      found.barNamed = true;
      found.barSpelled = vb::TextEquals(b->Name(), path[0]);
      named.push_back(found);
    }
    found = ControlPath{b, {}, {}, false};
    if (!path.empty() && Descend(*b->Controls(), path, 0, found)) anywhere.push_back(found);
  }
  // A menu's control is found both through its bar and from the menu bar: once.
  for (auto& found : anywhere)
    if (std::none_of(named.begin(), named.end(),
                     [&](const ControlPath& n) { return n.controls.back() == found.controls.back(); }))
      named.push_back(std::move(found));
  return named;
}

namespace {

// The captions offered where the path stops matching (at the deepest step any bar follows it to),
// the nearest to what was typed there first.
std::vector<std::string> NearestCaptions(const CommandBars& bars, const std::vector<std::string>& path) {
  constexpr size_t kShown = 5;
  size_t deepest = 0;
  std::vector<std::string> offered;
  auto offer = [&](size_t step, const std::string& caption) {
    if (step < deepest) return;
    if (step > deepest) offered.clear();
    deepest = step;
    if (std::find(offered.begin(), offered.end(), caption) == offered.end()) offered.push_back(caption);
  };
  std::function<void(const CommandBarControls&, size_t)> follow = [&](const CommandBarControls& controls,
                                                                      size_t step) {
    for (const auto& c : controls) {
      if (!c->Visible()) continue;
      offer(step, c->Caption());
      if (c->Type() == msoControlPopup && TypedCaption(c->Caption(), path[step]) && step + 1 < path.size())
        follow(*c->Controls(), step + 1);
    }
  };
  for (const auto& b : bars) {
    if (b->Type() != msoBarTypePopup && b->Visible()) offer(0, b->Name());
    follow(*b->Controls(), 0);
    if (path.size() > 1 && TypedCaption(b->Name(), path[0])) follow(*b->Controls(), 1);
  }
  return ui::Nearest(std::move(offered), path[deepest], kShown,
                     [](const std::string& caption) { return AsRead(caption); });
}

[[noreturn]] void NotFound(const CommandBars& bars, const std::vector<std::string>& path) {
  std::string what = std::string("No command-bar control at ") + Joined(path);
  std::string nearest;
  if (!path.empty())
    for (const auto& caption : NearestCaptions(bars, path))
      nearest += (nearest.empty() ? "" : ", ") + Quoted(caption);
  if (!nearest.empty()) what += " (the nearest captions there: " + nearest + ")";
  Refuse(what);
}

}  // namespace

ControlPath FindControlPath(const CommandBars& bars, const std::vector<std::string>& path) {
  auto found = FindControlPaths(bars, path);
  if (found.empty()) NotFound(bars, path);
  return found.front();
}

namespace {

// Why a person cannot click the control at the end of the path; "" when they can.
std::string Unreachable(const CommandBars& bars, const ControlPath& found) {
  bool popup = found.bar->Type() == msoBarTypePopup;
  if (popup ? bars.ShownPopup() != found.bar : !found.bar->Visible())
    return std::string("The command bar ") + Quoted(found.bar->Name()) + " is not shown";
  if (!found.bar->Enabled())
    return std::string("The command bar ") + Quoted(found.bar->Name()) + " is disabled";
  for (const auto& c : found.controls) {
    if (!c->Visible()) return std::string("The control ") + Quoted(c->Caption()) + " is hidden";
    if (!c->Enabled()) return std::string("The control ") + Quoted(c->Caption()) + " is disabled";
  }
  if (found.controls.back()->Type() == msoControlPopup)
    return std::string("The control ") + Quoted(found.controls.back()->Caption()) + " is a menu";
  return {};
}

// The position of the drop-down's entry the path chooses, 0 when the list has none of that text.
int32_t EntryOf(const ControlPath& found) {
  const auto& target = found.controls.back();
  for (int32_t i = 1; i <= target->ListCount(); ++i)
    if (vb::TextEquals(target->List(i), found.choice)) return i;
  return 0;
}

}  // namespace

ControlPath Clickable(const CommandBars& bars, const std::vector<std::string>& path) {
  const std::string joined = Joined(path);
  std::vector<ControlPath> candidates = FindControlPaths(bars, path);
  if (candidates.empty()) NotFound(bars, path);
  std::vector<const ControlPath*> clickable;
  std::string reasons;
  for (const auto& candidate : candidates) {
    std::string why = Unreachable(bars, candidate);
    if (why.empty())
      clickable.push_back(&candidate);
    else
      reasons += (reasons.empty() ? "" : "; ") + Quoted(candidate.bar->Name()) + ": " + why;
  }
  // A bar the person named as it is spelled wins over a caption that happens to match it. "Hel&p" names
  // a menu as much as the bar "Help": it wins only over controls of its own bar, and where the two
  // lead to controls of different bars the person must say which.
  auto any = [&](bool ControlPath::*flag) {
    return std::any_of(clickable.begin(), clickable.end(), [&](const ControlPath* c) { return c->*flag; });
  };
  bool oneBar = std::all_of(clickable.begin(), clickable.end(),
                            [&](const ControlPath* c) { return c->bar == clickable.front()->bar; });
  if (any(&ControlPath::barSpelled))
    std::erase_if(clickable, [](const ControlPath* c) { return !c->barSpelled; });
  else if (oneBar && any(&ControlPath::barNamed))
    std::erase_if(clickable, [](const ControlPath* c) { return !c->barNamed; });
  if (clickable.empty())
    Refuse(candidates.size() == 1
               ? Unreachable(bars, candidates.front())
               : std::string("No control at ") + joined + " can be clicked (" + reasons + ")");
  if (clickable.size() > 1) {
    std::string holders, example = Quoted(clickable.back()->bar->Name());
    for (const ControlPath* c : clickable) holders += (holders.empty() ? "" : ", ") + Quoted(c->bar->Name());
    for (const auto& step : path) example += " " + Quoted(step);
    Refuse(std::string("Several bars hold ") + joined + " (" + holders +
           "): name the bar first, as in click " + example);
  }
  const ControlPath& found = *clickable.front();
  if (found.hasChoice && found.controls.back()->Type() != msoControlComboBox && EntryOf(found) == 0)
    Refuse(std::string("The list of ") + Quoted(found.controls.back()->Caption()) +
           std::string(" has no entry ") + Quoted(found.choice));
  return found;
}

void Click(CommandBars& bars, const ControlPath& found) {
  auto target = found.controls.back();
  if (found.hasChoice) {
    if (int32_t entry = EntryOf(found))
      target->SetListIndex(entry);
    else
      target->SetText(found.choice);
  }
  // A context menu closes as the item is picked.
  if (found.bar->Type() == msoBarTypePopup) bars.SetShownPopup(nullptr);
  target->Execute();
}

void Click(CommandBars& bars, const std::vector<std::string>& path) {
  Click(bars, Clickable(bars, path));
}

}  // namespace ide
