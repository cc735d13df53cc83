// The Fragment Builder's dialog: loading, the folder tree, the list, the preview and the layout. The
// placeholder editing is in frmFragments_placeholders.cpp, the insertion in frmFragments_insert.cpp,
// the library's maintenance in frmFragments_maintenance.cpp.
#include "addin/fragments/frmFragments.h"

#include "addin/codegen/code_font.h"
#include "addin/codegen/templates.h"
#include "addin/fragments/Colorize.h"
#include "addin/model/clsScanModule.h"
#include "addin/model/code_pane.h"
#include "addin/model/model_upkeep.h"
#include "addin/services/frmTip.h"
#include "addin/services/late_bound.h"
#include "addin/services/modCodeFolders.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/win/resources.h"

namespace {

constexpr int32_t kHelpContextId = 120;
constexpr int32_t kTipSet = 3;
constexpr double kTreeIndentation = 250;

}  // namespace

// Only wires events; the controls already exist, because the member initializers in the class
// create them before this body runs. Each handler captures a bare this, so it relies on the form
// outliving its controls' signals.
frmFragments::frmFragments() : ui::Form("frmFragments") {
  Load.Connect([this] { Form_Load(); });
  Resize.Connect([this] { Form_Resize(); });
  Activate.Connect([this] { Form_Activate(); });
  Deactivate.Connect([this] { Form_Deactivate(); });
  // The cancel argument is ignored, so this handler lets every unload go ahead.
  Unload.Connect([this](int16_t&) { Form_Unload(); });
  tvFiles->NodeClick.Connect([this](const std::shared_ptr<ui::Node>& node) { tvFiles_NodeClick(node); });
  lvList->ItemClick.Connect([this](const std::shared_ptr<ui::ListItem>& row) { lvList_ItemClick(row); });
  cmdOK->Click.Connect([this] { cmdOK_Click(); });
  cmdCancel->Click.Connect([this] { ui::Unload(*this); });
  rtxtContent->KeyDown.Connect(
      [this](int16_t& keyCode, int16_t shift) { rtxtContent_KeyDown(keyCode, shift); });
  // Escape (27) is kept out of the placeholder step; every other typed character is passed to
  // CurrentWord.
  rtxtContent->KeyPress.Connect([this](int16_t& keyAscii) {
    if (keyAscii != 27) CurrentWord(keyAscii);
  });
  rtxtContent->MouseUp.Connect([this](int16_t, int16_t, float, float) { rtxtContent_MouseUp(); });
  rtxtContent->GotFocus.Connect([this] { rtxtContent_GotFocus(); });
  rtxtContent->LostFocus.Connect([this] { rtxtContent_LostFocus(); });
  cmdNew->Click.Connect([this] { cmdNew_Click(); });
  cmdEdit->Click.Connect([this] { cmdEdit_Click(); });
  cmdDel->Click.Connect([this] { cmdDel_Click(); });
  mnuDelete->Click.Connect([this] { cmdDel_Click(); });
  mnuRename->Click.Connect([this] { mnuRename_Click(); });
  mnuCopyForShortcut->Click.Connect([this] { mnuCopyForShortcut_Click(); });
  mnuCreateShortcut->Click.Connect([this] { mnuCreateShortcut_Click(); });
  lvList->AfterLabelEdit.Connect(
      [this](int16_t& cancel, std::string& newString) { lvList_AfterLabelEdit(cancel, newString); });
  lvList->MouseUp.Connect(
      [this](int16_t button, int16_t shift, float x, float y) { lvList_MouseUp(button, shift, x, y); });
  tvFiles->MouseUp.Connect(
      [this](int16_t button, int16_t shift, float x, float y) { tvFiles_MouseUp(button, shift, x, y); });
}

// Registers a factory, not a form: the default instance is asked for only when the lambda runs.
void frmFragments::Register() {
  LateBound::RegisterForm("frmFragments",
                          [] { return std::static_pointer_cast<ui::Form>(ui::Default<frmFragments>()); });
}

