#pragma once
// The template language: placeholders in braces replaced by the developer's settings, the date, the
// names of the module and procedure at hand, and the text of included files; runs of four blanks
// turned into the IDE's indent unit. Markers in angle brackets are left for the writers.
#include <cstdint>
#include <string>

namespace basGlobal {

// Header kinds, as the builders number them.
inline constexpr int32_t kProcedureHeader = 10005;
inline constexpr int32_t kModuleHeader = 10008;

// Expands every placeholder of the general expander, in its fixed order. An empty module name,
// procedure name or procedure type is taken from the active pane and the caret when the text needs
// it, and written back for the caller and for every later step and included file. The error-handling
// module the text calls is added to the project, or, given handleModule, left for the caller to add
// once nothing stops it: *handleModule then says whether the text calls it. False after a reported
// failure, which stops the remaining steps.
bool Substitute(std::string& text, std::string& moduleName, std::string& procName, std::string& procType,
                bool* handleModule = nullptr);

// Replaces each "{INCLUDE name}" by the named file of the add-in's folder, itself expanded (an empty
// file by nothing). A name leaving the folder, a missing file, a file that includes itself and includes
// nested more than 8 deep are reported naming the file; the directive stays and the result is False.
bool FileSubstitute(std::string& text, std::string& moduleName, std::string& procName, std::string& procType);

// Raises, naming the file, what expanding the text's includes would report, before anything is
// written; an include whose name a placeholder makes is judged only when expanded.
void IncludesCheck(const std::string& text);

// The procedure (kProcedureHeader) or module header (kModuleHeader) template expanded for name and
// description, followed by one indent unit and CR LF; "" for another kind, a missing or empty file,
// or any error.
std::string HeaderTemplateGet(int32_t kind, const std::string& name, const std::string& description);

// The text as comment lines of at most about 50 characters: "'   " before each, broken at the first
// blank from the 50th character on.
std::string WrapText(const std::string& text);

// Expands an error-handler template for the procedure (handleModule as for Substitute), then writes the
// module and procedure names of its string literals as the name constants (as chosen); joins with empty
// literals are removed.
void NormalizeErrorHandlerCode(std::string& code, std::string moduleName, std::string procName,
                               std::string procType, bool useModuleConst, bool useProcConst,
                               bool* handleModule = nullptr);

}  // namespace basGlobal
