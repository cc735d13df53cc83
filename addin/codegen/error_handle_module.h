#pragma once
// The project's error-handler module, made from its template when a template calls for it.
namespace basGlobal {

// Adds the module from the template of setting 51, expanded, closes its new code window and shows the
// previous pane again; the procedure then counts as present in ProjectProcs. False when the template
// is missing or empty, or after a reported failure. The temporary copy is always removed.
bool ErrorHandleModuleAdd();

// Adds the module unless ProjectProcs knows the error-handler procedure already. Never reports.
void ErrorHandleModuleEnsure();

}  // namespace basGlobal