// The three panes and two splitter bars abut: the tree ends at 120 + 2400 = 2520, where the first
// 60-wide bar begins, the list starts at 2580, the second bar at 4980 and the preview at 5040.
// Form_Load measures its margins from these positions, so moving a frame or the preview here also
// changes the layout after a resize. Button positions are relative to their frame.
void frmFragments::Design() {
  SetCaption("Fragment Builder");
  SetHelpContextID(kHelpContextId);
  SetKeyPreview(false);
  Move(Left(), Top(), 9690, 5400);
  // The image key doubles as the end of the resource name, so "FolderOpen" loads
  // "explorer_FolderOpen". A new key needs a bitmap resource with the matching name.
  for (const char* key : {"FolderClosed", "FolderOpen"})
    ilIcons->ListImages().Add(0, key, win::LoadResPicture(std::string("explorer_") + key, win::vbResBitmap));
  tvFiles->Move(120, 120, 2400, 4200);
  imgSplitter->Move(2520, 120, 60, 4200);
  lvList->Move(2580, 120, 2400, 4200);
  lvList->SetView(ui::lvwReport);
  lvList->SetHideColumnHeaders(true);
  // With manual label editing a click on the selected row does not start a rename; code has to
  // start it.
  lvList->SetLabelEdit(ui::lvwManual);
  imgSplitter2->Move(4980, 120, 60, 4200);
  rtxtContent->Move(5040, 120, 4380, 4200);
  // Locked stops the user from typing over the preview, while code can still set its text and the
  // key events still arrive for the placeholder step.
  rtxtContent->SetLocked(true);
  picSplitter->SetVisible(false);
  picSplitter2->SetVisible(false);
  fraButtons2->SetCaption("");
  fraButtons2->Move(120, 4440, 3900, 495);
  cmdNew->SetCaption("&New");
  cmdNew->Move(0, 60, 1215, 375);
  cmdEdit->SetCaption("&Edit");
  cmdEdit->Move(1335, 60, 1215, 375);
  cmdDel->SetCaption("&Delete");
  cmdDel->Move(2670, 60, 1215, 375);
  fraButtons->SetCaption("");
  fraButtons->Move(5400, 4440, 3900, 495);
  cmdOK->SetCaption("&Insert");
  cmdOK->SetDefault(true);
  cmdOK->Move(0, 60, 1215, 375);
  cmdCancel->SetCaption("Cancel");
  cmdCancel->SetCancel(true);
  cmdCancel->Move(1335, 60, 1215, 375);
  cmdHelp->SetCaption("Help");
  cmdHelp->Move(2670, 60, 1215, 375);
  mnuLvPopUp->SetVisible(false);
  mnuCopyForShortcut->SetCaption("Copy for Shortcut");
  mnuLvSep1->SetCaption("-");
  mnuRename->SetCaption("Rename");
  mnuLvSep2->SetCaption("-");
  mnuDelete->SetCaption("Delete");
  mnuTvPopUp->SetVisible(false);
  mnuCreateShortcut->SetCaption("Paste shortcut to ");
}

