#pragma once
// Forms that other subsystems reach by name only, as VB code calls a form it does not reference (the
// settings loader opens the settings dialog this way): each form registers how to get its instance,
// and callers make late-bound calls on what they get.
#include <functional>
#include <memory>
#include <string_view>

namespace ui {
class Form;
}

namespace LateBound {

using FormFactory = std::function<std::shared_ptr<ui::Form>()>;

// A second registration under the same name (compared without case) replaces the first.
void RegisterForm(std::string_view name, FormFactory factory);
void UnregisterForm(std::string_view name);
// The form registered under the name; error 91, as a call on Nothing, when there is none.
std::shared_ptr<ui::Form> FormNamed(std::string_view name);

}  // namespace LateBound
