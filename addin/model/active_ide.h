#pragma once
// What the source model reads of the IDE's active project and code pane (through VBInstance).
#include <cstdint>
#include <memory>
#include <string>

namespace ide {
class CodeModule;
}

namespace active_ide {

// The active code pane's module.
std::shared_ptr<ide::CodeModule> Module();

// VBInstance.ActiveVBProject.Name.
std::string ProjectName();

// Lines(start, count) of the active code pane's module.
std::string ModuleLines(int32_t start, int32_t count);

}  // namespace active_ide
