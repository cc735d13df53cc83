/*
 * Marks the state of the IDE's projects, code and windows, with the number of shell requests and
 * help calls so far, so that two marks show whether anything happened between them. Added walks
 * the live projects through vbe_ and not the sets stored here, so it has to be asked before the
 * IDE moves on.
 */
#include "cli/ide_snapshot.h"

#include "cli/shown_path.h"
#include "platform/com/htmlhelp.h"
#include "platform/ide/code_module.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/module_file.h"
#include "platform/ide/project.h"
#include "platform/ide/project_paths.h"
#include "platform/ide/vbe.h"
#include "platform/ide/windows.h"
#include "platform/vb/text.h"
#include "platform/win/shell.h"

namespace cli {

IdeSnapshot::IdeSnapshot(const ide::VBE& vbe, size_t asked)
    : vbe_(vbe),
      asked_(asked),
      shellRequests_(win::shell::Requests().size()),
      helpCalls_(com::HtmlHelpCalls().size()) {
  for (const auto& project : *vbe.VBProjects()) {
    projects_.insert(project);
    for (const auto& component : *project->VBComponents()) {
      components_.insert(component);
      // The revisions lie in one list in walk order, without their components; one without a code
      // module leaves no entry.
      if (auto module = component->CodeModule()) revisions_.push_back(module->Revision());
    }
  }
  windows_ = ide::Describe(*vbe.Windows());
}

std::vector<std::string> IdeSnapshot::Added(const IdeSnapshot& before) const {
  std::vector<std::string> lines;
  for (const auto& project : *vbe_.VBProjects()) {
    // Components of a project opened since are not listed as added one by one.
    if (!before.projects_.contains(project)) continue;
    for (const auto& component : *project->VBComponents()) {
      if (before.components_.contains(component)) continue;
      std::string line =
          "added " + vb::ToUtf8(component->Name()) + " to the project " + vb::ToUtf8(project->Name());
      // Without a file of its own, the component gets the path beside the project's file; if the
      // project has none either, the line ends at its name.
      if (!component->FileNames(1).empty()) {
        line += " from " + ShownPath(component->FileNames(1));
      } else if (!project->FileName().empty()) {
        std::string file = component->Name() + "." + std::string(ide::ExtensionOf(component->Type()));
        line += ": saving writes it to " + ShownPath(ide::FolderOf(project->FileName()) + file);
      }
      lines.push_back(line);
    }
  }
  return lines;
}

bool IdeSnapshot::SameAs(const IdeSnapshot& before) const {
  // Equal counts would miss one component removed and another added to the same project, which
  // Added finds.
  return asked_ == before.asked_ && shellRequests_ == before.shellRequests_ &&
         helpCalls_ == before.helpCalls_ && revisions_ == before.revisions_ && windows_ == before.windows_ &&
         projects_.size() == before.projects_.size() && components_.size() == before.components_.size() &&
         Added(before).empty();
}

}  // namespace cli
