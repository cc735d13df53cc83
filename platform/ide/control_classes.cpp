#include "platform/ide/control_classes.h"

#include "platform/vb/text.h"

namespace ide {

namespace {

using P = PropType;

// The names the file writes beside enumerated values that several classes share.
constexpr std::string_view kAlignments = "Left Justify|Right Justify|Center";
constexpr std::string_view kBorders = "None|Fixed Single";
constexpr std::string_view kScaleModes = "User|Twip|Point|Pixel|Character|Inch|Millimeter|Centimeter";

// Extender properties every placed control has.
std::vector<PropDef> Placed(std::vector<PropDef> own, bool tabIndex = true, bool tabStop = true) {
  std::vector<PropDef> all = {{"Name", P::kString, ""},       {"Index", P::kInteger, ""},
                              {"Left", P::kSingle, "0"},      {"Top", P::kSingle, "0"},
                              {"Width", P::kSingle, "0"},     {"Height", P::kSingle, "0"},
                              {"Visible", P::kBoolean, "-1"}, {"Enabled", P::kBoolean, "-1"},
                              {"Tag", P::kString, "\"\""},    {"ToolTipText", P::kString, "\"\""}};
  if (tabIndex) all.push_back({"TabIndex", P::kInteger, "0"});
  if (tabStop) all.push_back({"TabStop", P::kBoolean, "-1"});
  all.insert(all.end(), own.begin(), own.end());
  return all;
}

const std::vector<std::pair<std::string_view, std::string_view>> kMouse = {
    {"MouseDown", "Button As Integer, Shift As Integer, X As Single, Y As Single"},
    {"MouseMove", "Button As Integer, Shift As Integer, X As Single, Y As Single"},
    {"MouseUp", "Button As Integer, Shift As Integer, X As Single, Y As Single"}};
const std::vector<std::pair<std::string_view, std::string_view>> kKeys = {
    {"KeyDown", "KeyCode As Integer, Shift As Integer"},
    {"KeyPress", "KeyAscii As Integer"},
    {"KeyUp", "KeyCode As Integer, Shift As Integer"},
    {"GotFocus", ""},
    {"LostFocus", ""},
    {"Validate", "Cancel As Boolean"}};

std::vector<std::pair<std::string_view, std::string_view>> Events(
    std::initializer_list<std::pair<std::string_view, std::string_view>> own, bool mouse = true,
    bool keys = true) {
  std::vector<std::pair<std::string_view, std::string_view>> all(own);
  if (mouse) all.insert(all.end(), kMouse.begin(), kMouse.end());
  if (keys) all.insert(all.end(), kKeys.begin(), kKeys.end());
  return all;
}

// The events a user control and a user document share: they persist their properties the same way.
std::vector<std::pair<std::string_view, std::string_view>> ContainerEvents() {
  return Events({{"Click", ""},
                 {"Initialize", ""},
                 {"InitProperties", ""},
                 {"Paint", ""},
                 {"ReadProperties", "PropBag As PropertyBag"},
                 {"Resize", ""},
                 {"Show", ""},
                 {"Hide", ""},
                 {"Terminate", ""},
                 {"WriteProperties", "PropBag As PropertyBag"}});
}

std::vector<PropDef> FormProps(std::vector<PropDef> own) {
  std::vector<PropDef> all = {{"Name", P::kString, ""},
                              {"Caption", P::kString, "\"\""},
                              {"ClientLeft", P::kSingle, "0"},
                              {"ClientTop", P::kSingle, "0"},
                              {"ClientWidth", P::kSingle, "0"},
                              {"ClientHeight", P::kSingle, "0"},
                              {"ScaleWidth", P::kSingle, "0"},
                              {"ScaleHeight", P::kSingle, "0"},
                              {"ScaleMode", P::kEnum, "1", kScaleModes},
                              {"Tag", P::kString, "\"\""},
                              {"Enabled", P::kBoolean, "-1"},
                              {"Visible", P::kBoolean, "-1"}};
  all.insert(all.end(), own.begin(), own.end());
  return all;
}

const std::vector<ControlClass>& Classes() {
  static const std::vector<ControlClass> classes = {
      {"VB.Form", "Form",
       FormProps({{"BorderStyle", P::kEnum, "2",
                   "None|Fixed Single|Sizable|Fixed Dialog|Fixed ToolWindow|Sizable ToolWindow"},
                  {"StartUpPosition", P::kEnum, "3", "Manual|CenterOwner|CenterScreen|Windows Default"},
                  {"MaxButton", P::kBoolean, "-1"},
                  {"MinButton", P::kBoolean, "-1"},
                  {"KeyPreview", P::kBoolean, "0"}}),
       Events({{"Activate", ""},
               {"Click", ""},
               {"DblClick", ""},
               {"Deactivate", ""},
               {"Initialize", ""},
               {"Load", ""},
               {"Paint", ""},
               {"QueryUnload", "Cancel As Integer, UnloadMode As Integer"},
               {"Resize", ""},
               {"Terminate", ""},
               {"Unload", "Cancel As Integer"}},
              true, false),
       true},
      {"VB.MDIForm", "MDIForm", FormProps({}),
       Events({{"Activate", ""},
               {"Click", ""},
               {"Deactivate", ""},
               {"Initialize", ""},
               {"Load", ""},
               {"QueryUnload", "Cancel As Integer, UnloadMode As Integer"},
               {"Resize", ""},
               {"Terminate", ""},
               {"Unload", "Cancel As Integer"}},
              true, false),
       true},
      {"VB.UserControl", "UserControl", FormProps({}), ContainerEvents(), true},
      {"VB.PropertyPage", "PropertyPage", FormProps({}),
       Events({{"ApplyChanges", ""},
               {"Click", ""},
               {"EditProperty", "PropertyName As String"},
               {"Initialize", ""},
               {"Paint", ""},
               {"SelectionChanged", ""},
               {"Terminate", ""}}),
       true},
      {"VB.UserDocument", "UserDocument", FormProps({}), ContainerEvents(), true},
      {"VB.CommandButton", "Command",
       Placed({{"Caption", P::kString, "\"\""},
               {"Default", P::kBoolean, "0"},
               {"Cancel", P::kBoolean, "0"},
               {"Style", P::kEnum, "0", "Standard|Graphical"}}),
       Events({{"Click", ""}}), false, true},
      {"VB.Label", "Label",
       Placed({{"Caption", P::kString, "\"\""},
               {"Alignment", P::kEnum, "0", kAlignments},
               {"AutoSize", P::kBoolean, "0"},
               {"BackStyle", P::kEnum, "1", "Transparent|Opaque"},
               {"BorderStyle", P::kEnum, "0", kBorders},
               {"WordWrap", P::kBoolean, "0"}},
              true, false),
       Events({{"Change", ""}, {"Click", ""}, {"DblClick", ""}}, true, false), false, true},
      {"VB.TextBox", "Text",
       Placed({{"Text", P::kString, "\"\""},
               {"Alignment", P::kEnum, "0", kAlignments},
               {"Locked", P::kBoolean, "0"},
               {"MaxLength", P::kLong, "0"},
               {"MultiLine", P::kBoolean, "0"},
               {"PasswordChar", P::kString, "\"\""},
               {"ScrollBars", P::kEnum, "0", "None|Horizontal|Vertical|Both"}}),
       Events({{"Change", ""}, {"Click", ""}, {"DblClick", ""}}), false, true},
      {"VB.Frame", "Frame",
       Placed({{"Caption", P::kString, "\"\""}, {"BorderStyle", P::kEnum, "1", kBorders}}, true, false),
       Events({{"Click", ""}, {"DblClick", ""}}, true, false), true, true},
      {"VB.CheckBox", "Check",
       Placed({{"Caption", P::kString, "\"\""},
               {"Value", P::kEnum, "0", "Unchecked|Checked|Grayed"},
               {"Alignment", P::kEnum, "0", kAlignments}}),
       Events({{"Click", ""}}), false, true},
      {"VB.OptionButton", "Option",
       Placed({{"Caption", P::kString, "\"\""},
               {"Value", P::kBoolean, "0"},
               {"Alignment", P::kEnum, "0", kAlignments}}),
       Events({{"Click", ""}, {"DblClick", ""}}), false, true},
      {"VB.ComboBox", "Combo",
       Placed({{"Text", P::kString, "\"\""},
               {"Style", P::kEnum, "0", "Dropdown Combo|Simple Combo|Dropdown List"},
               {"Sorted", P::kBoolean, "0"}}),
       Events({{"Change", ""}, {"Click", ""}, {"DblClick", ""}, {"DropDown", ""}, {"Scroll", ""}}, false,
              true),
       false, true},
      {"VB.ListBox", "List",
       Placed({{"Sorted", P::kBoolean, "0"},
               {"Style", P::kEnum, "0", "Standard|Checkbox"},
               {"MultiSelect", P::kEnum, "0", "None|Simple|Extended"}}),
       Events({{"Click", ""}, {"DblClick", ""}, {"ItemCheck", "Item As Integer"}, {"Scroll", ""}})},
      {"VB.PictureBox", "Picture",
       Placed({{"AutoRedraw", P::kBoolean, "0"},
               {"BorderStyle", P::kEnum, "1", kBorders},
               {"ScaleWidth", P::kSingle, "0"},
               {"ScaleHeight", P::kSingle, "0"}}),
       Events({{"Change", ""}, {"Click", ""}, {"DblClick", ""}, {"Paint", ""}, {"Resize", ""}}), true},
      {"VB.Image", "Image",
       Placed({{"Stretch", P::kBoolean, "0"}, {"BorderStyle", P::kEnum, "0", kBorders}}, false, false),
       Events({{"Click", ""}, {"DblClick", ""}}, true, false)},
      {"VB.Timer",
       "Timer",
       {{"Name", P::kString, ""},
        {"Index", P::kInteger, ""},
        {"Left", P::kSingle, "0"},
        {"Top", P::kSingle, "0"},
        {"Enabled", P::kBoolean, "-1"},
        {"Interval", P::kLong, "0"},
        {"Tag", P::kString, "\"\""}},
       {{"Timer", ""}}},
      {"VB.HScrollBar", "HScroll",
       Placed({{"Min", P::kInteger, "0"},
               {"Max", P::kInteger, "32767"},
               {"Value", P::kInteger, "0"},
               {"SmallChange", P::kInteger, "1"},
               {"LargeChange", P::kInteger, "1"}}),
       Events({{"Change", ""}, {"Scroll", ""}}, false, true)},
      {"VB.VScrollBar", "VScroll",
       Placed({{"Min", P::kInteger, "0"},
               {"Max", P::kInteger, "32767"},
               {"Value", P::kInteger, "0"},
               {"SmallChange", P::kInteger, "1"},
               {"LargeChange", P::kInteger, "1"}}),
       Events({{"Change", ""}, {"Scroll", ""}}, false, true)},
      {"VB.DriveListBox", "Drive", Placed({}), Events({{"Change", ""}, {"Scroll", ""}}, false, true)},
      {"VB.DirListBox", "Dir", Placed({}), Events({{"Change", ""}, {"Click", ""}, {"Scroll", ""}})},
      {"VB.FileListBox", "File", Placed({{"Pattern", P::kString, "\"*.*\""}}),
       Events({{"Click", ""}, {"DblClick", ""}, {"PathChange", ""}, {"PatternChange", ""}, {"Scroll", ""}})},
      {"VB.Shape",
       "Shape",
       Placed(
           {{"Shape", P::kEnum, "0", "Rectangle|Square|Oval|Circle|Rounded Rectangle|Rounded Square"},
            {"BorderStyle", P::kEnum, "1", "Transparent|Solid|Dash|Dot|Dash-Dot|Dash-Dot-Dot|Inside Solid"},
            {"FillStyle", P::kEnum, "1",
             "Solid|Transparent|Horizontal Line|Vertical Line|Upward Diagonal|Downward Diagonal|Cross|"
             "Diagonal Cross"}},
           false, false),
       {}},
      {"VB.Line",
       "Line",
       {{"Name", P::kString, ""},
        {"Index", P::kInteger, ""},
        {"X1", P::kSingle, "0"},
        {"Y1", P::kSingle, "0"},
        {"X2", P::kSingle, "0"},
        {"Y2", P::kSingle, "0"},
        {"Visible", P::kBoolean, "-1"},
        {"Tag", P::kString, "\"\""}},
       {}},
      {"VB.Menu",
       "Menu",
       {{"Name", P::kString, ""},
        {"Index", P::kInteger, ""},
        {"Caption", P::kString, "\"\""},
        {"Checked", P::kBoolean, "0"},
        {"Enabled", P::kBoolean, "-1"},
        {"Visible", P::kBoolean, "-1"},
        {"Tag", P::kString, "\"\""}},
       {{"Click", ""}},
       false,
       true},
      {"MSComctlLib.TabStrip", "TabStrip", Placed({}),
       Events({{"BeforeClick", "Cancel As Integer"}, {"Click", ""}}), false, false, "393216"},
      {"MSComctlLib.TreeView", "TreeView", Placed({}),
       Events({{"Click", ""}, {"DblClick", ""}, {"NodeClick", "ByVal Node As MSComctlLib.Node"}})},
      {"MSComctlLib.ListView", "ListView", Placed({}),
       Events({{"Click", ""}, {"DblClick", ""}, {"ItemClick", "ByVal Item As MSComctlLib.ListItem"}})},
      {"MSComctlLib.Toolbar", "Toolbar", Placed({}, true, false),
       Events({{"ButtonClick", "ByVal Button As MSComctlLib.Button"}, {"Click", ""}}, true, false)},
      {"MSComctlLib.ImageList",
       "ImageList",
       {{"Name", P::kString, ""},
        {"Index", P::kInteger, ""},
        {"Left", P::kSingle, "0"},
        {"Top", P::kSingle, "0"},
        {"Tag", P::kString, "\"\""}},
       {}},
      {"RichTextLib.RichTextBox", "RichTextBox", Placed({{"Text", P::kString, "\"\""}}),
       Events({{"Change", ""}, {"Click", ""}, {"SelChange", ""}})},
  };
  return classes;
}

const std::vector<ControlLibrary>& Libraries() {
  static const std::vector<ControlLibrary> libraries = {
      {"MSComctlLib", "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0", "MSCOMCTL.OCX"},
      {"MSComDlg", "{F9043C88-F6F2-101A-A3C9-08002B2F49FB}#1.2#0", "COMDLG32.OCX"},
      {"RichTextLib", "{3B7C8863-D78F-101B-B9B5-04021C009402}#1.2#0", "RICHTX32.OCX"},
  };
  return libraries;
}

}  // namespace

const ControlClass* FindControlClass(std::string_view progId) {
  for (const auto& c : Classes())
    if (vb::TextEquals(c.progId, progId)) return &c;
  return nullptr;
}

const ControlClass* FindControlClassOfType(std::string_view typeName) {
  if (typeName.find('.') != std::string_view::npos) return FindControlClass(typeName);
  // VB's own classes come first, as its library is referenced first.
  for (const auto& c : Classes())
    if (vb::TextEquals(ClassNameOf(c.progId), typeName)) return &c;
  return nullptr;
}

std::string ClassNameOf(std::string_view progId) {
  size_t dot = progId.rfind('.');
  return std::string(dot == std::string_view::npos ? progId : progId.substr(dot + 1));
}

bool IsDesignerMember(vbext_ComponentType type, std::string_view name) {
  std::string_view progId;
  switch (type) {
    case vbext_ct_VBForm: progId = "VB.Form"; break;
    case vbext_ct_VBMDIForm: progId = "VB.MDIForm"; break;
    case vbext_ct_UserControl: progId = "VB.UserControl"; break;
    case vbext_ct_PropPage: progId = "VB.PropertyPage"; break;
    case vbext_ct_DocObject: progId = "VB.UserDocument"; break;
    default: return false;
  }
  // What every designer's object has beside the properties its file writes.
  constexpr std::string_view kShared[] = {
      "ActiveControl", "Appearance",   "AutoRedraw", "BackColor",  "Circle",    "Cls",       "Controls",
      "Count",         "CurrentX",     "CurrentY",   "DrawMode",   "DrawStyle", "DrawWidth", "FillColor",
      "FillStyle",     "Font",         "FontBold",   "FontItalic", "FontName",  "FontSize",  "ForeColor",
      "hDC",           "Height",       "Hide",       "hWnd",       "Image",     "Left",      "Line",
      "MouseIcon",     "MousePointer", "Move",       "Picture",    "Point",     "PopupMenu", "Print",
      "PSet",          "Refresh",      "Scale",      "ScaleLeft",  "ScaleTop",  "ScaleX",    "ScaleY",
      "SetFocus",      "Show",         "TextHeight", "TextWidth",  "Top",       "Width",     "ZOrder"};
  constexpr std::string_view kForm[] = {
      "HelpContextID", "Icon",          "LinkMode",   "LinkTopic",   "Moveable",
      "OLEDrag",       "OLEDropMode",   "PrintForm",  "RightToLeft", "ValidateControls",
      "WhatsThisHelp", "WhatsThisMode", "WindowState"};
  constexpr std::string_view kFormOnly[] = {"ClipControls", "ControlBox",     "HasDC",
                                            "MDIChild",     "NegotiateMenus", "Palette",
                                            "PaletteMode",  "ShowInTaskbar",  "WhatsThisButton"};
  constexpr std::string_view kMdiOnly[] = {"Arrange", "AutoShowChildren", "NegotiateToolbars", "ScrollBars"};
  constexpr std::string_view kContainer[] = {"Ambient", "Extender", "Hyperlink", "PropertyChanged"};
  constexpr std::string_view kPage[] = {"Changed", "SelectedControls"};
  auto in = [&](const auto& words) {
    for (std::string_view word : words)
      if (vb::TextEquals(word, name)) return true;
    return false;
  };
  if (in(kShared)) return true;
  if ((type == vbext_ct_VBForm || type == vbext_ct_VBMDIForm) && in(kForm)) return true;
  if (type == vbext_ct_VBForm && in(kFormOnly)) return true;
  if (type == vbext_ct_VBMDIForm && in(kMdiOnly)) return true;
  if ((type == vbext_ct_UserControl || type == vbext_ct_DocObject) && in(kContainer)) return true;
  if (type == vbext_ct_PropPage && in(kPage)) return true;
  if (const ControlClass* cls = FindControlClass(progId))
    for (const PropDef& property : cls->properties)
      if (vb::TextEquals(property.name, name)) return true;
  return false;
}

const ControlLibrary* FindControlLibrary(std::string_view progIdOrLibrary) {
  std::string_view library = progIdOrLibrary.substr(0, progIdOrLibrary.find('.'));
  for (const auto& l : Libraries())
    if (vb::TextEquals(l.library, library)) return &l;
  return nullptr;
}

}  // namespace ide
