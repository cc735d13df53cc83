#pragma once
// A control array: controls of one name told apart by Index. Elements added in the form's constructor
// are the form file's; Load(index) adds one at run time, a copy of the lowest element (hidden), and
// Unload removes it; run-time elements go when the form unloads. Wire() attaches the form's handlers
// to every element, present and future.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/form.h"
#include "platform/vb/error.h"

namespace ui {

template <class T>
class ControlArray : public ControlArrayBase {
 public:
  ControlArray(Form& form, std::string name) : form_(&form), name_(std::move(name)) {
    form.arrays_.push_back(this);
  }
  ~ControlArray() override {
    if (form_ != nullptr) std::erase(form_->arrays_, this);
  }
  ControlArray(const ControlArray&) = delete;
  ControlArray& operator=(const ControlArray&) = delete;

  // A design-time element (in the form's constructor).
  std::shared_ptr<T> Add(int16_t index, Control* container = nullptr, int16_t page = 0) {
    auto element = std::make_shared<T>(*form_, name_);
    static_cast<Control&>(*element).index_ = index;
    form_->AddControl(element, container, page);
    elements_[index] = element;
    for (auto& wire : wires_) wire(*element);
    return element;
  }

  void Wire(std::function<void(T&)> wire) {
    for (auto& [i, e] : elements_) wire(*e);
    wires_.push_back(std::move(wire));
  }

  T& operator()(int16_t index) const { return Item(index); }
  T& Item(int16_t index) const {
    form_->Touch();
    auto it = elements_.find(index);
    if (it == elements_.end())
      vb::Raise(340, name_, "Control array element '" + std::to_string(index) + "' doesn't exist");
    return *it->second;
  }
  int16_t Count() const { return static_cast<int16_t>(elements_.size()); }
  int16_t LBound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
  int16_t UBound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }

  // Load ctl(index): 360 when the element exists.
  T& Load(int16_t index) {
    form_->Touch();
    if (elements_.count(index) != 0) vb::Raise(360, name_, "Object already loaded");
    if (elements_.empty() || index < 0) vb::Raise(vb::errInvalidCall, name_);
    const Control& model = *elements_.begin()->second;
    auto element = std::make_shared<T>(*form_, name_);
    Control& added = *element;
    added.index_ = index;
    added.Reset();
    model.CopyTo(added);
    added.visible_ = false;
    form_->AddControl(element, model.container_, model.page_);
    elements_[index] = element;
    loaded_.push_back(index);
    for (auto& wire : wires_) wire(*element);
    added.Loaded();
    return *element;
  }
  // Unload ctl(index): only elements loaded at run time (362 for the form file's).
  void Unload(int16_t index) {
    auto it = elements_.find(index);
    if (it == elements_.end()) vb::Raise(340, name_);
    if (std::find(loaded_.begin(), loaded_.end(), index) == loaded_.end())
      vb::Raise(362, name_, "Can't unload controls created at design time");
    Drop(index);
  }

  auto begin() const { return elements_.begin(); }
  auto end() const { return elements_.end(); }

 protected:
  void DropLoaded() override {
    auto loaded = loaded_;
    for (int16_t index : loaded) Drop(index);
  }

 private:
  void Drop(int16_t index) {
    auto element = elements_[index];
    elements_.erase(index);
    std::erase(loaded_, index);
    form_->RemoveControl(*element);
  }

  Form* form_;
  std::string name_;
  std::map<int16_t, std::shared_ptr<T>> elements_;
  std::vector<int16_t> loaded_;
  std::vector<std::function<void(T&)>> wires_;
};

}  // namespace ui
