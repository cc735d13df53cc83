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

// One slot per item number 0 to 57. A default true/false is held as -1 or 0, a value read from a file
// as a Boolean: readers take a true/false setting through its text form (IsTrueString) or compare it
// with 0.
inline std::array<vb::Variant, 58> SettingValues;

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
void Form_Load_Settings(ui::Form& form);
void Form_Save_Settings(ui::Form& form);

}  // namespace modIniVarsQuillo
