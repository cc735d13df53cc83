#include "platform/ide/fixture.h"

#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/component_defaults.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/references.h"
#include "platform/ide/vbe.h"
#include "platform/vb/faults.h"

namespace ide {

std::shared_ptr<VBE> MakeVBE(const std::vector<FixtureModule>& modules, const FixtureSelection& selection,
                             const FixtureOptions& options) {
  // The libraries of this machine are the type-library descriptions, as quillo has them.
  SetReferenceResolver(DescribedLibrary);
  auto vbe = VBE::Create();
  auto projects = vbe->VBProjects();
  auto project = VBProject::Create(projects, options.projectName, options.projectType);
  auto components = project->VBComponents();
  for (const auto& m : modules) {
    NewComponentText text = NewComponentFile(m.type, m.name, options.projectType);
    std::vector<std::string> lines;
    if (!m.designer.empty()) {
      lines.push_back("VERSION 5.00");
      for (auto line : SplitCodeLines(m.designer)) lines.emplace_back(line);
      if (lines.back().empty()) lines.pop_back();
    } else {
      lines = text.header;
    }
    lines.insert(lines.end(), text.attributes.begin(), text.attributes.end());
    std::string file;
    for (const auto& line : lines) file += line + "\r\n";
    std::string code = m.code;
    if (code.size() >= 2 && code.compare(code.size() - 2, 2, "\r\n") == 0)
      code.resize(code.size() - 2);
    else if (!code.empty() && (code.back() == '\n' || code.back() == '\r'))
      code.pop_back();
    if (!m.code.empty()) {
      for (auto line : SplitCodeLines(code)) file.append(line).append("\r\n");
    }
    auto component = VBComponent::FromText(components, file, m.type, m.name);
    components->Attach(component, false);
  }
  int32_t n = 0;
  for (const auto& name : options.brokenReferences) {
    Reference::Data data;
    data.name = name;
    char guid[64];
    std::snprintf(guid, sizeof guid, "{%08X-0000-0000-0000-000000000000}",
                  static_cast<unsigned>(0x0BAD0000 + ++n));
    data.guid = guid;
    data.major = 1;
    data.fullPath = "Z:\\missing\\" + name + ".tlb";
    data.description = name;
    project->References()->Attach(data, "Reference=" + FormatReferenceLine(data));
  }
  for (const auto& name : options.failingCodeModules)
    vb::InjectFault("ide.VBComponent.CodeModule", errUnspecified, name);
  project->SetIsDirty(false);
  projects->Attach(project);
  if (!selection.component.empty()) {
    auto component = components->Item(selection.component);
    vbe->SelectComponent(component);
    if (auto module = component->CodeModule()) {
      auto pane = module->CodePane();
      int32_t endLine = selection.endLine ? selection.endLine : selection.startLine;
      int32_t endColumn = selection.endColumn ? selection.endColumn : selection.startColumn;
      pane->SetSelection(selection.startLine, selection.startColumn, endLine, endColumn);
      pane->Show();
    }
  }
  return vbe;
}

}  // namespace ide
