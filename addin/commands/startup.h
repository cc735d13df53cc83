#pragma once
// What start-up and shut-down do beside the add-in class: the settings and naming tables loaded, and
// every global released.
namespace basGlobal {

// The settings, the type prefixes, the keywords, then the data folders; a failing call is reported
// and the next one runs.
void AddInInitialize();
// Sets the model, the prefix collections, the IDE object and the tool windows to Nothing.
void GlobalsRelease();
// Every global of the add-in as it is before it first connects: the watcher's form, the add-in
// object, the statement commands' state, the fragments' and the designer's, then codegen and the
// layers below (CodegenStateReset). A new global of the commands is reset here. Tests call it.
void AddInStateReset();
}  // namespace basGlobal
