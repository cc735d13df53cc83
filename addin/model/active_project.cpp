#include "addin/model/active_project.h"

#include "addin/services/globals.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/vb/error.h"

namespace active_project {

bool HasProjects() {
  return VBInstance && VBInstance->VBProjects()->Count() > 0;
}

std::shared_ptr<ide::VBProject> Project() {
  return Set(Set(VBInstance)->ActiveVBProject());
}

std::shared_ptr<ide::CodePane> Pane() {
  return Set(Set(VBInstance)->ActiveCodePane());
}

}  // namespace active_project
