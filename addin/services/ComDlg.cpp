/*
 * Gathers the dialog's settings in one structure, shows the system dialog on it and splits the
 * answer into folder, titles, names and extension. The setters only change the structure or the
 * initial file name, so they have to run before the dialog is shown. When the dialog returns 0,
 * the results of an earlier showing stay as they were.
 */
#include "addin/services/ComDlg.h"

#include "platform/ui/window.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace {

constexpr int32_t kMaxPath = 260;
constexpr int32_t kMultiSelectBuffer = 13001;

std::string UpToNul(const std::string& s) {
  return s.substr(0, s.find('\0'));
}

}  // namespace

ComDlg::ComDlg() {
  ofn_.flags = ui::OFN_EXPLORER | ui::OFN_LONGNAMES | ui::OFN_HIDEREADONLY;
}

void ComDlg::SetFlag(int32_t flag, bool on) {
  ofn_.flags = on ? (ofn_.flags | flag) : (ofn_.flags & ~flag);
}

void ComDlg::SetAllowMultiSelect(bool bFlag) {
  SetFlag(ui::OFN_ALLOWMULTISELECT, bFlag);
}
void ComDlg::SetDialogTitle(std::string sCaption) {
  ofn_.title = std::move(sCaption);
}

void ComDlg::SetFilter(const std::string& vFilter) {
  // The dialog reads a list of strings that each end in NUL, so the last pattern gets one too.
  ofn_.filter = vb::Replace(vFilter, "|", vb::vbNullChar) + '\0';
}
void ComDlg::SetFilter(const std::vector<std::string>& vFilter) {
  SetFilter(vb::Join(vFilter, vb::vbNullChar));
}

std::optional<std::string> ComDlg::Filter() const {
  int32_t n = ofn_.filterIndex;
  if (n == 0) return std::nullopt;
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t end; (end = ofn_.filter.find('\0', start)) != std::string::npos; start = end + 1)
    parts.push_back(ofn_.filter.substr(start, end - start));
  parts.push_back(ofn_.filter.substr(start));
  // Index n takes parts 2n-2 and 2n-1: with "A|*.a|B|*.b", index 2 takes parts 2 and 3 and gives
  // "B|*.b". A negative index or one past the pairs raises.
  if (n < 0 || static_cast<size_t>(2 * n) > parts.size()) vb::Raise(vb::errSubscript);
  return parts[static_cast<size_t>(2 * n - 2)] + "|" + parts[static_cast<size_t>(2 * n - 1)];
}

void ComDlg::SetFilterIndex(int32_t nIndex) {
  ofn_.filterIndex = nIndex;
}
void ComDlg::SetRestoreCurDir(bool bFlag) {
  SetFlag(ui::OFN_NOCHANGEDIR, bFlag);
}
void ComDlg::SetExistFlags(int32_t nFlags) {
  ofn_.flags |= nFlags;
}
void ComDlg::SetCheckBoxVisible(bool bFlag) {
  // The flag hides the box, hence the negation.
  SetFlag(ui::OFN_HIDEREADONLY, !bFlag);
}
void ComDlg::SetCheckBoxSelected(bool bFlag) {
  SetFlag(ui::OFN_READONLY, bFlag);
}

void ComDlg::SetFileName(const std::string& sFileName) {
  if (sFileName.size() <= static_cast<size_t>(kMaxPath)) initial_file_ = sFileName;
}

void ComDlg::SetDirectory(std::string sInitDir) {
  ofn_.initialDir = std::move(sInitDir);
}

void ComDlg::SetExtension(const std::string& sDefExt) {
  // Cut after the dots are gone: ".html" becomes "htm".
  ofn_.defExt = vb::LCase(vb::Left(vb::Replace(sDefExt, ".", ""), 3));
}

bool ComDlg::ShowOpen() {
  return ShowDialog(true) != 0;
}

bool ComDlg::ShowSave() {
  // These flags stay set in the object after the dialog closes.
  SetFlag(ui::OFN_ALLOWMULTISELECT, false);
  SetFlag(ui::OFN_PATHMUSTEXIST, true);
  SetFlag(ui::OFN_OVERWRITEPROMPT, true);
  return ShowDialog(false) != 0;
}

int32_t ComDlg::ShowDialog(bool open) {
  ofn_.lStructSize = 76;
  ofn_.hwndOwner = ui::GetActiveWindow();
  // A ticked read-only box has to be seen.
  if (ofn_.flags & ui::OFN_READONLY) SetFlag(ui::OFN_HIDEREADONLY, false);
  ofn_.maxFile = (ofn_.flags & ui::OFN_ALLOWMULTISELECT) ? kMultiSelectBuffer : kMaxPath + 1;
  ofn_.file = initial_file_;
  // One less than maxFile, since the string's own terminator fills the last place.
  ofn_.file.resize(static_cast<size_t>(ofn_.maxFile - 1), '\0');
  ofn_.fileTitle.assign(static_cast<size_t>(kMaxPath + 1), '\0');

  int32_t result = open ? ui::GetOpenFileNameA(ofn_) : ui::GetSaveFileNameA(ofn_);
  if (result == 0) return 0;
  // The buffers are ours and keep their length: what the dialog did not write stays NUL.
  if (ofn_.file.size() < static_cast<size_t>(ofn_.maxFile))
    ofn_.file.resize(static_cast<size_t>(ofn_.maxFile), '\0');

  // A single NUL parts the names of a multiple selection; two in a row end the answer.
  size_t end = ofn_.file.find(std::string(2, '\0'));
  if (end == std::string::npos) return result;
  file_name_ = ofn_.file.substr(0, end);
  file_title_ = UpToNul(ofn_.fileTitle);
  // fileOffset counts from 0 to the file's name: in "C:\dir\a.txt" it is 7, and the six characters
  // "C:\dir" are the folder, without its last backslash.
  directory_ = vb::Left(file_name_, ofn_.fileOffset - 1);
  if (ofn_.fileExtension != 0) extension_ = vb::Mid(file_name_, ofn_.fileExtension + 1);

  std::vector<std::string> parts;
  // The dialog gives no title for a multiple selection; its answer is then the folder followed by
  // the names.
  if (file_title_.empty()) {
    size_t start = 0;
    for (size_t nul; (nul = file_name_.find('\0', start)) != std::string::npos; start = nul + 1)
      parts.push_back(file_name_.substr(start, nul - start));
    parts.push_back(file_name_.substr(start));
  }
  if (parts.size() > 1) {
    // A root folder comes as "C:\" here; without its backslash the join below gives "C:\a.txt",
    // not a doubled one.
    if (directory_.size() == 3) directory_.pop_back();
    for (size_t i = 1; i < parts.size(); ++i) {
      file_titles_.Add(parts[i]);
      file_names_.Add(parts[i].find('\\') != std::string::npos ? parts[i] : directory_ + "\\" + parts[i]);
    }
    file_name_.clear();
  } else if (parts.empty()) {
    file_titles_.Add(vb::Mid(file_name_, ofn_.fileOffset + 1));
    file_names_.Add(file_name_);
  }
  // A bare drive such as "C:" gets its backslash back, as it would otherwise mean the drive's
  // current folder.
  if (directory_.size() == 2) directory_ += "\\";
  return result;
}
