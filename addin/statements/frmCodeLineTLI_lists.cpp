// The Line of Code Builder's lists: the groups, the procedures of the chosen group with the return-type
// filter, the call line of the chosen procedure, the help lookup and the nested expression builder.
#include "addin/codegen/list_helpers.h"
#include "addin/model/active_ide.h"
#include "addin/model/code_pane.h"
#include "addin/model/model_lookups.h"
#include "addin/services/globals.h"
#include "addin/services/late_bound.h"
#include "addin/services/object_ref.h"
#include "addin/statements/frmCodeLineTLI.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/vbe.h"
#include "platform/ide/window.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/keys.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace {

// The project is part of the key because two projects can each have a procedure of the same name:
// "A.Open" and "B.Open" stay apart. Two procedures alike in both project and name get the same
// key.
std::string Key(const Ky_ProcDef& proc) {
  return proc.Project() + "." + proc.Name();
}

void AddKeyed(Ky_ProcDefs& procs, const std::shared_ptr<Ky_ProcDef>& proc) {
  procs.AddProc(proc, Key(*proc));
}

// A type list such as "Long, String" or "(Long, String)" names the type as one of its words.
bool TypeListNames(const std::string& list, const std::string& type) {
  // Commas become blanks first, so "(Long,String)" splits into "(Long" and "String)", and
  // stripping the parentheses leaves the bare names. Words are compared whole and without regard
  // to case, so "Long" does not match "LongPtr". A comma followed by a blank yields an empty word,
  // which is skipped.
  for (const std::string& piece : vb::Split(vb::Replace(list, ",", " "), " ")) {
    std::string word = piece;
    std::erase_if(word, [](char c) { return c == '(' || c == ')'; });
    if (!word.empty() && vb::TextEquals(word, type)) return true;
  }
  return false;
}

}  // namespace

// The two entries go into the shared ProcGroups, so each is looked up first and a second call adds
// nothing.
void frmCodeLineTLI::AddToGroups() {
  auto& groups = *ObjRef(ProcGroups);
  if (!groups.Find("<All>"))
    groups.Add(std::make_shared<clsGroup>(clsGroup{"<All>", "", 0, 0, "", "Show All Procedures"}), "<All>");
  if (!groups.Find("<Current Project>"))
    groups.Add(std::make_shared<clsGroup>(clsGroup{"<Current Project>", active_ide::ProjectName(), 0, 0, "",
                                                   "Show Procedures From Current Project"}),
               "<Current Project>");
}

void frmCodeLineTLI::CurProjProcsAdd() {
  // A new collection rather than a cleared one: ProcsList may have made mcolShownProcs the same
  // object as the old one, and the rows on screen still refer to it. Sources that are null are
  // skipped.
  mcolAllProcs = std::make_shared<Ky_ProcDefs>();
  for (const auto* source :
       {LibraryProcs ? &LibraryProcs->Items() : nullptr,
        LibraryFolderProcs ? &LibraryFolderProcs->Items() : nullptr, ProjectProcs.get(), ModuleProcs.get()})
    if (source)
      for (const auto& proc : *source) AddKeyed(*mcolAllProcs, proc);
}

// The number stored with a row is the group's position in ProcGroups, counted from 1.
// lstGroups_Click finds the group by it, so ProcGroups must keep its order for as long as the list
// is shown.
void frmCodeLineTLI::GroupsList() {
  lstProcs->Clear();
  txtProcLine->SetText("");
  txtInfoProc->SetText("");
  lstGroups->Clear();
  int32_t position = 0;
  for (const auto& group : *ObjRef(ProcGroups))
    basGlobal::ListItemAddNew(*lstGroups, group->Name, ++position);
}

void frmCodeLineTLI::lstGroups_Click() {
  vb::Handler h("frmCodeLineTLI.lstGroups_Click");
  h.Trap([&] {
    lblInfo->SetCaption("");
    txtInfoProc->SetText("");
    const int32_t index = lstGroups->ListIndex();
    if (index < 0) return;
    const auto& group = *ObjRef(ProcGroups)->Item(lstGroups->ItemData(index));
    std::string info = (group.TypeKindStr.empty() ? "" : group.TypeKindStr + " ") + group.Name;
    if (!group.Project.empty()) info += vb::vbCrLf + "Member of " + group.Project;
    if (!group.HelpStr.empty()) info += vb::vbCrLf + group.HelpStr;
    lblInfo->SetCaption(info);
    const std::string text = lstGroups->List(index);
    ProcsList(text);
    lstGroups->SetToolTipText(text);
    // Cleared before row 0 is selected below, so that a call line lstProcs_Click writes for that
    // row is not wiped again.
    txtProcLine->SetText("");
    txtInfoProc->SetText("");
    if (lstProcs->ListCount() == 0) {
      cmdHelpFile->SetEnabled(false);
      return;
    }
    // The row must be selected before ChosenProc is asked, since that answers null without a
    // selection.
    lstProcs->SetListIndex(0);
    const auto proc = ChosenProc();
    // Only the members of type libraries have a help topic of their own.
    cmdHelpFile->SetEnabled(proc && !proc->IsLibraryProcedure() &&
                            !vb::TextEquals(proc->Project(), active_ide::ProjectName()));
  });
}

