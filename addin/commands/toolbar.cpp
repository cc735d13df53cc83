/*
 * Places the add-in's command bar where the stored settings say, writes its place back on removal,
 * and switches it on and off in between. ToolBarCreate and ToolBarRemove share four values, each
 * stored under the key prefix plus a fixed name, so both need the same prefix for the place to be
 * found again. ToolbarEnable takes no IDE object and works through the global VBInstance.
 */
#include "addin/commands/toolbar.h"

#include <string>

#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/ide/command_bars.h"
#include "platform/ide/vbe.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/win/settings.h"

namespace basGlobal {

namespace {

constexpr const char* kBarName = "Quillo";
constexpr const char* kExplorerPopupName = "CodeExplorerPopUp";
constexpr const char* kSettingsApp = "Quillo";
constexpr const char* kSettingsSection = "Quillo";

// A stored value that is no number is reported by its key and the default taken instead: without a
// bar, disconnection could never store a good value, and every start would fail the same way.
int32_t PlaceSetting(std::string_view prefix, const char* key, int32_t defaultValue) {
  std::string name = std::string(prefix) + key;
  // The default goes in as text, so a value that was never stored comes back as a number CLng
  // accepts and is not reported.
  std::string text = win::GetSetting(kSettingsApp, kSettingsSection, name, std::to_string(defaultValue));
  int32_t value = defaultValue;
  auto [ok, error] = vb::TryCall([&] { value = vb::CLng(text); });
  if (!ok)
    vb::ReportError(
        vb::Error(error.Number(), error.Source(), name + " = \"" + text + "\": " + error.Description()), 0,
        "basGlobal.ToolBarCreate");
  return ok ? value : defaultValue;
}

void SavePlace(std::string_view prefix, const char* key, int32_t value) {
  win::SaveSetting(kSettingsApp, kSettingsSection, std::string(prefix) + key, std::to_string(value));
}

}  // namespace

void ToolBarCreate(const std::shared_ptr<ide::VBE>& vbe, std::string_view keyPrefix) {
  vb::Handler h("basGlobal.ToolBarCreate");
  h.Trap([&] {
    int32_t position = PlaceSetting(keyPrefix, "ToolbarPos", ide::msoBarTop);
    int32_t rowIndex = PlaceSetting(keyPrefix, "ToolbarIndex", 0);
    int32_t left = PlaceSetting(keyPrefix, "ToolbarLeft", 0);
    int32_t top = PlaceSetting(keyPrefix, "ToolbarTop", 0);
    auto& bars = *ObjRef(ObjRef(vbe)->CommandBars());
    std::shared_ptr<ide::CommandBar> bar;
    // A lookup that fails leaves bar null, which is the sign to add one.
    vb::TryCall([&] { bar = bars.Item(kBarName); });
    if (!bar) bar = bars.Add(kBarName, position, false, true);
    // Needed for a bar that was already there: only a new one got its position from Add.
    bar->SetPosition(position);
    // A docked bar takes its row and the offset along its edge: Top at the left or right side,
    // Left at the top or bottom. At other positions, such as floating, there is no row and both
    // coordinates count.
    switch (position) {
      case ide::msoBarLeft:
      case ide::msoBarRight:
        bar->SetRowIndex(rowIndex);
        bar->SetTop(top);
        break;
      case ide::msoBarTop:
      case ide::msoBarBottom:
        bar->SetRowIndex(rowIndex);
        bar->SetLeft(left);
        break;
      default: bar->SetTop(top); bar->SetLeft(left);
    }
    bar->SetVisible(true);
  });
}

void ToolBarRemove(const std::shared_ptr<ide::VBE>& vbe, std::string_view keyPrefix) {
  // Every step stands in its own TryCall, so a value that can't be read or saved stops neither the
  // other values nor the deletion. The place has to be read before Delete, while the bar still
  // exists.
  std::shared_ptr<ide::CommandBar> bar;
  vb::TryCall([&] { bar = ObjRef(ObjRef(vbe)->CommandBars())->Item(kBarName); });
  vb::TryCall([&] { SavePlace(keyPrefix, "ToolbarPos", ObjRef(bar)->Position()); });
  vb::TryCall([&] { SavePlace(keyPrefix, "ToolbarIndex", ObjRef(bar)->RowIndex()); });
  vb::TryCall([&] { SavePlace(keyPrefix, "ToolbarLeft", ObjRef(bar)->Left()); });
  vb::TryCall([&] { SavePlace(keyPrefix, "ToolbarTop", ObjRef(bar)->Top()); });
  vb::TryCall([&] { ObjRef(bar)->SetVisible(false); });
  vb::TryCall([&] { ObjRef(bar)->Delete(); });
  vb::TryCall([&] { ObjRef(ObjRef(vbe)->CommandBars())->Item(kExplorerPopupName)->Delete(); });
}

void ToolbarEnable(bool enabled) {
  vb::TryCall(
      [&] { ObjRef(ObjRef(ObjRef(VBInstance)->CommandBars())->Item(kBarName))->SetEnabled(enabled); });
  // Kept apart from the bar's own step: when the code window has no such item, this fails alone
  // and the bar keeps its new state.
  vb::TryCall([&] {
    auto& codeWindow = *ObjRef(ObjRef(ObjRef(VBInstance)->CommandBars())->Item("Code Window"));
    ObjRef(ObjRef(codeWindow.Controls())->Item(std::string(kBarName) + " Insert"))->SetEnabled(enabled);
  });
}

}  // namespace basGlobal
