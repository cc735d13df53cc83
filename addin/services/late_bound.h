#pragma once
// Forms that other subsystems reach by name only, as VB code calls a form it does not reference (the
// settings loader opens the settings dialog this way): each form registers how to get its instance,
// and callers make late-bound calls on what they get.
#include <functional>
#include <memory>
#include <string_view>

namespace ui {
class Form;
class Dispatchable;
}  // namespace ui

namespace LateBound {

using FormFactory = std::function<std::shared_ptr<ui::Form>()>;

// A second registration under the same name (compared without case) replaces the first.
void RegisterForm(std::string_view name, FormFactory factory);
void UnregisterForm(std::string_view name);
// The form registered under the name; error 91, as a call on Nothing, when there is none.
std::shared_ptr<ui::Form> FormNamed(std::string_view name);

// A new instance of a form class, as New frmVar makes one, for a caller that wants its own instead of
// the shared one; classes register how to make one. Error 429, as CreateObject, when none is registered.
void RegisterFormClass(std::string_view name, FormFactory factory);
std::shared_ptr<ui::Form> NewForm(std::string_view name);

// Standard modules of subsystems that other subsystems call by name (the statement dispatcher, line
// numbering, the accelerator check) are reached the same way, as objects with a dispatch table.
using ModuleFactory = std::function<std::shared_ptr<ui::Dispatchable>()>;
void RegisterModule(std::string_view name, ModuleFactory factory);
void UnregisterModule(std::string_view name);
// Error 91 when none is registered.
std::shared_ptr<ui::Dispatchable> ModuleNamed(std::string_view name);

}  // namespace LateBound
