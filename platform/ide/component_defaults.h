#pragma once
// What a new component of each type holds before anyone edits it, as the IDE makes it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ide/enums.h"

namespace ide {

struct NewComponentText {
  std::vector<std::string> header;      // VERSION line and BEGIN or Begin block
  std::vector<std::string> attributes;  // module attributes, VB_Name first
};

NewComponentText NewComponentFile(vbext_ComponentType type, std::string_view name,
                                  vbext_ProjectType projectType);
// The first part of a new component's default name: "Module", "Class", "Form" ...
std::string_view DefaultNameBase(vbext_ComponentType type);

}  // namespace ide