// Every step has its own trap, so one that fails does not keep the later ones from running. It
// prepares the form only; the library itself is loaded by init.
void frmFragments::Form_Load() {
  vb::Handler h("frmFragments.Form_Load");
  h.Trap([&] {
    mobjHelp = std::make_unique<clsHtmlHelpForForm>();
    mobjHelp->init(*this, *cmdHelp, "");
  });
  h.Trap([&] {
    // Distances are taken from the design layout and reused by Form_Resize. If the inner width
    // were 9600, the margin would be 9600 - 5400 = 4200, and at an inner width of 12000 the group
    // would move to 7800.
    right_margin_ = vb::CLng(ScaleWidth()) - fraButtons->Left();
    bottom_margin_ = vb::CLng(ScaleHeight()) - fraButtons->Top();
    height_free_ = vb::CLng(ScaleHeight()) - rtxtContent->Height();
    scale_mode_ = ScaleMode();
  });
  h.Trap([] { basGlobal::ProjectModelSync(); });
  h.Trap([&] { basGlobal::ModuleDeclarationsGet("", ModuleVars, ModuleConsts, ModuleEnums, ModuleTypes); });
  h.Trap([&] {
    // Cleared first, so that a caret outside a procedure leaves all three null instead of holding
    // an earlier scan. cmdOK_Click depends on this: a null mobjProcScan means whole lines at the
    // caret, otherwise the text is merged into the procedure.
    mobjProcScan.reset();
    ProcVars.reset();
    ProcConsts.reset();
    std::string name;
    int32_t bodyLine = 0;
    // Leaves only this trapped step; the list and the splitters below are still set up.
    if (!basGlobal::CurrentProcGet(true, name, bodyLine)) return;
    mobjProcScan = std::make_shared<clsScanProc>();
    mobjProcScan->init(true);
    ProcVars = mobjProcScan->ProcVars;
    ProcConsts = mobjProcScan->ProcConsts;
  });
  h.Trap([&] {
    lvList->SetIcons(nullptr);
    lvList->SetSmallIcons(nullptr);
    lvList->ListItems().Clear();
    // Report view needs a column to show rows. It is added only when there is none, so a repeated
    // load does not add a second.
    if (lvList->ColumnHeaders().Count() == 0) lvList->ColumnHeaders().Add();
  });
  h.Trap([&] {
    // shared_from_this requires the form to be owned by a shared_ptr. The list belongs to both
    // splitters: it is the right pane of the first and the left pane of the second.
    auto self = std::static_pointer_cast<ui::Form>(shared_from_this());
    splitter_ = std::make_unique<clsSplitter>();
    splitter_->init(self, tvFiles, lvList, imgSplitter, picSplitter, true);
    splitter2_ = std::make_unique<clsSplitter>();
    splitter2_->init(self, lvList, rtxtContent, imgSplitter2, picSplitter2, true);
  });
  // Arms the remembered selection for the first init after a load; init disarms it, so later
  // reloads stay where the user is.
  mblnRestoreLast = true;
}

void frmFragments::init(const std::string& vstrSelectedDir, const std::string& vstrSelectedFragment) {
  vb::Handler h("frmFragments.init");
  // Without this, the click handlers would take the same folder or row for a repeated click and
  // return before showing the reloaded contents.
  mblnForce = true;
  h.Trap([&] { basGlobal::SetFont(*rtxtContent); });
  bool loaded = false;
  h.Trap([&] {
    loaded = store_.Load(*tvFiles, [&] {
      tvFiles->SetIndentation(kTreeIndentation);
      tvFiles->SetImageList(ilIcons);
    });
  });
  if (loaded) {
    h.Trap([&] {
      if (!mstrFolder.empty()) return;  // a reload shows the same folder again
      mstrFolder = vstrSelectedDir.empty()
                       ? FragmentStore::Root()
                       : modCodeFolders::MakeAbsolutePath(vstrSelectedDir, FragmentStore::Root());
    });
    h.Trap([&] {
      // A folder that is not in the tree (hidden by the filter, say) leaves the tree's own selection.
      if (ui::Node* node = tvFiles->Nodes().FindKey(mstrFolder)) {
        // FindKey gives a plain pointer, but the selection and the click handler need shared
        // ownership, so the node is fetched again by its key.
        auto shared = tvFiles->Nodes().Item(node->Key());
        tvFiles->SetSelectedItem(shared);
        shared->SetExpanded(true);
        shared->EnsureVisible();
      }
      // Called directly while mblnForce is still set, so the list is refilled even though
      // mstrFolder already equals this node's key. It also previews the first row and clears the
      // flag.
      if (auto selected = tvFiles->SelectedItem()) tvFiles_NodeClick(selected);
    });
    // A fragment named by the caller takes precedence over the row noted by Form_Deactivate.
    if (!vstrSelectedFragment.empty()) mstrFilePredefined = vstrSelectedFragment;
    h.Trap([&] {
      if (mstrFilePredefined.empty()) return;
      // Copied and cleared before the lookup, so the request is used up even when the folder has
      // no such row.
      const std::string key = mstrFilePredefined;
      mstrFilePredefined.clear();
      if (!lvList->ListItems().FindKey(key)) return;
      auto row = lvList->ListItems().Item(key);
      lvList->SetSelectedItem(row);
      lvList_ItemClick(row);
    });
  }
  // The remembered selection: anything missing is passed over.
  if (mblnRestoreLast && vstrSelectedDir.empty() && !mstrLastFolder.empty()) {
    // One guarded sequence: if the folder is gone, the row is not tried; if only the fragment is
    // gone, the folder stays selected with the first row that tvFiles_NodeClick chose.
    vb::TryCall([&] {
      auto node = tvFiles->Nodes().Item(mstrLastFolder);
      tvFiles->SetSelectedItem(node);
      tvFiles_NodeClick(tvFiles->SelectedItem());
      auto row = lvList->ListItems().Item(mstrLastFragment);
      lvList->SetSelectedItem(row);
      lvList_ItemClick(lvList->SelectedItem());
    });
  }
  mblnRestoreLast = false;
  ButtonsEnable();
  // From here mstrFile names only a row previewed after this init; the preview text itself stays.
  mstrFile.clear();
}

