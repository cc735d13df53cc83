#pragma once
// CreateObject: automation objects made by ProgID, as the system registry maps a ProgID to its class.
// The stand-ins this machine has are registered from the start; a host or a test may register more,
// or replace one.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/vb/error.h"

namespace com {

// What CreateObject makes.
class Object {
 public:
  virtual ~Object() = default;
  // As VB's TypeName reports the object.
  virtual std::string TypeName() const = 0;
};

using ObjectFactory = std::function<std::shared_ptr<Object>()>;

// Registers the class of a ProgID (compared without case) for the whole process, replacing any.
void RegisterProgId(std::string_view progId, ObjectFactory factory);
// Back to the machine's own stand-ins and their settings.
void ResetObjects();

// A new object of the ProgID's class; 429 when no class is registered under it. Faults are armed on
// "com.CreateObject" with the ProgID as subject.
std::shared_ptr<Object> CreateObject(std::string_view progId);

// The same, typed as the caller expects it; 13 when the ProgID makes an object of another class.
template <class T>
std::shared_ptr<T> CreateObject(std::string_view progId) {
  auto typed = std::dynamic_pointer_cast<T>(CreateObject(progId));
  if (!typed) vb::Raise(vb::errTypeMismatch, "com", std::string(progId) + " is not the object expected");
  return typed;
}

}  // namespace com
