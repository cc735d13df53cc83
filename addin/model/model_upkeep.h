#pragma once
// Building the project model in full, and keeping it in step with the project cheaply.
#include <string>

#include "addin/model/project_model.h"

namespace basGlobal {

// Rebuilds every model collection from the active project, its references and the code-library
// folder. A failing step is reported and the next one runs.
void ProjectInitialize(bool fReserved = false);

// Empties the collections of the project's own items (procedures, variables, constants, enums, types,
// standard modules): the project they were read from has closed.
void ProjectModelClear();

// The model read from the active project, for the watcher's tick and for every command before it
// reads the model: a project the model was not read from (none yet, or another one made active; an
// unsaved one is "NewProject") is read whole and the Code Explorer rebuilt, once, by whichever comes
// first. Reads the host's library name the first time. True when it read; false, and nothing done,
// when the project is the one read or none is open.
bool ProjectModelFollow();

// Brings the model up to date before a command reads it: reads the active project whole when
// ProjectModelFollow would, else follows added and removed references, and standard modules added,
// removed or whose text changed length. Errors are ignored: the model keeps its earlier state.
void ProjectModelSync();

// One item per standard module of the active project: its name and the length of its text.
void StdModulesGet(ItemCollection& modules);

// Adds one module's public items to the model; removes the items a module put there.
void ModuleAdd(const std::string& name);
void ModuleRemove(const std::string& name);

void ReferencesSync();
// Reads one reference into the library collections; removes one library's items from them.
void NewRefLibAdd(const std::string& name);
void RefLibRemove(const std::string& name);

// Removes the items whose Project is name (without case), from the last to the first.
template <class Collection>
void CollectionRemoveByProject(const std::string& name, Collection& collection);

}  // namespace basGlobal