// mobjFile is the sign that a row of the current folder has been previewed, as tvFiles_NodeClick
// drops it on a folder change. Insert depends on the preview text alone, so an empty fragment can
// be edited or deleted but not inserted.
void frmFragments::ButtonsEnable() {
  vb::TryCall([&] {
    cmdDel->SetEnabled(mobjFile != nullptr);
    cmdEdit->SetEnabled(cmdDel->Enabled());
    cmdOK->SetEnabled(!rtxtContent->Text().empty());
  });
}

void frmFragments::PreviewClear() {
  mstrFile.clear();
  rtxtContent->SetText({});
}

// Fills the list for the folder, then passes the first row to lvList_ItemClick, or clears the
// preview if there is none. A repeated click on the current folder does nothing unless mblnForce
// is set, and every normal way out clears that flag.
void frmFragments::tvFiles_NodeClick(const std::shared_ptr<ui::Node>& node) {
  vb::Handler h("frmFragments.tvFiles_NodeClick");
  if (!node || (node->Key() == mstrFolder && !mblnForce)) {
    mblnForce = false;
    return;
  }
  mstrFolder = node->Key();
  // Both must go before the list is refilled: a leftover mobjFile would keep Edit and Delete
  // enabled in an empty folder, and mobjLastItem refers to a row of the old list.
  mobjFile.reset();
  mobjLastItem.reset();
  store_.ItemsAdd(mstrFolder, *lvList);
  h.Trap([&] {
    if (lvList->ListItems().Count() > 0) {
      // List items count from 1.
      auto first = lvList->ListItems().Item(1);
      lvList->SetSelectedItem(first);
      lvList_ItemClick(first);
    } else {
      PreviewClear();
    }
  });
  ButtonsEnable();
  mblnForce = false;
}

