#pragma once
// Declarations put where VB keeps them: on a chosen line, in a module's declarations (a module created
// first when asked), at the end or the start of the declaration area of the procedure at the caret.
#include <cstdint>
#include <string>

namespace basGlobal {

// The module name that asks for a new module.
inline constexpr const char* kNewModule = "<New Module>";

// Writes a declaration line. With line > 0: indented, on that line when it is blank or holds only
// word, else below it; the caret to its column 1. With moduleLevel: on the caret line when it is a
// blank (or word-only) declarations line of that module, else into the module's declarations (after
// its Option lines and opening comments with afterOption, else after them all), creating the module
// first for kNewModule or a name not in the project; moduleName receives the module's name. With
// procArea: at the end of the declaration area of the procedure at the caret; otherwise at its start.
// True when the line was written. Cancel or an empty module name give a silent False; any failing
// step is reported and gives False.
bool VarConstCodeAdd(std::string& text, std::string& moduleName, bool moduleLevel, bool procArea,
                     const std::string& word, int32_t line, bool afterOption);

// The text after the declaration lines of the named module of the active project.
void ModuleDeclarationAdd(const std::string& text, const std::string& moduleName);

// The declaration below the last one of the procedure at the caret, indented by setting 43. Nothing
// without a pane or outside a procedure; reports and stops on an error.
void qloProcVariableAdd(const std::string& text);

// A new standard (1) or class (2) module with the module header, its window hidden when asked; the
// name it got ("" when it could not be added). A name the IDE refuses is told the user, and the
// module keeps the IDE's name.
std::string ModuleCreate(const std::string& name, int32_t kind, bool hideWindow);

// Whether the module declares the module-name constant (setting 44); unless checkOnly, a missing one
// is added after the module's Option lines. False on any error.
bool ModuleNameConstAdd(const std::string& moduleName, bool checkOnly);

}  // namespace basGlobal
