#pragma once
// A property's value as the designer file writes it, read as the type its class defines (without a
// definition: a quoted text is a String, anything else a number where it reads as one).
#include <string_view>

#include "platform/vb/variant.h"

namespace ide {

struct PropDef;

vb::Variant Typed(std::string_view written, const PropDef* def);

}  // namespace ide
