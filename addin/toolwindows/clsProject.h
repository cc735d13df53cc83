#pragma once
// One project the Code Explorer shows: its key and the names of its components, each kept under
// itself. The records tell whether the open projects are still the ones shown.
#include <memory>
#include <string>

#include "platform/ide/fwd.h"
#include "platform/vb/collection.h"

class clsProject {
 public:
  std::string Name;
  vb::Collection<std::string> VBComponents;
  // The project itself: two open projects may share a name, never a record.
  std::weak_ptr<ide::VBProject> Project;
};
