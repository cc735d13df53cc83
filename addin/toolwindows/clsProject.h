#pragma once
// One project the Code Explorer shows: its key and the names of its components, each kept under
// itself. The records tell whether the open projects are still the ones shown.
#include <string>

#include "platform/vb/collection.h"

class clsProject {
 public:
  std::string Name;
  vb::Collection<std::string> VBComponents;
};
