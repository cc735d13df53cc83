#pragma once
// The add-in's classes that others reach by name (forms opened late-bound, tool-window documents
// by ProgID), made known when the add-in's library is loaded, before the IDE connects it.

namespace addin {

void RegisterClasses();

}  // namespace addin
