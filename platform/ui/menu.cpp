#include "platform/ui/menu.h"

#include "platform/ui/action.h"
#include "platform/ui/form.h"
#include "platform/vb/error.h"

namespace ui {

bool Menu::Checked() const {
  Touch();
  return checked_;
}
void Menu::SetChecked(bool value) {
  Touch();
  checked_ = value;
}

std::vector<Menu*> Menu::Items() const {
  std::vector<Menu*> items;
  if (form_ == nullptr) return items;
  for (const auto& c : form_->Controls())
    if (auto* menu = dynamic_cast<Menu*>(c.get()); menu != nullptr && menu->container_ == this)
      items.push_back(menu);
  return items;
}

void Menu::UserClick() {
  if (!enabled_ || !visible_ || Separator())
    Refuse(vb::errInvalidCall, "The menu entry " + name_ + " is disabled, hidden or a separator");
  if (Live()) Click.Raise();
}

void Menu::Reset() {
  CaptionedControl::Reset();
  checked_ = false;
}

}  // namespace ui
