#include "addin/services/modIniVarsQuillo.h"

#include <optional>
#include <string_view>

#include "addin/services/text_utilities.h"
#include "platform/ui/user.h"

std::string SettingText(int32_t item) {
  if (item < 0 || item >= modIniVarsQuillo::ItemCount) vb::Raise(vb::errSubscript);
  return vb::CStr(SettingValues[static_cast<size_t>(item)]);
}

bool SettingIsOn(int32_t item) {
  return basGlobal::IsTrueString(SettingText(item)) != 0;
}

namespace modIniVarsQuillo {

namespace {

enum Section : int32_t {
  secDeveloper = 0,
  secErrorHandling = 1,
  secFileLocations = 2,
  secOther = 3,
  secScopePrefix = 5,
  secArgumentPrefix = 6,
  secProcedureBuilder = 7,
  secPropertyBuilder = 9,
  secMethodBuilder = 10,
  secLinesOfCodeBuilder = 11,
  secSelectCaseFromEnumBuilder = 12,
  secConstBuilder = 13,
  secFragmentsReference = 14,
};

// How an item's default is held in memory: a text, a whole number (-1 and 0 stand for true and
// false), or a true/false.
enum class Held { Text, Number, Boolean };

struct ItemEntry {
  const char* key = nullptr;  // nullptr: the number carries no item
  int32_t section = 0;
  int32_t type = itText;
  Held held = Held::Text;
  const char* text = "";
  int16_t number = 0;
};

constexpr ItemEntry Text(const char* key, int32_t section, const char* text = "", int32_t type = itText) {
  return {key, section, type, Held::Text, text, 0};
}
constexpr ItemEntry Flag(const char* key, int32_t section, int16_t number) {
  return {key, section, itBoolean, Held::Number, "", number};
}

constexpr auto kItems = [] {
  using namespace Setting;
  std::array<ItemEntry, ItemCount> items{};
  items[Developer] = Text("Developer", secDeveloper);
  items[Initials] = Text("Initials", secDeveloper);
  items[Organization] = Text("Organization", secDeveloper);
  items[Copyright] = Text("Copyright", secDeveloper);
  items[DefaultErrorHandle] = Text("Default Error Handle", secErrorHandling, "On Error GoTo HandleError");
  items[ErrorHandleProcedure] = Text("ErrorHandle Procedure", secErrorHandling, "ErrorHandle");
  items[ErrorHandleModule] = Text("ErrorHandle Module", secErrorHandling, "basErrorHandle");
  items[ErrorHandler] = Text("ErrorHandler", secErrorHandling, "HandleError");
  items[ExitHandler] = Text("ExitHandler", secErrorHandling, "HandleExit");
  items[MakeProcedureConstantTrue] = {
      "Make Procedure Constant True", secErrorHandling, itBoolean, Held::Boolean, "", -1};
  items[MakeModuleConstantTrue] = {
      "Make Module Constant True", secErrorHandling, itBoolean, Held::Boolean, "", -1};
  items[PrefixModule] = Text("Prefix Module", secScopePrefix, "m");
  items[PrefixGlobal] = Text("Prefix Global", secScopePrefix, "g");
  items[PrefixByRef] = Text("Prefix ByRef", secArgumentPrefix, "r");
  items[PrefixByVal] = Text("Prefix ByVal", secArgumentPrefix, "v");
  items[AddErrorHandlingProperty] =
      Text("Add Error Handling Property", secPropertyBuilder, "On Error GoTo ExitLabel");
  items[AddPropertyConstant] = Text("Add Property Constant", secPropertyBuilder, "", itBoolean);
  items[AddModuleConstantProperty] = Text("Add Module Constant Property", secPropertyBuilder, "", itBoolean);
  items[SetPickedUpNameUCase] = Flag("Set Picked Up Name UCASE", secConstBuilder, 0);
  items[ConstTag] = Text("Const Tag", secConstBuilder, "c");
  items[ConstTagBeforeTypeTag] = Flag("Const Tag Before Type Tag", secConstBuilder, -1);
  items[AddErrorHandlingMethod] =
      Text("Add Error Handling Method", secMethodBuilder, "On Error GoTo HandleError");
  items[AddHeaderMethod] = Flag("Add Header Method", secMethodBuilder, -1);
  items[AddMethodConstant] = Flag("Add Method Constant", secMethodBuilder, -1);
  items[AddModuleConstantMethod] = Flag("Add Module Constant Method", secMethodBuilder, -1);
  items[AddHourglassMethod] = Flag("Add Hourglass Method", secMethodBuilder, 0);
  items[AddErrorHandlingProcedure] =
      Text("Add Error Handling Procedure", secProcedureBuilder, "On Error GoTo HandleError");
  items[AddHeaderProcedure] = Flag("Add Header Procedure", secProcedureBuilder, -1);
  items[AddProcedureConstant] = Flag("Add Procedure Constant", secProcedureBuilder, -1);
  items[AddModuleConstantProcedure] = Flag("Add Module Constant Procedure", secProcedureBuilder, -1);
  items[AddHourglassProcedure] = Flag("Add Hourglass Procedure", secProcedureBuilder, 0);
  items[ArgumentsOnSeparateLines] = Flag("Arguments on Separate Lines", secProcedureBuilder, -1);
  items[AddReturnStatement] = Flag("Add Return Statement", secProcedureBuilder, 0);
  items[OpenOnCurrentProject] = Flag("Open On Current Project", secLinesOfCodeBuilder, -1);
  items[IncludeComment] = Flag("Include Comment", secLinesOfCodeBuilder, 0);
  items[ExplicitArguments] = Flag("Explicit Arguments", secLinesOfCodeBuilder, 0);
  items[EachArgumentOnANewLine] = Flag("Each Argument on a New Line", secLinesOfCodeBuilder, 0);
  items[AddCaseElse] = Flag("Add Case Else", secSelectCaseFromEnumBuilder, -1);
  items[InsertReturnValues] = Flag("Insert Return Values", secSelectCaseFromEnumBuilder, 0);
  items[CodeCaseElse] = Text("Code Case Else", secSelectCaseFromEnumBuilder, "Msgbox \"Missing Case\"");
  items[DeclarationIndented] = Flag("Declaration Indented", secOther, -1);
  items[ModuleNameConstant] = Text("Module Name Constant", secOther, "cstrModule");
  items[ProcedureNameConstant] = Text("Procedure Name Constant", secOther, "cstrProcedure");
  items[AutoPrefixVariableName] = {"Auto Prefix Variable Name", secOther, itText, Held::Number, "", 2};
  items[ViewQuilloWindow] = Flag("View Quillo Window", secOther, 0);
  items[ViewCodeExplorerWindow] = Flag("View Code Explorer Window", secOther, 0);
  items[ViewTipOfTheDay] = Flag("View Tip Of The Day", secOther, 0);
  items[ErrorHandleFile] =
      Text("ErrorHandle File", secFileLocations, "\\quillo\\ErrorHandlers\\basErrorHandle.bas", itFilePath);
  items[CollectionClassTemplate] =
      Text("Collection Class Template", secFileLocations,
           "\\quillo\\Templates\\CollectionClass\\CollectionClass.cls", itFilePath);
  items[ProcedureHeaderFile] =
      Text("Procedure Header File", secFileLocations,
           "\\quillo\\Fragments\\Headers And Comments\\ProcedureHeader.bas", itFilePath);
  items[ModuleHeaderFile] = Text("Module Header File", secFileLocations,
                                 "\\quillo\\Fragments\\Headers And Comments\\ModuleHeader.bas", itFilePath);
  items[PrefixStandardsFile] = Text("Prefix Standards File", secFileLocations, "\\qlotp.ini", itFilePath);
  items[LibraryFolder] = Text("Library Folder", secFileLocations, "\\quillo\\Library\\", itFolderPath);
  items[BaseFolder] = Text("Base Folder", secFileLocations, "\\quillo\\", itFolderPath);
  return items;
}();

const ItemEntry* Entry(int32_t item) {
  if (item < 0 || item >= ItemCount || !kItems[static_cast<size_t>(item)].key) return nullptr;
  return &kItems[static_cast<size_t>(item)];
}

struct SectionEntry {
  int32_t section;
  const char* name;
  int32_t iniFile;
};

constexpr SectionEntry kSections[] = {
    {secDeveloper, "Developer", 0},
    {secErrorHandling, "Error Handling", 0},
    {secFileLocations, "File Locations", 0},
    {secOther, "Other", 0},
    {secScopePrefix, "Scope Prefix", 2},
    {secArgumentPrefix, "Argument Prefix", 2},
    {secProcedureBuilder, "Procedure Builder", 0},
    {secPropertyBuilder, "Property Builder", 0},
    {secMethodBuilder, "Method Builder", 0},
    {secLinesOfCodeBuilder, "Lines Of Code Builder", 0},
    {secSelectCaseFromEnumBuilder, "Select Case From Enum Builder", 0},
    {secConstBuilder, "Const Builder", 0},
    {secFragmentsReference, "fragments/reference", 3},
};

const SectionEntry* SectionOf(int32_t section) {
  for (const auto& entry : kSections)
    if (entry.section == section) return &entry;
  return nullptr;
}

void MissingCase(const std::string& message) {
  ui::MsgBox(message);
}

}  // namespace

bool ItemExists(int32_t item) {
  return Entry(item) != nullptr;
}

std::string Item2Name(int32_t item) {
  if (const ItemEntry* entry = Entry(item)) return entry->key;
  MissingCase("Missing Case in Item2Name" + std::to_string(item));
  return {};
}

int32_t Item2IniItemType(int32_t item) {
  if (const ItemEntry* entry = Entry(item)) return entry->type;
  MissingCase("Missing Case in Item2IniItemType " + Item2Name(item));
  return 0;
}

int32_t ItemInSection(int32_t item) {
  if (const ItemEntry* entry = Entry(item)) return entry->section;
  MissingCase("Missing Case in ItemInSection " + Item2Name(item));
  return 0;
}

int32_t Section2IniFile(int32_t section) {
  if (const SectionEntry* entry = SectionOf(section)) return entry->iniFile;
  MissingCase("Missing Case in Section2IniFile for Section " + Section2Name(section));
  return 0;
}

std::string Section2Name(int32_t section) {
  if (const SectionEntry* entry = SectionOf(section)) return entry->name;
  MissingCase("Missing Case in Section2Name for Section " + std::to_string(section));
  return {};
}

std::string IniFile2Name(int32_t iniFile) {
  switch (iniFile) {
    case 0: return "qlousr.ini";
    case 2: return "qlotp.ini";
    case 3: return "qlorefra.ini";
    default: MissingCase("Missing Case in IniFile2Name for IniFile"); return {};
  }
}

void SetDefaultValues() {
  for (int32_t item = 0; item < ItemCount; ++item) {
    const ItemEntry* entry = Entry(item);
    if (!entry) continue;
    vb::Variant& slot = SettingValues[static_cast<size_t>(item)];
    switch (entry->held) {
      case Held::Text: slot = vb::Variant(std::string(entry->text)); break;
      case Held::Number: slot = vb::Variant(entry->number); break;
      case Held::Boolean: slot = vb::Variant(entry->number != 0); break;
    }
  }
}

std::string Item2ControlType(int32_t item) {
  switch (Item2IniItemType(item)) {
    case itBoolean: return "CHECKBOX";
    case itText:
    case itWholeNumber:
    case itDate:
      switch (item) {
        case Setting::DefaultErrorHandle:
        case Setting::AddErrorHandlingProperty:
        case Setting::AddErrorHandlingMethod:
        case Setting::AddErrorHandlingProcedure:
        case Setting::AutoPrefixVariableName: return "COMBOBOX";
        default: return "TEXTBOX";
      }
    case itListText: return "LISTBOX";
    default: return "TEXTBOX";
  }
}

std::string ControlTypePrefix(const std::string& controlType) {
  if (controlType == "CHECKBOX") return "chk";
  if (controlType == "COMBOBOX") return "cbo";
  if (controlType == "TEXTBOX") return "txt";
  if (controlType == "LISTBOX") return "lst";
  return {};
}

std::string ItemNameStripped(int32_t item) {
  return basGlobal::CharsNotIn(Item2Name(item), " `\"~!@#$%^&*()-+={}[]?<>,.");
}

std::string ItemControlName(int32_t item) {
  return ControlTypePrefix(Item2ControlType(item)) + ItemNameStripped(item);
}

std::string AutoPrefix2Name(int32_t value) {
  switch (value) {
    case 0: return "No Auto Prefix";
    case 1: return "Always Auto Prefix";
    case 2: return "Auto Prefix before capital char";
    default: return {};
  }
}

}  // namespace modIniVarsQuillo
