// Moving the settings between SettingValues and the settings dialog's controls, one control per item.
#include <memory>
#include <string>

#include "addin/services/Ky_IniFile.h"
#include "addin/services/modCodeFolders.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/text_utilities.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/form.h"
#include "platform/ui/listbox.h"
#include "platform/ui/textbox.h"
#include "platform/vb/error.h"

namespace modIniVarsQuillo {

namespace {

void SetControlText(ui::Control& control, const std::string& text) {
  if (auto* textBox = dynamic_cast<ui::TextBox*>(&control)) {
    textBox->SetText(text);
  } else if (auto* combo = dynamic_cast<ui::ComboBox*>(&control)) {
    combo->SetText(text);
  } else {
    vb::Raise(vb::errNoSuchMember, control.Name());
  }
}

std::string ControlText(const ui::Control& control) {
  if (const auto* textBox = dynamic_cast<const ui::TextBox*>(&control)) return textBox->Text();
  if (const auto* combo = dynamic_cast<const ui::ComboBox*>(&control)) return combo->Text();
  if (const auto* list = dynamic_cast<const ui::ListBox*>(&control)) return list->Text();
  vb::Raise(vb::errNoSuchMember, control.Name());
}

}  // namespace

void Form_Load_Settings(ui::Form& form) {
  vb::Handler handler("modIniVarsQuillo.Form_Load_Settings");
  for (int32_t item = 0; item < ItemCount; ++item) {
    if (!ItemExists(item)) continue;
    ui::Control* control = form.Controls().Find(ItemControlName(item));
    if (!control) continue;
    const vb::Variant& value = SettingValues[static_cast<size_t>(item)];
    handler.Trap([&] {
      if (auto* check = dynamic_cast<ui::CheckBox*>(control)) {
        check->SetValue(basGlobal::IsTrueString(vb::CStr(value)) != 0 ? 1 : 0);
      } else if (item == Setting::AutoPrefixVariableName) {
        auto& combo = dynamic_cast<ui::ListControl&>(*control);
        for (int32_t choice = 0; choice <= 2; ++choice) combo.AddItem(AutoPrefix2Name(choice));
        combo.SetListIndex(vb::CLng(value));
      } else {
        SetControlText(*control, vb::CStr(value));
      }
    });
  }
}

std::string Form_Save_Settings(ui::Form& form) {
  std::shared_ptr<Ky_IniFile> ini;
  std::string file, unsaved;
  auto save = [&] {
    // The dialog says once which file refused; the file's own report would say it again.
    if (ini && !ini->Save(true) && unsaved.empty()) unsaved = file;
  };
  for (int32_t item = 0; item < ItemCount; ++item) {
    if (!ItemExists(item)) continue;
    // A failing item is skipped without a report; the next one is written.
    vb::TryCall([&] {
      std::string target = modCodeFolders::BuildPath(
          {modCodeFolders::AppFolder(), IniFile2Name(Section2IniFile(ItemInSection(item)))});
      if (!ini || !vb::TextEquals(ini->Name(), target)) {
        if (ini && !ini->Name().empty()) save();
        ini = std::make_shared<Ky_IniFile>();
        ini->SetName(target);
        file = target;
      }
      ui::Control& control = form.Controls().Item(ItemControlName(item));
      std::string text;
      if (const auto* check = dynamic_cast<const ui::CheckBox*>(&control)) {
        text = check->Value() != 0 ? "-1" : "0";
      } else if (item == Setting::AutoPrefixVariableName) {
        text = std::to_string(dynamic_cast<const ui::ListControl&>(control).ListIndex());
      } else {
        text = ControlText(control);
      }
      ini->SetValue(Section2Name(ItemInSection(item)), Item2Name(item), text);
    });
  }
  save();
  InitializeGlobalVars(false);
  return unsaved;
}

}  // namespace modIniVarsQuillo
