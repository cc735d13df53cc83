#include "platform/com/wsh_shell.h"

#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/wholefile.h"

namespace com {

namespace {

enum HotkeyModifier : uint16_t { kShift = 0x100, kCtrl = 0x200, kAlt = 0x400 };

// The key's name: a letter, a digit or F1 to F24; "" for another key.
std::string KeyName(uint32_t vk) {
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return std::string(1, static_cast<char>(vk));
  std::string name;
  if (vk >= 0x70 && vk <= 0x87) name = 'F' + std::to_string(vk - 0x70 + 1);
  return name;
}

uint16_t KeyCode(const std::string& name) {
  std::string key = vb::UCase(name);
  if (key.size() == 1 && ((key[0] >= '0' && key[0] <= '9') || (key[0] >= 'A' && key[0] <= 'Z')))
    return static_cast<uint16_t>(key[0]);
  if (key.size() >= 2 && key[0] == 'F' && vb::IsNumeric(key.substr(1))) {
    int32_t n = vb::CLng(key.substr(1));
    if (n >= 1 && n <= 24) return static_cast<uint16_t>(0x70 + n - 1);
  }
  vb::Raise(vb::errInvalidCall, "WshShortcut", "Not a hotkey: " + name);
}

}  // namespace

WshShortcut::WshShortcut(std::string fullName) : fullName_(std::move(fullName)) {
  // No file there is a new shortcut; the read tells, without asking first whether the file exists.
  std::string bytes;
  auto [read, error] = vb::TryCall([&] { bytes = win::ReadWholeFile(fullName_); });
  if (read) {
    link_ = ReadShellLink(bytes, fullName_);
  } else if (error.Number() != vb::errFileNotFound && error.Number() != vb::errPathNotFound &&
             error.Number() != vb::errBadFileNameOrNumber) {
    throw error;
  }
}

std::string WshShortcut::IconLocation() const {
  return link_.iconPath + "," + std::to_string(link_.iconIndex);
}

void WshShortcut::SetIconLocation(std::string_view location) {
  size_t comma = location.rfind(',');
  int32_t index = 0;
  if (comma != std::string_view::npos) {
    std::string number = vb::Trim(location.substr(comma + 1));
    if (!vb::IsNumeric(number)) vb::Raise(vb::errInvalidCall, "WshShortcut", "Not an icon index: " + number);
    index = vb::CLng(number);
  }
  link_.iconPath = std::string(location.substr(0, comma));
  link_.iconIndex = index;
}

std::string WshShortcut::Hotkey() const {
  std::string key = KeyName(link_.hotkey & 0xFF);
  if (key.empty()) return {};
  std::string text;
  if (link_.hotkey & kAlt) text += "Alt+";
  if (link_.hotkey & kCtrl) text += "Ctrl+";
  if (link_.hotkey & kShift) text += "Shift+";
  return text + key;
}

void WshShortcut::SetHotkey(std::string_view hotkey) {
  uint16_t value = 0;
  if (!vb::Trim(hotkey).empty()) {
    auto parts = vb::Split(hotkey, "+");
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
      std::string part = vb::Trim(parts[i]);
      if (vb::TextEquals(part, "Alt"))
        value |= kAlt;
      else if (vb::TextEquals(part, "Ctrl"))
        value |= kCtrl;
      else if (vb::TextEquals(part, "Shift"))
        value |= kShift;
      else
        vb::Raise(vb::errInvalidCall, "WshShortcut", "Not a hotkey: " + std::string(hotkey));
    }
    value |= KeyCode(vb::Trim(parts.back()));
  }
  link_.hotkey = value;
}

void WshShortcut::Save() {
  vb::FaultPoint("com.WshShortcut.Save", fullName_);
  // The write's own error names no file: the shortcut is named, as Windows Script Host names it.
  auto [saved, error] = vb::TryCall([&] { win::WriteWholeFile(fullName_, WriteShellLink(link_)); });
  if (!saved)
    vb::Raise(error.Number(), "WshShortcut",
              "Unable to save shortcut \"" + fullName_ + "\": " + error.Description());
}

std::shared_ptr<WshShortcut> WshShell::CreateShortcut(std::string_view pathLink) {
  vb::FaultPoint("com.WshShell.CreateShortcut", pathLink);
  std::string path = win::FullPath(pathLink);
  if (path.size() < 4 || !vb::TextEquals(std::string_view(path).substr(path.size() - 4), ".lnk"))
    vb::Raise(vb::errInvalidCall, "WshShell", "The shortcut pathname must end with .lnk: " + path);
  return std::make_shared<WshShortcut>(path);
}

}  // namespace com
