#pragma once
// What the IDE's file commands do (File > Save Project, Save Project As, Remove Project; the Project
// window's Save, Save As and Remove), asking the User as the IDE asks: for a file in the common Save As
// dialog, and before a removal whether to save what changed, with the question
//   "Save changes to <file>?"  (Yes, No, Cancel)
// naming the component's file label or the project's file. Each returns false when the person
// cancelled. The object model's own Save, SaveAs and Remove never ask.
#include <memory>
#include <string>

#include "platform/ide/fwd.h"

namespace ide {

// The Project window names a component by its file, or by its name before it was saved.
std::string FileLabel(const VBComponent& component);

// Save (asking for a file when it has none) or Save As (always asking).
bool SaveComponentCommand(VBComponent& component, bool askFile);
// The same for a project: first a file for each component never saved, then the project's.
bool SaveProjectCommand(VBProject& project, bool askFile);
// The component leaves the project; its file stays on disk.
bool RemoveComponentCommand(const std::shared_ptr<VBComponent>& component);
// The project closes.
bool RemoveProjectCommand(const std::shared_ptr<VBProject>& project);

}  // namespace ide
