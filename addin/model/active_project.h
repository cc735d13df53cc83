#pragma once
// The IDE's active project as the scanners reach it through VBInstance.
#include <memory>

#include "platform/ide/fwd.h"
#include "platform/vb/error.h"

namespace active_project {

// Whether the IDE holds any project (False without an IDE).
bool HasProjects();
// VBInstance.ActiveVBProject; error 91 without an IDE or an active project.
std::shared_ptr<ide::VBProject> Project();
// VBInstance.ActiveCodePane; error 91 without one.
std::shared_ptr<ide::CodePane> Pane();

// An object reference that must be set: error 91 when it is Nothing, as VB fails on it.
template <class T>
std::shared_ptr<T> Set(std::shared_ptr<T> object) {
  if (!object) vb::Raise(vb::errObjectNotSet);
  return object;
}

}  // namespace active_project
