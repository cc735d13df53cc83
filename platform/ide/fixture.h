#pragma once
// Builds an IDE with one project from inline module texts, for tests of everything that works
// through the IDE:
//
//   auto vbe = ide::MakeVBE({{ide::vbext_ct_StdModule, "basMain", "Option Explicit\r\nSub Go()\r\nEnd Sub"},
//                            {ide::vbext_ct_VBForm, "frmMain", "", kDesignerBlock}},
//                           {.component = "basMain", .startLine = 2, .startColumn = 5});
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ide/enums.h"
#include "platform/ide/fwd.h"

namespace ide {

struct FixtureModule {
  vbext_ComponentType type = vbext_ct_StdModule;
  std::string name;
  // Lines separated by CR LF, CR or LF; one line break at the very end is dropped. Member attribute
  // lines are hidden as in a file.
  std::string code;
  // A designer's Begin ... End block (the form and its controls), for form-like types; a new
  // component's block when empty.
  std::string designer = {};
};

// The caret or selection: the component is selected in the Project window, its code pane is opened,
// shown and active. No component: nothing is selected and no pane is open.
struct FixtureSelection {
  std::string component;
  int32_t startLine = 1, startColumn = 1;
  int32_t endLine = 0, endColumn = 0;  // 0: the same as the start
};

struct FixtureOptions {
  std::string projectName = "Project1";
  vbext_ProjectType projectType = vbext_pt_StandardExe;
  // References whose library cannot be found (IsBroken), after stdole.
  std::vector<std::string> brokenReferences = {};
  // Components whose CodeModule raises &H80004005, armed with vb::InjectFault (vb::ClearFaults
  // disarms them).
  std::vector<std::string> failingCodeModules = {};
};

// Sets the reference resolver to DescribedLibrary, as quillo does.
std::shared_ptr<VBE> MakeVBE(const std::vector<FixtureModule>& modules,
                             const FixtureSelection& selection = {}, const FixtureOptions& options = {});

}  // namespace ide