// Reads the file, expands its fixed placeholders and shows the coloured result. The row's key is
// the file's full name. Each stage is trapped separately, so after a failed read the later stages
// still run and replace the previous preview.
void frmFragments::lvList_ItemClick(const std::shared_ptr<ui::ListItem>& row) {
  if (!row) return;
  if (row == mobjLastItem && !mblnForce) {
    mblnForce = false;
    return;
  }
  vb::Handler h("frmFragments.lvList_ItemClick");
  mobjLastItem = row;
  mstrFile = row->Key();
  std::string text;
  h.Trap([&] {
    // One file object is reused from row to row until the folder changes or the form unloads.
    if (!mobjFile) mobjFile = std::make_shared<clsFile>();
    mobjFile->SetFullName(row->Key());
    // A file gone since the library was loaded shows as an empty preview.
    mobjFile->SetSilent(true);
    text = mobjFile->Contents();
  });
  h.Trap([&] {
    std::string module, procedure, kind;
    // An include that failed was reported naming its file; a preview without text inserts nothing.
    if (!basGlobal::Substitute(text, module, procedure, kind)) text.clear();
  });
  h.Trap([&] {
    // Drawing off from the new text to the last colour: the preview is painted once. It comes back on
    // whatever the colouring does.
    ui::SendMessageA(rtxtContent->hWnd(), ui::WM_SETREDRAW, 0, 0);
    // An error is held here rather than thrown, so that drawing is switched on again first; it is
    // then rethrown for the surrounding trap.
    auto colored = vb::TryCall([&] {
      rtxtContent->SetText(text);
      Colorize::ColorizeRichText(*rtxtContent);
    });
    ui::SendMessageA(rtxtContent->hWnd(), ui::WM_SETREDRAW, 1, 0);
    // Switching drawing back on does not repaint what changed meanwhile, so the refresh is needed.
    rtxtContent->Refresh();
    if (!colored.first) throw colored.second;
  });
  h.Trap([&] {
    cmdDel->SetEnabled(true);
    cmdEdit->SetEnabled(true);
    cmdOK->SetEnabled(!rtxtContent->Text().empty());
  });
  mblnForce = false;
}

// Gives the column 96 percent of the list: 2400 wide makes 2304. The count is tested because a
// resize may come before Form_Load has added the column.
void frmFragments::AfterSplitting() {
  vb::TryCall([&] {
    if (lvList->ColumnHeaders().Count() > 0)
      lvList->ColumnHeaders().Item(1)->SetWidth(static_cast<float>(lvList->Width()) * 96 / 100);
  });
}

// Errors are passed over: a step that cannot be done leaves the others to run.
void frmFragments::Form_Resize() {
  const int32_t bar = imgSplitter->Width();
  vb::TryCall([&] {
    // Smallest inner width that holds both button groups and one button gap: 3900 + 3900 + (1335 -
    // 1215) = 7920 with the design sizes.
    const double least =
        fraButtons->Width() + fraButtons2->Width() + (cmdEdit->Left() - (cmdNew->Left() + cmdNew->Width()));
    const int32_t border = Width() - vb::CLng(ScaleWidth());
    // Widens the form when the preview's left edge is about to leave the window. The button
    // minimum is tested afterwards, against the width this leaves.
    if (rtxtContent->Left() + bar > ScaleWidth()) Move(Left(), Top(), rtxtContent->Left() + 3 * bar);
    if (ScaleWidth() < least) Move(Left(), Top(), vb::CLng(least) + border);
  });
  vb::TryCall([&] {
    const int32_t height = vb::CLng(ScaleHeight()) - height_free_;
    // Each control is guarded by itself, so one that refuses the height, for instance a negative
    // one in a very low window, does not stop the others.
    for (ui::Control* c :
         {static_cast<ui::Control*>(tvFiles.get()), static_cast<ui::Control*>(lvList.get()),
          static_cast<ui::Control*>(rtxtContent.get()), static_cast<ui::Control*>(imgSplitter.get()),
          static_cast<ui::Control*>(imgSplitter2.get())})
      vb::TryCall([&] { c->SetHeight(height); });
    // The preview takes the remaining width less one bar: at an inner width of 9600 that is 9600 -
    // 60 - 5040 = 4500.
    rtxtContent->SetWidth(vb::CLng(ScaleWidth()) - bar - rtxtContent->Left());
  });
  vb::TryCall([&] {
    fraButtons->Move(vb::CLng(ScaleWidth()) - right_margin_, vb::CLng(ScaleHeight()) - bottom_margin_,
                     fraButtons->Width(), fraButtons->Height());
    fraButtons2->SetTop(fraButtons->Top());
  });
  AfterSplitting();
}

void frmFragments::Form_Activate() {
  vb::TryCall([] { ui::Default<frmTip>()->init(kTipSet, false); });
}

