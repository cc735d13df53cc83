#include "addin/services/late_bound.h"

#include <string>
#include <unordered_map>

#include "platform/ui/dispatch.h"
#include "platform/ui/form.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace LateBound {

namespace {
std::unordered_map<std::string, FormFactory>& Forms() {
  static std::unordered_map<std::string, FormFactory> forms;
  return forms;
}
std::unordered_map<std::string, FormFactory>& FormClasses() {
  static std::unordered_map<std::string, FormFactory> classes;
  return classes;
}
std::unordered_map<std::string, ModuleFactory>& Modules() {
  static std::unordered_map<std::string, ModuleFactory> modules;
  return modules;
}
}  // namespace

void RegisterForm(std::string_view name, FormFactory factory) {
  Forms()[vb::LCase(name)] = std::move(factory);
}

void UnregisterForm(std::string_view name) {
  Forms().erase(vb::LCase(name));
}

std::shared_ptr<ui::Form> FormNamed(std::string_view name) {
  auto it = Forms().find(vb::LCase(name));
  std::shared_ptr<ui::Form> form = it == Forms().end() ? nullptr : it->second();
  if (!form) vb::Raise(vb::errObjectNotSet, std::string(name));
  return form;
}

void RegisterFormClass(std::string_view name, FormFactory factory) {
  FormClasses()[vb::LCase(name)] = std::move(factory);
}

std::shared_ptr<ui::Form> NewForm(std::string_view name) {
  auto it = FormClasses().find(vb::LCase(name));
  std::shared_ptr<ui::Form> form = it == FormClasses().end() ? nullptr : it->second();
  if (!form) vb::Raise(429, std::string(name), "ActiveX component can't create object");
  return form;
}

void RegisterModule(std::string_view name, ModuleFactory factory) {
  Modules()[vb::LCase(name)] = std::move(factory);
}

void UnregisterModule(std::string_view name) {
  Modules().erase(vb::LCase(name));
}

std::shared_ptr<ui::Dispatchable> ModuleNamed(std::string_view name) {
  auto it = Modules().find(vb::LCase(name));
  std::shared_ptr<ui::Dispatchable> module = it == Modules().end() ? nullptr : it->second();
  if (!module) vb::Raise(vb::errObjectNotSet, std::string(name));
  return module;
}

}  // namespace LateBound
