#include "platform/ide/bars_view.h"

#include <algorithm>

#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace ide {

namespace {

const char* TypeName(MsoControlType type) {
  switch (type) {
    case msoControlButton:
      return "button";
    case msoControlEdit:
      return "edit";
    case msoControlDropdown:
      return "dropdown";
    case msoControlComboBox:
      return "combo";
    case msoControlPopup:
      return "popup";
    default:
      return "control";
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

// The controls under `controls` that follow path[step...], or false.
bool Descend(const CommandBarControls& controls, const std::vector<std::string>& path, size_t step,
             ControlPath& found) {
  for (const auto& c : controls) {
    if (!CaptionEquals(c->Caption(), path[step])) continue;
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
    case msoBarTypeMenuBar:
      out = "[menubar] ";
      break;
    case msoBarTypePopup:
      out = "[popup bar] ";
      break;
    default:
      out = "[toolbar] ";
      break;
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
    if (path.size() > 1 && CaptionEquals(b->Name(), path[0]) && Descend(*b->Controls(), path, 1, found)) {
      FromRoot(found);
      found.barNamed = true;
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

ControlPath FindControlPath(const CommandBars& bars, const std::vector<std::string>& path) {
  auto found = FindControlPaths(bars, path);
  if (found.empty()) Refuse(std::string("No command-bar control at ") + Joined(path));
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

}  // namespace

void Click(CommandBars& bars, const std::vector<std::string>& path) {
  const std::string joined = Joined(path);
  std::vector<ControlPath> candidates = FindControlPaths(bars, path);
  if (candidates.empty()) Refuse(std::string("No command-bar control at ") + joined);
  std::vector<const ControlPath*> clickable;
  std::string reasons;
  for (const auto& candidate : candidates) {
    std::string why = Unreachable(bars, candidate);
    if (why.empty())
      clickable.push_back(&candidate);
    else
      reasons += (reasons.empty() ? "" : "; ") + Quoted(candidate.bar->Name()) + ": " + why;
  }
  // A bar the person named wins over a caption that happens to match it.
  if (std::any_of(clickable.begin(), clickable.end(), [](const ControlPath* c) { return c->barNamed; }))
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
  auto target = found.controls.back();
  if (found.hasChoice) {
    int32_t match = 0;
    for (int32_t i = 1; i <= target->ListCount() && match == 0; ++i)
      if (vb::TextEquals(target->List(i), found.choice)) match = i;
    if (match != 0)
      target->SetListIndex(match);
    else if (target->Type() == msoControlComboBox)
      target->SetText(found.choice);
    else
      Refuse(std::string("The list of ") + Quoted(target->Caption()) + std::string(" has no entry ") +
             Quoted(found.choice));
  }
  // A context menu closes as the item is picked.
  if (found.bar->Type() == msoBarTypePopup) bars.SetShownPopup(nullptr);
  target->Execute();
}

}  // namespace ide
