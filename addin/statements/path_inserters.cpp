// A file or folder the developer picks, put at the caret as a string literal.
#include <string>

#include "addin/codegen/line_insertion.h"
#include "addin/services/ComDlg.h"
#include "addin/services/modFolderChoose.h"
#include "addin/statements/basQuillo.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/paths.h"

namespace basQuillo {

namespace {

// A path may hold a quote; doubled, the literal still compiles.
void LiteralAtCaret(const std::string& path) {
  std::string text = "\"" + vb::Replace(path, "\"", "\"\"") + "\"";
  basGlobal::CodeReplace(text);
}

}  // namespace

void FilenameAdd() {
  vb::Handler h("basQuillo.FilenameAdd");
  h.Trap([] {
    ComDlg dialog;
    dialog.SetFilter("All Files" + vb::vbNullChar + "*.*" + vb::vbNullChar);
    dialog.SetDialogTitle("Select File");
    dialog.ShowOpen();
    if (!dialog.FileName().empty()) LiteralAtCaret(dialog.FileName());
  });
}

void FoldernameAdd() {
  vb::Handler h("basQuillo.FoldernameAdd");
  h.Trap([] {
    const std::string folder = modFolderChoose::BrowseForFolder("", win::CurDir(), 0);
    if (!folder.empty()) LiteralAtCaret(folder);
  });
}

}  // namespace basQuillo
