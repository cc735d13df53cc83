#pragma once
// The user settings: a fixed table of numbered items, each with a key, a value type and a section that
// lies in one of the add-in's INI files; the values every subsystem reads (SettingValues); the loader
// that fills them from the files, and the two procedures that move them to and from the settings
// dialog's controls.
#include <array>
#include <cstdint>
#include <string>

#include "platform/vb/variant.h"

namespace ui {
class Form;
}

// The items by number; 15, 16, 17 and 50 carry none.
namespace Setting {
enum Item : int32_t {
  Developer = 0,
  Initials = 1,
  Organization = 2,
  Copyright = 3,
  DefaultErrorHandle = 4,
  ErrorHandleProcedure = 5,
  ErrorHandleModule = 6,
  ErrorHandler = 7,
  ExitHandler = 8,
  MakeProcedureConstantTrue = 9,
  MakeModuleConstantTrue = 10,
  PrefixModule = 11,
  PrefixGlobal = 12,
  PrefixByRef = 13,
  PrefixByVal = 14,
  AddErrorHandlingProperty = 18,
  AddPropertyConstant = 19,
  AddModuleConstantProperty = 20,
  SetPickedUpNameUCase = 21,
  ConstTag = 22,
  ConstTagBeforeTypeTag = 23,
  AddErrorHandlingMethod = 24,
  AddHeaderMethod = 25,
  AddMethodConstant = 26,
  AddModuleConstantMethod = 27,
  AddHourglassMethod = 28,
  AddErrorHandlingProcedure = 29,
  AddHeaderProcedure = 30,
  AddProcedureConstant = 31,
  AddModuleConstantProcedure = 32,
  AddHourglassProcedure = 33,
  ArgumentsOnSeparateLines = 34,
  AddReturnStatement = 35,
  OpenOnCurrentProject = 36,
  IncludeComment = 37,
  ExplicitArguments = 38,
  EachArgumentOnANewLine = 39,
  AddCaseElse = 40,
  InsertReturnValues = 41,
  CodeCaseElse = 42,
  DeclarationIndented = 43,
  ModuleNameConstant = 44,
  ProcedureNameConstant = 45,
  AutoPrefixVariableName = 46,
  ViewQuilloWindow = 47,
  ViewCodeExplorerWindow = 48,
  ViewTipOfTheDay = 49,
  ErrorHandleFile = 51,
  CollectionClassTemplate = 52,
  ProcedureHeaderFile = 53,
  ModuleHeaderFile = 54,
  PrefixStandardsFile = 55,
  LibraryFolder = 56,
  BaseFolder = 57,
};
}  // namespace Setting

// One slot per item number 0 to 57. A default true/false is held as -1 or 0, a value read from a file
// as a Boolean: readers take a true/false setting through its text form (IsTrueString) or compare it
// with 0.
inline std::array<vb::Variant, 58> SettingValues;

// The setting's value as text; error 9 for a number outside the table.
std::string SettingText(int32_t item);
// A true/false setting, read through its text form as every reader takes it.
bool SettingIsOn(int32_t item);

namespace modIniVarsQuillo {

inline constexpr int32_t ItemCount = 58;

// The form the loader opens at first use; the settings dialog registers itself under this name.
inline constexpr const char* SettingsFormName = "frmSettings";

// Value types of Item2IniItemType.
enum IniItemType : int32_t {
  itText = 0,
  itWholeNumber = 1,
  itBoolean = 2,
  itDate = 3,
  itFilePath = 4,
  itFolderPath = 5,
  itListText = 6,
};

// The lookups. A number without an entry shows "Missing Case in ..." and gives "" or 0.
std::string Item2Name(int32_t item);
int32_t Item2IniItemType(int32_t item);
int32_t ItemInSection(int32_t item);
int32_t Section2IniFile(int32_t section);
std::string Section2Name(int32_t section);
std::string IniFile2Name(int32_t iniFile);

// Whether the item number carries an item (15, 16, 17 and 50 do not).
bool ItemExists(int32_t item);

void SetDefaultValues();
// Defaults, then the INI files (missing keys written back with their defaults); with showDialogs the
// settings dialog opens at first use and offers the two dockable windows.
void InitializeGlobalVars(bool showDialogs);

// "CHECKBOX", "COMBOBOX", "TEXTBOX" or "LISTBOX".
std::string Item2ControlType(int32_t item);
// "chk", "cbo", "txt", "lst"; "" for any other text.
std::string ControlTypePrefix(const std::string& controlType);
std::string ItemNameStripped(int32_t item);
// The name of the item's control on the settings dialog ("txtDeveloper", "chkViewQuilloWindow").
std::string ItemControlName(int32_t item);
// "No Auto Prefix", "Always Auto Prefix", "Auto Prefix before capital char"; "" otherwise.
std::string AutoPrefix2Name(int32_t value);

// Every item's value into its control of the dialog, and back into the INI files (then reloaded).
// Saving returns the first file that could not be written, "" when every one was.
void Form_Load_Settings(ui::Form& form);
std::string Form_Save_Settings(ui::Form& form);

}  // namespace modIniVarsQuillo
