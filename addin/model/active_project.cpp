#include "addin/model/active_project.h"

#include "addin/shell/globals.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/vb/error.h"

namespace active_project {

bool HasProjects() {
  return VBInstance && VBInstance->VBProjects()->Count() > 0;
}

std::shared_ptr<ide::VBProject> Project() {
  if (!VBInstance) vb::Raise(vb::errObjectNotSet);
  auto project = VBInstance->ActiveVBProject();
  if (!project) vb::Raise(vb::errObjectNotSet);
  return project;
}

}  // namespace active_project
