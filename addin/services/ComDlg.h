#pragma once
// The system's Open and Save file dialogs: set the title, the filter, the initial folder, file name and
// default extension, show the dialog, then read the chosen file back, split into its parts. One object
// serves one dialog: the chosen files are added to FileNames and FileTitles at each showing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/filedialog.h"
#include "platform/vb/collection.h"

class ComDlg {
 public:
  ComDlg();

  void SetAllowMultiSelect(bool bFlag);
  void SetDialogTitle(std::string sCaption);
  // Descriptions and patterns taking turns, joined by "|" or NUL, or as an array.
  void SetFilter(const std::string& vFilter);
  void SetFilter(const std::vector<std::string>& vFilter);
  // The pair at the filter index as "description|pattern"; nothing for index 0.
  std::optional<std::string> Filter() const;
  void SetFilterIndex(int32_t nIndex);
  int32_t FilterIndex() const noexcept { return ofn_.filterIndex; }
  void SetRestoreCurDir(bool bFlag);
  // ORs flags in; they are never taken out again.
  void SetExistFlags(int32_t nFlags);
  void SetCheckBoxVisible(bool bFlag);
  void SetCheckBoxSelected(bool bFlag);
  bool CheckBoxSelected() const noexcept { return (ofn_.flags & ui::OFN_READONLY) != 0; }
  // What the dialog starts with; 261 characters or more are ignored.
  void SetFileName(const std::string& sFileName);
  // What the person chose: "" after a multiple selection.
  const std::string& FileName() const noexcept { return file_name_; }
  vb::Collection<std::string>& FileNames() { return file_names_; }
  const std::string& FileTitle() const noexcept { return file_title_; }
  vb::Collection<std::string>& FileTitles() { return file_titles_; }
  void SetDirectory(std::string sInitDir);
  const std::string& Directory() const noexcept { return directory_; }
  // Every "." removed, three characters at most, lower case.
  void SetExtension(const std::string& sDefExt);
  const std::string& Extension() const noexcept { return extension_; }

  bool ShowOpen();
  // One file only, its folder must exist, and an existing file is confirmed.
  bool ShowSave();

 private:
  void SetFlag(int32_t flag, bool on);
  int32_t ShowDialog(bool open);

  ui::OpenFileName ofn_;
  std::string initial_file_;
  std::string file_name_, file_title_, directory_, extension_;
  vb::Collection<std::string> file_names_, file_titles_;
};
