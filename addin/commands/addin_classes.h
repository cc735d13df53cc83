#pragma once
// The add-in's library as the IDE loads it: the classes that others reach by name (forms opened
// late-bound, tool-window documents by ProgID) made known, the error reporter put in place, and the
// add-in class registered with the IDE, ready to be connected.
#include <memory>

namespace ide {
class AddIn;
class VBE;
}  // namespace ide

namespace addin {

void RegisterClasses();

// Everything above, as quillo and the tests load the add-in; returns the IDE's entry for it
// ("Quillo.Connect"), which the IDE connects.
std::shared_ptr<ide::AddIn> RegisterWith(ide::VBE& vbe);

}  // namespace addin
