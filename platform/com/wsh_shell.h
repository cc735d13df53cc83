#pragma once
// "WScript.Shell": the scripting host's shell object, of which the add-in uses shortcuts. A shortcut
// reads its .lnk file when it exists; nothing is written before Save.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/com/create_object.h"
#include "platform/com/shell_link.h"

namespace com {

class WshShortcut : public Object {
 public:
  // Reads the link at `fullName` when there is one (a malformed file raises 321 naming it).
  explicit WshShortcut(std::string fullName);
  std::string TypeName() const override { return "IWshShortcut"; }

  const std::string& FullName() const noexcept { return fullName_; }
  const std::string& TargetPath() const noexcept { return link_.targetPath; }
  void SetTargetPath(std::string path) { link_.targetPath = std::move(path); }
  const std::string& Arguments() const noexcept { return link_.arguments; }
  void SetArguments(std::string text) { link_.arguments = std::move(text); }
  const std::string& WorkingDirectory() const noexcept { return link_.workingDirectory; }
  void SetWorkingDirectory(std::string path) { link_.workingDirectory = std::move(path); }
  const std::string& Description() const noexcept { return link_.description; }
  void SetDescription(std::string text) { link_.description = std::move(text); }
  // "path,index"; a text without a comma is a path with index 0.
  std::string IconLocation() const;
  void SetIconLocation(std::string_view location);
  // "Alt+Ctrl+Shift+K" (the modifiers present, then the key); "" for none. Setting takes the parts
  // in any order and case; a key it does not know raises 5.
  std::string Hotkey() const;
  void SetHotkey(std::string_view hotkey);
  // 1 normal, 3 maximised, 7 minimised; the file keeps any other value as 1.
  int32_t WindowStyle() const noexcept { return static_cast<int32_t>(link_.showCommand); }
  void SetWindowStyle(int32_t style) { link_.showCommand = static_cast<uint32_t>(style); }
  // Writes the link (through a temporary file renamed into place).
  void Save();

 private:
  std::string fullName_;
  ShellLink link_;
};

class WshShell : public Object {
 public:
  std::string TypeName() const override { return "IWshShell3"; }
  // The shortcut of a path ending in ".lnk": read when the file exists, new otherwise.
  std::shared_ptr<WshShortcut> CreateShortcut(std::string_view pathLink);
};

}  // namespace com
