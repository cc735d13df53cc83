// Named arguments for the call being typed: the called procedure found from the text left of the
// caret, and its arguments not named yet offered in the chooser.
#include <memory>
#include <string>
#include <vector>

#include "addin/codegen/statement_commands.h"

#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "addin/statements/basQuillo.h"
#include "addin/statements/frmSelectFromList.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/vbe.h"
#include "platform/ui/user.h"
#include "platform/vb/code_text.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace basQuillo {

namespace {

// The complete identifiers of the call text, in order; one inside a string literal is no word, and
// the word still being typed at the end is not complete.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (vb::IsNameChar(c)) {
      word += c;
      continue;
    }
    if (!word.empty() && vb::IsCharAlpha(word.front())) words.push_back(word);
    word.clear();
    if (c == '"') {
      const size_t close = text.find('"', i + 1);
      i = close == std::string::npos ? text.size() : close;
    }
  }
  return words;
}

std::shared_ptr<Ky_ProcDef> Called(const std::vector<std::string>& words, std::string& word) {
  const auto procs = ModuleProcs();
  for (auto it = words.rbegin(); it != words.rend(); ++it) {
    const std::shared_ptr<Ky_ProcDef>* found = procs ? procs->Find(*it) : nullptr;
    if (!found && ProjectProcs) found = ProjectProcs->Find(*it);
    // The language's own library only.
    if (!found && LibraryProcs) found = LibraryProcs->Items().Find("VBA." + *it);
    if (found && *found) {
      word = *it;
      return *found;
    }
  }
  return nullptr;
}

}  // namespace

void ExplicitArgumentAdd() {
  vb::Handler h("basQuillo.ExplicitArgumentAdd");
  h.Trap([] {
    auto pane = ObjRef(ObjRef(VBInstance)->ActiveCodePane());
    auto& code = *ObjRef(pane->CodeModule());
    int32_t line = 0, column = 0, endLine = 0, endColumn = 0;
    pane->GetSelection(line, column, endLine, endColumn);
    const int32_t count = code.CountOfLines();
    std::string call = line <= count ? vb::LTrim(vb::Left(code.Lines(line, 1), column - 1)) : std::string();
    // A call continued from the lines above.
    for (int32_t above = line - 1; above >= 1; --above) {
      const std::string text = code.Lines(above, 1);
      if (!vb::IsContinued(text)) break;
      call = vb::Left(vb::RTrim(text), vb::Len(vb::RTrim(text)) - 1) + call;
    }
    // Words in a comment name no procedure.
    call = call.substr(0, vb::CommentStart(call));
    std::string word;
    auto procedure = Called(Words(call), word);
    if (!procedure) {
      ui::MsgBox("The called procedure is missing", ui::vbOKOnly);
      return;
    }
    auto arguments = procedure->ProcArguments();
    if (!arguments || arguments->Count() == 0) return;
    const std::string rest = vb::Mid(call, vb::InStrRev(call, word) + vb::Len(word) + 1);
    auto form = frmSelectFromList::Instance();
    form->init(Statement::ExplicitArgument);
    const bool named = vb::InStr(rest, ":=") > 0;
    if (vb::Len(rest) >= 2 && !named) {
      ui::Unload(*form);
      return;
    }
    for (const auto& argument : arguments->Items())
      if (vb::Len(rest) < 2 || vb::InStr(rest, argument->Name() + ":=", vb::vbTextCompare) == 0)
        form->lstList->AddItem(argument->Name());
    if (form->lstList->ListCount() == 0) {
      ui::Unload(*form);
      return;
    }
    form->lstList->SetListIndex(0);
    form->Show(ModalFlag);
  });
}

}  // namespace basQuillo