bool frmCodeLineTLI::ReturnTypePasses(const Ky_ProcDef& proc) const {
  const std::string& returns = proc.ProcReturnType();
  // An empty filter lets everything through, Subs included.
  if (return_types_.empty()) return true;
  // The return type is looked up with a comma on both sides, ",Long,", so that part of a longer
  // type name is no match. The first and last names in mvarNonObjectTypes are therefore found only
  // if that list itself starts and ends with a comma.
  if (vb::TextEquals(return_types_, "NotObject"))
    return vb::InStr(1, mvarNonObjectTypes, "," + returns + ",", vb::vbTextCompare) > 0;
  if (vb::TextEquals(return_types_, "Object"))
    return vb::InStr(1, mvarNonObjectTypes, "," + returns + ",", vb::vbTextCompare) == 0;
  // A Variant can take whatever a function returns, so being a function is enough.
  if (vb::TextEquals(return_types_, "Variant")) return proc.ProcIsFunction();
  return !returns.empty() && TypeListNames(return_types_, returns);
}

void frmCodeLineTLI::ProcsList(std::string group) {
  vb::Handler h("frmCodeLineTLI.ProcsList");
  h.Trap([&] {
    mcolShownProcs = std::make_shared<Ky_ProcDefs>();
    // The entry's own text is no group name; the procedures of the active project are grouped
    // under the project's name, which replaces it here.
    if (vb::TextEquals(group, "<Current Project>")) group = active_ide::ProjectName();
    auto& all = *ObjRef(mcolAllProcs);
    // Row 0 is taken as the entry for all procedures by its position, not its text, so that entry
    // has to stay first in the list.
    if (lstGroups->ListIndex() != 0) {
      if (!group.empty())
        for (const auto& proc : all.Items())
          if (vb::TextEquals(proc->GroupName(), group) && ReturnTypePasses(*proc))
            AddKeyed(*mcolShownProcs, proc);
    } else if (return_types_.empty()) {
      // Both members now share one collection. Adding to or removing from mcolShownProcs after
      // this would change the full list too.
      mcolShownProcs = mcolAllProcs;
    } else {
      for (const auto& proc : all.Items())
        if (ReturnTypePasses(*proc)) AddKeyed(*mcolShownProcs, proc);
    }
    lstProcs->Clear();
    int32_t position = 0;
    for (const auto& proc : mcolShownProcs->Items()) {
      lstProcs->AddItem(proc->Name());
      // The row carries the procedure's position in mcolShownProcs, counted from 1, because the
      // row index alone would be wrong if the list box sorts its rows. ChosenProc reads it back.
      lstProcs->SetItemData(lstProcs->NewIndex(), ++position);
    }
  });
}

// Null when no row is selected or no list has been built yet; callers have to test for it.
std::shared_ptr<Ky_ProcDef> frmCodeLineTLI::ChosenProc() const {
  const int32_t index = lstProcs->ListIndex();
  if (index < 0 || !mcolShownProcs) return nullptr;
  return mcolShownProcs->Items().Item(lstProcs->ItemData(index));
}

