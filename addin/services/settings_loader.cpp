// Filling SettingValues from the INI files, and the first-use dialog and offers at start-up.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "addin/services/Ky_IniFile.h"
#include "addin/services/late_bound.h"
#include "addin/services/modCodeFolders.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/object_ref.h"
#include "addin/services/tool_windows.h"
#include "platform/ide/window.h"
#include "platform/ui/form.h"
#include "platform/ui/user.h"
#include "platform/vb/error.h"

namespace modIniVarsQuillo {

namespace {

std::string FileOfItem(int32_t item) {
  return IniFile2Name(Section2IniFile(ItemInSection(item)));
}

// The settings dialog in first-use mode: it asks for the personal data once. Modal: start-up waits.
void ShowFirstUseDialog() {
  std::shared_ptr<ui::Form> form;
  vb::TryCall([&] { form = LateBound::FormNamed(SettingsFormName); });
  if (!form) return;
  vb::TryCall([&] { ui::CallByName(form, "FirstUse", {vb::Variant(true)}); });
  vb::TryCall([&] { form->Show(ui::vbModal); });
}

struct WindowOffer {
  int32_t item;
  const char* text;
  std::shared_ptr<ide::Window>* window;
};

const WindowOffer kCodeExplorerOffer = {
    Setting::ViewCodeExplorerWindow,
    "Quillo Code Explorer is a replacement of the VB Project Explorer\r\n"
    "which let's you find procedures more easily.\r\n"
    "It is best docked to the left side of the code pane.\r\n"
    "\r\n"
    "Availability of the Code Explorer can be set on the Settings dialog (Other)\r\n"
    "The Code Explorer can also be activated from menu: Quillo > Tools\r\n"
    "\r\n"
    "Do you want the Code Explorer dockable window opened?",
    &CodeExplorerWindow};

const WindowOffer kShortcutsOffer = {
    Setting::ViewQuilloWindow,
    "Quillo Shortcuts and Search is a dockable window to give fast access\r\n"
    "to Quillo code builders and procedures and fragments.\r\n"
    "It is best docked to the right side of the code pane.\r\n"
    "\r\n"
    "Availability of the Shortcuts and Search can be set on the Settings dialog (Other)\r\n"
    "Shortcuts and Search can also be activated from menu: Quillo > Tools\r\n"
    "\r\n"
    "Do you want the Shortcuts and Search dockable window opened?",
    &DirectAccessWindow};

// Offers a dockable window that is off; Yes switches its setting on at once, in memory and in its file.
// The window is shown when it exists; at connection it does not yet, and follows the setting when it
// is created.
bool Offer(const WindowOffer& offer) {
  vb::Variant& setting = SettingValues[static_cast<size_t>(offer.item)];
  bool off = false;
  vb::TryCall([&] { off = setting == vb::Variant(int16_t{0}); });
  if (!off) return false;
  int32_t answer = 0;
  vb::TryCall([&] { answer = ui::MsgBox(offer.text, ui::vbYesNo | ui::vbQuestion); });
  if (answer != ui::vbYes) return false;
  setting = vb::Variant(int16_t{-1});
  vb::TryCall([&] {
    auto ini = std::make_shared<Ky_IniFile>();
    ini->SetName(modCodeFolders::BuildPath({modCodeFolders::AppFolder(), FileOfItem(offer.item)}));
    ini->SetValue(Section2Name(ItemInSection(offer.item)), Item2Name(offer.item), "-1");
    ini->Save();
  });
  vb::TryCall([&] { ObjRef(*offer.window)->SetVisible(true); });
  return true;
}

void FirstUse(bool keysAdded) {
  if (keysAdded) {
    ShowFirstUseDialog();
    return;
  }
  for (int32_t item = Setting::Developer; item <= Setting::Copyright; ++item) {
    bool empty = false;
    vb::TryCall([&] { empty = SettingText(item).empty(); });
    if (!empty) return;
  }
  ShowFirstUseDialog();
  bool accepted = Offer(kCodeExplorerOffer);
  accepted = Offer(kShortcutsOffer) || accepted;
  if (accepted) vb::TryCall([] { ui::MsgBox("Don't forget to dock it"); });
}

}  // namespace

void InitializeGlobalVars(bool showDialogs) {
  // The error report names the step as its line and, while an item is handled, the item's key and the
  // text last read from a file.
  int32_t step = 0;
  std::string itemKey, lastRead;
  bool keysAdded = false;

  auto [ok, error] = vb::TryCall([&] {
    step = 10;
    SetDefaultValues();

    step = 20;
    std::vector<std::string> files;
    vb::TryCall([&] {
      for (int32_t item = 0; item < ItemCount; ++item) {
        if (!ItemExists(item)) continue;
        std::string file = FileOfItem(item);
        if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
      }
    });

    for (const std::string& file : files) {
      step = 30;
      auto ini = std::make_shared<Ky_IniFile>();
      bool fileKeysAdded = false;
      step = 40;
      ini->SetName(file);
      for (int32_t item = 0; item < ItemCount; ++item) {
        if (!ItemExists(item) || FileOfItem(item) != file) continue;
        std::string section = Section2Name(ItemInSection(item));
        std::string key = Item2Name(item);
        step = 40;
        itemKey.clear();
        bool exists = ini->ValueExists(section, key);
        step = 50;
        itemKey = key;
        vb::Variant& slot = SettingValues[static_cast<size_t>(item)];
        if (!exists) {
          ini->SetValue(section, key, vb::CStr(slot));
          fileKeysAdded = keysAdded = true;
          continue;
        }
        lastRead = ini->Value(section, key);
        switch (Item2IniItemType(item)) {
          case itWholeNumber:
            if (!lastRead.empty()) slot = vb::Variant(vb::CLng(lastRead));
            break;
          case itBoolean:
            if (!lastRead.empty()) slot = vb::Variant(vb::CBool(lastRead));
            break;
          case itDate:
            if (!lastRead.empty()) slot = vb::Variant(vb::CDate(lastRead));
            break;
          default: slot = vb::Variant(lastRead); break;
        }
      }
      step = 50;
      itemKey.clear();
      if (fileKeysAdded) ini->Save();
    }
  });
  if (!ok) {
    std::string detail = itemKey.empty() ? std::string() : itemKey + ": " + lastRead;
    vb::ReportError(error, step, "modIniVarsQuillo.InitializeGlobalVars" + detail);
    return;
  }
  if (showDialogs) FirstUse(keysAdded);
}

}  // namespace modIniVarsQuillo
