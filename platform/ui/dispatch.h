#pragma once
// Late binding: a call by member name (init, cboForm_Click, VBProjectAdd ...) on an object whose class
// is not known to the caller. Each form or document class keeps one table of its public members,
// looked up without case; a name not in it raises 438, a call on Nothing 91.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/vb/variant.h"

namespace ui {

using Args = std::vector<vb::Variant>;

// An argument by position; a missing optional one is Empty.
inline const vb::Variant& Arg(const Args& args, size_t index) {
  static const vb::Variant empty;
  return index < args.size() ? args[index] : empty;
}

// An optional text argument: "" when it is missing or Empty.
inline std::string TextArg(const Args& args, size_t index) {
  const vb::Variant& value = Arg(args, index);
  return vb::IsEmpty(value) ? std::string() : vb::CStr(value);
}

// What late-bound callers see of an object.
class Dispatchable {
 public:
  virtual ~Dispatchable() = default;
  // The member called by name with its arguments (by reference: a member may write back to them).
  virtual vb::Variant CallByName(std::string_view member, Args& args) = 0;
};

namespace dispatch_detail {
// Set while HasMember asks: a table then finds the member but does not run it.
inline bool& Probing() {
  static thread_local bool probing = false;
  return probing;
}
}  // namespace dispatch_detail

template <class T>
class DispatchTable {
 public:
  using Member = std::function<vb::Variant(T&, Args&)>;

  // A member taking up to maxArgs arguments.
  DispatchTable& Add(std::string_view name, size_t maxArgs, Member member) {
    members_[vb::LCase(name)] = Entry{maxArgs, std::move(member)};
    return *this;
  }
  bool Has(std::string_view name) const { return members_.count(vb::LCase(name)) != 0; }

  vb::Variant Call(T& object, std::string_view name, Args& args) const {
    auto it = members_.find(vb::LCase(name));
    if (it == members_.end()) vb::Raise(vb::errNoSuchMember, std::string(name));
    if (dispatch_detail::Probing()) return {};
    if (args.size() > it->second.maxArgs)
      vb::Raise(450, std::string(name), "Wrong number of arguments or invalid property assignment");
    return it->second.member(object, args);
  }

 private:
  struct Entry {
    size_t maxArgs = 0;
    Member member;
  };
  std::unordered_map<std::string, Entry> members_;
};

// object.member args, late-bound: Nothing raises 91.
inline vb::Variant CallByName(Dispatchable* object, std::string_view member, Args args = {}) {
  if (object == nullptr) vb::Raise(vb::errObjectNotSet, std::string(member));
  return object->CallByName(member, args);
}
// Whether the object has the member, asked as a late-bound caller asks for a member's id before it
// calls: the member is looked up as a call would look it up, but does not run. False for Nothing.
inline bool HasMember(Dispatchable* object, std::string_view member) {
  if (object == nullptr) return false;
  struct Probe {
    Probe() { dispatch_detail::Probing() = true; }
    ~Probe() { dispatch_detail::Probing() = false; }
  } probe;
  Args none;
  return vb::TryCall([&] { object->CallByName(member, none); }).first;
}

template <class T>
vb::Variant CallByName(const std::shared_ptr<T>& object, std::string_view member, Args args = {}) {
  return CallByName(static_cast<Dispatchable*>(object.get()), member, std::move(args));
}

}  // namespace ui