// Another of the add-in's forms took the focus (the editor, a builder, a pop-up): the next init
// selects again the row shown last.
void frmFragments::Form_Deactivate() {
  mstrFilePredefined = mstrFile;
}

void frmFragments::Form_Unload() {
  // An empty mstrFolder lets the next init choose its folder again, from its argument or the root.
  mstrFolder.clear();
  mstrFile.clear();
  mstrFilePredefined.clear();
  splitter_.reset();
  splitter2_.reset();
  mobjFile.reset();
  mobjLastItem.reset();
  mobjShortcutSource.reset();
  // Replaced by an empty collection rather than null, so the store still has one to work with.
  store_.mcolFiles = std::make_shared<FragmentStore::FileCollection>();
  vb::TryCall([&] {
    // Read from the controls, since the members were cleared above. With no selected row, the
    // fragment remembered earlier stays.
    if (auto node = tvFiles->SelectedItem()) mstrLastFolder = node->Key();
    if (auto row = lvList->SelectedItem(); row && row->Selected()) mstrLastFragment = row->Key();
  });
  vb::TryCall([&] {
    if (mobjHelp) mobjHelp->Terminate();
  });
  mobjHelp.reset();
}

vb::Variant frmFragments::CallByName(std::string_view member, ui::Args& args) {
  using F = frmFragments;
  // Built once, at the first call, and shared by all later ones; the entries therefore take the
  // form as a parameter instead of capturing it. A member that is to be reached by name must be
  // listed here.
  static const ui::DispatchTable<F> table = [] {
    ui::DispatchTable<F> t;
    t.Property("mstrFilePredefined", &F::mstrFilePredefined);
    t.Add("mstrFile", 0, [](F& f, ui::Args&) { return vb::Variant(f.mstrFile); });
    t.Add("ModuleVars", 0, [](F& f, ui::Args&) { return vb::Variant(f.ModuleVars); });
    t.Add("ModuleConsts", 0, [](F& f, ui::Args&) { return vb::Variant(f.ModuleConsts); });
    t.Add("ModuleProcs", 0, [](F& f, ui::Args&) { return vb::Variant(f.ModuleProcs); });
    t.Add("ModuleEnums", 0, [](F& f, ui::Args&) { return vb::Variant(f.ModuleEnums); });
    t.Add("ModuleTypes", 0, [](F& f, ui::Args&) { return vb::Variant(f.ModuleTypes); });
    t.Add("ProcVars", 0, [](F& f, ui::Args&) { return vb::Variant(f.ProcVars); });
    t.Add("ProcConsts", 0, [](F& f, ui::Args&) { return vb::Variant(f.ProcConsts); });
    t.Add("init", 2, [](F& f, ui::Args& a) { f.init(ui::TextArg(a, 0), ui::TextArg(a, 1)); });
    t.Add("AfterSplitting", &F::AfterSplitting);
    t.Add("AddNewConst", 2, [](F& f, ui::Args& a) {
      f.AddNewConst(ui::Arg(a, 0).As<clsConstant>(), vb::CBool(ui::Arg(a, 1)));
    });
    t.Add("AddNewVar", 2,
          [](F& f, ui::Args& a) { f.AddNewVar(ui::Arg(a, 0).As<clsVariable>(), vb::CBool(ui::Arg(a, 1))); });
    t.Add("ArgInsert", 4, [](F& f, ui::Args& a) {
      // An Empty indent or quotes argument falls back to 0 and false, the same defaults ArgInsert
      // declares for direct callers.
      const int32_t indent = vb::IsEmpty(ui::Arg(a, 2)) ? 0 : vb::CLng(ui::Arg(a, 2));
      const bool quotes = !vb::IsEmpty(ui::Arg(a, 3)) && vb::CBool(ui::Arg(a, 3));
      f.ArgInsert(ui::TextArg(a, 0), ui::TextArg(a, 1), indent, quotes);
    });
    return t;
  }();
  return table.Call(*this, member, args);
}
