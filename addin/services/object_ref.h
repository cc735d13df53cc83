#pragma once
// An object reference used as VB uses it: a member call on Nothing raises 91.
#include <memory>

#include "platform/vb/error.h"

template <class T>
T& ObjRef(const std::shared_ptr<T>& object) {
  if (!object) vb::Raise(vb::errObjectNotSet);
  return *object;
}
