#pragma once
// A designer control's property read through the IDE's object model, as the form tools read them.
#include <memory>
#include <string_view>

#include "addin/services/object_ref.h"
#include "platform/ide/designer.h"

// ctl.Properties(name).Value; a property the control does not have raises 5, Nothing 91.
inline vb::Variant PropertyValue(const std::shared_ptr<ide::VBControl>& ctl, std::string_view name) {
  return ObjRef(ObjRef(ObjRef(ctl)->Properties())->Item(name))->Value();
}
