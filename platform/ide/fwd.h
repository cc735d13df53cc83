#pragma once
// Forward declarations of the IDE's objects, which refer to one another.
namespace ide {
class VBE;
class VBProjects;
class VBProject;
class References;
class Reference;
class VBComponents;
class VBComponent;
class CodeModule;
class CodePane;
class CodePanes;
class Window;
class VBForm;
class VBControls;
class VBControl;
class SelectedVBControls;
class Properties;
class Property;
class ControlObject;
class Events;
}  // namespace ide
