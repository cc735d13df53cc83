#include "platform/ide/bars_view.h"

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

ControlPath FindControlPath(const CommandBars& bars, const std::vector<std::string>& path) {
  if (path.empty()) Refuse("No control named");
  ControlPath found;
  // A bar named by the first step, then the controls of every bar.
  if (path.size() > 1)
    for (const auto& b : bars)
      if (CaptionEquals(b->Name(), path[0]) && Descend(*b->Controls(), path, 1, found)) {
        found.bar = b;
        FromRoot(found);
        return found;
      }
  for (const auto& b : bars)
    if (Descend(*b->Controls(), path, 0, found)) {
      found.bar = b;
      return found;
    }
  std::string joined;
  for (const auto& step : path) joined += std::string(joined.empty() ? "" : " > ") + Quoted(step);
  Refuse(std::string("No command-bar control at ") + joined);
}

void Click(CommandBars& bars, const std::vector<std::string>& path) {
  ControlPath found = FindControlPath(bars, path);
  bool popup = found.bar->Type() == msoBarTypePopup;
  if (popup ? bars.ShownPopup() != found.bar : !found.bar->Visible())
    Refuse(std::string("The command bar ") + Quoted(found.bar->Name()) + " is not shown");
  if (!found.bar->Enabled())
    Refuse(std::string("The command bar ") + Quoted(found.bar->Name()) + " is disabled");
  for (const auto& c : found.controls) {
    if (!c->Visible()) Refuse(std::string("The control ") + Quoted(c->Caption()) + " is hidden");
    if (!c->Enabled()) Refuse(std::string("The control ") + Quoted(c->Caption()) + " is disabled");
  }
  auto target = found.controls.back();
  if (target->Type() == msoControlPopup)
    Refuse(std::string("The control ") + Quoted(target->Caption()) + " is a menu");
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
  if (popup) bars.SetShownPopup(nullptr);  // the context menu closes as the item is picked
  target->Execute();
}

}  // namespace ide
