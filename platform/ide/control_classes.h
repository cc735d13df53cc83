#pragma once
// What the IDE knows of each control class it designs: the properties a control has with their
// types and defaults (the file leaves out a property at its default), the name a new one gets, and
// the events an event procedure can be made for.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ide/enums.h"

namespace ide {

enum class PropType { kString, kBoolean, kInteger, kLong, kSingle, kColor, kEnum };

struct PropDef {
  std::string_view name;
  PropType type;
  std::string_view defaultValue;  // as the file would write it
  std::string_view values = {};   // an enumeration's names from 0 on, "|" between them
};

struct ControlClass {
  std::string_view progId;    // "VB.CommandButton"
  std::string_view baseName;  // a new control is <baseName><n>: "Command1"
  std::vector<PropDef> properties;
  std::vector<std::pair<std::string_view, std::string_view>> events;  // name, parameters
  bool container = false;
  bool captionIsName = false;     // a new one's Caption (or Text) starts as its name
  std::string_view version = {};  // the _Version an ActiveX control writes
};

// The class of a ProgID (without case), or nullptr for one the IDE does not know in detail.
const ControlClass* FindControlClass(std::string_view progId);
// The class a declaration's type names: a ProgID ("VB.TextBox"), or the class alone as code may write
// it ("TextBox", "ListView"); nullptr for a type the IDE does not know in detail.
const ControlClass* FindControlClassOfType(std::string_view typeName);
// The class part of a ProgID: "VB.CommandButton" -> "CommandButton".
std::string ClassNameOf(std::string_view progId);

// Whether a module of that kind derives a member of the name (without case) from its designer's
// class: a form's, user control's, property page's or user document's properties (Name, Caption ...),
// the position and size every one has, and its methods (Show, Hide, Refresh ...). A module VB refuses
// when it declares one again. False for a module without a designer.
bool IsDesignerMember(vbext_ComponentType type, std::string_view name);

// A control library that can join a project's toolbox: its library name ("MSComctlLib"), the
// .vbp/.frm reference and its file.
struct ControlLibrary {
  std::string_view library;
  std::string_view reference;  // {GUID}#2.0#0
  std::string_view file;       // MSCOMCTL.OCX
};
const ControlLibrary* FindControlLibrary(std::string_view progIdOrLibrary);

}  // namespace ide
