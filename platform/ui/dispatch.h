#pragma once
// Late binding: a call by member name (init, cboForm_Click, VBProjectAdd ...) on an object whose class
// is not known to the caller. Each form or document class keeps one table of its public members,
// looked up without case; a name not in it raises 438, a call on Nothing 91.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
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

// A Let's value as the type the property holds.
template <class V>
V LetValue(const vb::Variant& value) {
  if constexpr (std::is_same_v<V, bool>)
    return vb::CBool(value);
  else if constexpr (std::is_same_v<V, int16_t>)
    return vb::CInt(value);
  else if constexpr (std::is_same_v<V, int32_t>)
    return vb::CLng(value);
  else if constexpr (std::is_same_v<V, std::string>)
    return vb::CStr(value);
  else
    return value.As<typename V::element_type>();
}
}  // namespace dispatch_detail

// The members of one class, each added in the form of its kind: a Sub without arguments by its
// address, a property by its getter and setter (or its field), anything else as a lambda.
template <class T>
class DispatchTable {
 public:
  using Member = std::function<vb::Variant(T&, Args&)>;

  // A member taking up to maxArgs arguments; one that returns nothing gives Empty, as a Sub does.
  template <std::invocable<T&, Args&> F>
  DispatchTable& Add(std::string_view name, size_t maxArgs, F member) {
    if constexpr (std::is_void_v<std::invoke_result_t<F&, T&, Args&>>)
      return Put(name, maxArgs, [member = std::move(member)](T& object, Args& args) {
        member(object, args);
        return vb::Variant();
      });
    else
      return Put(name, maxArgs, Member(std::move(member)));
  }
  // A Sub without arguments: a method of the object, or a procedure of a module.
  DispatchTable& Add(std::string_view name, void (T::*sub)()) {
    return Add(name, 0, [sub](T& object, Args&) { (object.*sub)(); });
  }
  DispatchTable& Add(std::string_view name, void (*sub)()) {
    return Add(name, 0, [sub](T&, Args&) { sub(); });
  }
  // A property: Get without an argument, Let with one, converted to the type the setter takes.
  template <std::invocable<T&> Get, class Value>
  DispatchTable& Property(std::string_view name, Get get, void (T::*let)(Value)) {
    return Add(name, 1, [get, let](T& object, Args& args) {
      if (args.empty()) return vb::Variant(std::invoke(get, object));
      (object.*let)(dispatch_detail::LetValue<std::remove_cvref_t<Value>>(args[0]));
      return vb::Variant();
    });
  }
  // A public variable, a property read and written as it stands.
  template <class Value>
  DispatchTable& Property(std::string_view name, Value T::*field) {
    return Add(name, 1, [field](T& object, Args& args) {
      if (args.empty()) return vb::Variant(object.*field);
      object.*field = dispatch_detail::LetValue<Value>(args[0]);
      return vb::Variant();
    });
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
  // A member added twice is a mistake of the table's author: the second would silently replace the first.
  DispatchTable& Put(std::string_view name, size_t maxArgs, Member member) {
    if (!members_.try_emplace(vb::LCase(name), Entry{maxArgs, std::move(member)}).second)
      vb::Raise(vb::errDuplicateKey, std::string(name),
                "The member " + std::string(name) + " is added twice");
    return *this;
  }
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