void frmCodeLineTLI::lstProcs_Click() {
  vb::Handler h("frmCodeLineTLI.lstProcs_Click");
  // While this is set, OptionClicked ignores changes to the boxes, so values set by
  // OptionsStateRestore are not recorded as the user's choice. The early return below leaves just
  // the lambda, and the flag is still cleared at the end.
  mblnProcClickBusy = true;
  h.Trap([&] {
    txtInfoProc->SetText("");
    mvarArgNames.clear();
    mvarArgTypes.clear();
    arg_filled_.clear();
    const auto proc = ChosenProc();
    if (!proc) return;
    const auto& arguments = *proc->ProcArguments();
    if (!proc->ModuleName().empty()) {
      const std::string& shortList = arguments.ShortStringOfArguments;
      std::string line;
      if (proc->ProcIsFunction()) {
        // A function "F" with the target "x" gives "x = F(a, [b])", a Sub "S" gives "S a, [b]".
        // The text steps of Insert look for " = " with both blanks and for the square brackets, so
        // this format must not change alone.
        line = mstrCurVar + " = " + proc->Name() + "(" + shortList + ")";
        if (basGlobal::TypeIsObject(proc->ProcReturnType(), ModuleEnums.get(), ModuleTypes.get()))
          line = "Set " + line;
      } else {
        line = proc->Name() + " " + shortList;
      }
      txtProcLine->SetText(line);
      // The three lists run in parallel: one index means the same argument in all of them, and
      // Insert relies on that to find the arguments still unfilled.
      for (const auto& argument : arguments.Items()) {
        mvarArgNames.push_back(argument->Name());
        mvarArgTypes.push_back(argument->Type_());
        arg_filled_.push_back(false);
      }
      chkComment->SetEnabled(false);
    }
    cmdHelpFile->SetEnabled(!proc->HelpFile().empty());
    chkExplicit->SetEnabled(arguments.Count() > 1);
    chkEachArgumentNewLine->SetEnabled(arguments.Count() > 2);
    chkCallFunctionAsSub->SetEnabled(proc->ProcIsFunction());
    // Has to follow the enabling above, since it unticks a disabled box and gives an enabled one
    // the user's last choice or else its setting.
    OptionsStateRestore();
    lstProcs->SetToolTipText(lstProcs->Text());
  });
  mblnProcClickBusy = false;
}

// The IDE opens its help for the word at the caret of a focused code window on F1, so the name goes
// there for a moment; the line goes again and the caret back whatever happens in between.
void frmCodeLineTLI::cmdHelpFile_Click() {
  if (lstProcs->ListIndex() < 0) return;
  vb::Handler h("frmCodeLineTLI.cmdHelpFile_Click");
  int32_t line = 0, column = 0;
  std::shared_ptr<ide::CodeModule> code;
  // If the name could not be inserted the method ends here, so the clean-up below never deletes a
  // line of the user's own code.
  if (!h.Trap([&] {
        basGlobal::CurrentLineGet(line, column, false);
        code = ObjRef(ObjRef(VBInstance)->ActiveCodePane())->CodeModule();
        code->InsertLines(line, lstProcs->Text());
      }))
    return;
  h.Trap([&] {
    auto pane = ObjRef(code->CodePane());
    pane->SetSelection(line, 1, line, 1);
    // The dialog has to be out of the way for the code window to take the focus, and the events
    // are run so that the focus has moved before the key is sent.
    Hide();
    ObjRef(VBInstance->MainWindow())->SetFocus();
    ui::EventLoop::DoEvents();
    auto window = ObjRef(pane->Window());
    window->SetVisible(true);
    window->SetFocus();
    ui::SendKeys("{F1}", true);
    // Lets the key be handled while the word is still in the module; the next step deletes it.
    ui::EventLoop::DoEvents();
  });
  // The name was inserted in front of the caret's line, so deleting the same line number brings
  // that line back to its old place. The steps are trapped separately: a failure in one does not
  // keep the next from running.
  h.Trap([&] { code->DeleteLines(line, 1); });
  h.Trap([&] { ObjRef(code->CodePane())->SetSelection(line, column, line, column); });
  h.Trap([&] { Show(ModalFlag); });
}

void frmCodeLineTLI::OpenNewCodeLineInstance() {
  vb::Handler h("frmCodeLineTLI.OpenNewCodeLineInstance");
  h.Trap([&] {
    auto nested = LateBound::NewForm("frmCodeLineTLI");
    nested->SetCaption("CodeLine <New Expression>");
    // shared_from_this needs this form to be held by a shared_ptr already. The nested form's
    // Insert uses the parent to hand its result back through ArgInsert.
    ui::CallByName(nested, "ParentForm", {shared_from_this()});
    ui::CallByName(nested, "ReturnTypes", {mstrArgType});
    const std::string source = txtProcLine->SelText();
    // The selected text serves as the target of the nested call line and also tells NestedValue to
    // cut that target off: with "count" selected, "count = Len(s)" comes back as "Len(s)".
    ui::CallByName(nested, "mstrSourceVar", {source});
    ui::CallByName(nested, "mstrCurVar", {source});
    nested->Move(Left() + Width() / 10, Top() + Height() / 10);
    // Called after the properties are set and before the form is shown.
    ui::CallByName(nested, "FormLoad");
    nested->Show(ModalFlag);
  });
}
