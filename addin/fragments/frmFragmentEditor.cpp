/*
 * Edits the text of one fragment file beside a list of placeholders to insert into it. init
 * chooses between a named file and a new one, by filling path_ or by preparing a save dialog, and
 * cmdSave_Click follows that choice. Form_Load measures the design layout, and Form_Resize applies
 * the same distances to later sizes. Form_Unload stores the size and the bar position that
 * Form_Load restores. Late-bound callers reach init and AfterSplitting through CallByName.
 */
#include "addin/fragments/frmFragmentEditor.h"

#include "addin/codegen/caret_popups.h"
#include "addin/codegen/code_font.h"
#include "addin/codegen/placeholders.h"
#include "addin/codegen/type_lists.h"
#include "addin/fragments/fragment_store.h"
#include "addin/fragments/frmFragments.h"
#include "addin/services/clsFile.h"
#include "addin/services/late_bound.h"
#include "addin/services/modCodeFolders.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/user.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace {

constexpr int32_t kClientWidth = 9135, kClientHeight = 4455;
// cmdInsert keeps this distance from the outer right edge.
constexpr int32_t kInsertFromRight = 1338;

}  // namespace

frmFragmentEditor::frmFragmentEditor() : ui::Form("frmFragmentEditor") {
  Load.Connect([this] { Form_Load(); });
  Resize.Connect([this] { Form_Resize(); });
  Activate.Connect([this] { Form_Activate(); });
  Unload.Connect([this](int16_t&) { Form_Unload(); });
  cmdInsert->Click.Connect([this] { cmdInsert_Click(); });
  lstList->DblClick.Connect([this] { cmdInsert_Click(); });
  lstList->Click.Connect([this] { vb::TryCall([&] { lstList->SetToolTipText(lstList->Text()); }); });
  cmdSave->Click.Connect([this] { cmdSave_Click(); });
  cmdClose->Click.Connect([this] { ui::Unload(*this); });
}

void frmFragmentEditor::Register() {
  LateBound::RegisterForm("frmFragmentEditor", [] {
    return std::static_pointer_cast<ui::Form>(ui::Default<frmFragmentEditor>());
  });
}

void frmFragmentEditor::Design() {
  SetCaption("Fragment Editor");
  const auto [dw, dh] = ui::ClientSize(BorderStyle(), 0, 0);
  Move(Left(), Top(), kClientWidth - dw, kClientHeight - dh);
  txtContent->Move(0, 0, 6540, 3960);
  imgSplitter->Move(6540, 0, 50, 3945);
  picSplitter->SetVisible(false);
  lstList->Move(6600, 0, 2520, 3960);
  cmdSave->SetCaption("&Save As");
  cmdSave->Move(60, 4080, 1125, 350);
  cmdClose->SetCaption("&Close");
  cmdClose->SetCancel(true);
  cmdClose->Move(1260, 4080, 1125, 350);
  cmdHelp->SetCaption("Help");
  cmdHelp->Move(2460, 4080, 1125, 350);
  cmdInsert->SetCaption("&Insert");
  cmdInsert->Move(7980, 4080, 1125, 350);
}

void frmFragmentEditor::init(const std::string& strPath, const std::string& strFile) {
  vb::TryCall([&] { basGlobal::SetFont(*txtContent); });
  vb::TryCall([&] {
    if (!strFile.empty()) {
      SetCaption(strFile + " (edit)");
      cmdSave->SetCaption("&Save");
      path_ = modCodeFolders::BuildPath({strPath, strFile});
      clsFile file;
      file.SetFullName(path_);
      // As the file holds it: an unchanged fragment saves back byte for byte, whatever its line ends.
      txtContent->SetText(file.Bytes());
    } else {
      dialog_ = std::make_unique<ComDlg>();
      dialog_->SetExtension("bas");
      dialog_->SetDirectory(strPath);
      dialog_->SetFilter("*.bas|*.bas");
      cmdSave->SetCaption("&Save As");
      path_.clear();
    }
  });
}

void frmFragmentEditor::Form_Load() {
  help_ = std::make_unique<clsHtmlHelpForForm>();
  help_->init(*this, *cmdHelp, "");
  // Taken before the kept size is applied, while the design layout still holds: 4455 - 3960 = 495
  // for the text and 4455 - 4080 = 375 for the buttons. At an inner height of 6000, Form_Resize
  // then makes the list 5505 high and puts the buttons at 5625.
  text_gap_ = vb::CLng(ScaleHeight()) - txtContent->Height();
  button_gap_ = vb::CLng(ScaleHeight()) - cmdClose->Top();
  scale_mode_ = ScaleMode();
  lstList->Clear();
  for (const auto& placeholder : Placeholder::kAll) lstList->AddItem(placeholder.text);
  splitter_ = std::make_unique<clsSplitter>();
  splitter_->init(std::static_pointer_cast<ui::Form>(shared_from_this()), txtContent, lstList, imgSplitter,
                  picSplitter, true);
  if (kept_width_ > 0) Move(Left(), Top(), kept_width_);
  if (kept_height_ > 0) Move(Left(), Top(), -1, kept_height_);
  // The bar comes after the size, because SizeControls keeps the list's right edge as it finds it.
  if (kept_splitter_ > 0) {
    imgSplitter->SetLeft(kept_splitter_);
    splitter_->SizeControls(static_cast<float>(kept_splitter_));
  }
}

// Every step runs, whatever the one before it did.
void frmFragmentEditor::Form_Resize() {
  const int32_t bar = imgSplitter->Width();
  vb::TryCall([&] {
    if (lstList->Left() + 2 * bar > ScaleWidth()) Move(Left(), Top(), lstList->Left() + 3 * bar);
  });
  vb::TryCall([&] {
    const double least = 4.5 * cmdClose->Width();
    // The shortage is measured inside the frame but added to the outer width, so the frame's own
    // size cancels out: buttons of 1125 need 5062.5, and an inner width of 5000 adds 62.5 before
    // rounding.
    if (least > ScaleWidth()) Move(Left(), Top(), vb::CLng(Width() + least - ScaleWidth()));
  });
  vb::TryCall([&] {
    if (4 * cmdClose->Height() > ScaleHeight()) Move(Left(), Top(), -1, 4 * cmdClose->Height());
  });
  vb::TryCall([&] {
    lstList->SetHeight(vb::CLng(ScaleHeight()) - text_gap_);
    lstList->SetWidth(vb::CLng(ScaleWidth()) - (imgSplitter->Left() + bar));
  });
  vb::TryCall([&] {
    // The list's height is read back, not computed again, so the text box and the bar match the
    // height the list really took.
    txtContent->SetHeight(lstList->Height());
    imgSplitter->SetTop(lstList->Top());
    imgSplitter->SetHeight(lstList->Height());
  });
  vb::TryCall([&] {
    const int32_t top = vb::CLng(ScaleHeight()) - button_gap_;
    for (auto* button : {cmdClose.get(), cmdSave.get(), cmdHelp.get(), cmdInsert.get()}) button->SetTop(top);
    cmdInsert->SetLeft(Width() - kInsertFromRight);
  });
  AfterSplitting();
}

void frmFragmentEditor::Form_Activate() {
  vb::TryCall([&] { txtContent->SetFocus(); });
}

void frmFragmentEditor::Form_Unload() {
  // The form owns the splitter and the splitter holds a shared reference to the form; dropping it
  // here breaks that ring, which would otherwise keep the form alive.
  splitter_.reset();
  vb::TryCall([&] {
    kept_width_ = Width();
    kept_height_ = Height();
    kept_splitter_ = vb::CLng(ScaleX(imgSplitter->Left(), scale_mode_, ui::vbTwips));
  });
  vb::TryCall([&] {
    if (help_) help_->Terminate();
  });
  help_.reset();
}

void frmFragmentEditor::cmdInsert_Click() {
  vb::Handler h("frmFragmentEditor.cmdInsert_Click");
  h.Trap([&] {
    const std::string item = lstList->ListIndex() >= 0 ? lstList->Text() : std::string();
    std::string text = item;
    // These two entries need a type before they can be inserted: with String returned and total
    // typed as the name, the first gives {STRING} and the second {STRING:total}. Only the type is
    // upper-cased. The other entries go in as listed.
    if (item == Placeholder::Variable || item == Placeholder::NamedVariable) {
      auto list = LateBound::FormNamed("frmList");
      auto& types = dynamic_cast<ui::ListControl&>(list->Controls().Item("lstList"));
      basGlobal::DataTypeList(types, false, "", false, false, true);
      basGlobal::ShowListForm(*this, *txtContent);
      const std::string type = vb::UCase(vb::CStr(ui::CallByName(list, "ReturnValue")));
      // Without a type the text stays untouched, and frmList stays loaded because the Unload below
      // is skipped.
      if (type.empty()) return;
      if (item == Placeholder::Variable) {
        text = "{" + type + "}";
      } else {
        auto name = ui::InputBox("Name of variable", "Quillo");
        if (!name) return;  // the pick list stays loaded, as it was left
        text = "{" + type + ":" + *name + "}";
      }
      ui::Unload(*list);
    }
    txtContent->SetSelText(text);
    txtContent->SetFocus();
  });
}

void frmFragmentEditor::cmdSave_Click() {
  vb::Handler h("frmFragmentEditor.cmdSave_Click");
  h.Trap([&] {
    std::string file = path_;
    if (file.empty()) {
      // A new fragment with no text is not saved, while an existing file can be saved empty: this
      // test applies only when path_ is empty.
      if (txtContent->Text().empty() || !dialog_) return;
      if (!dialog_->ShowSave()) return;
      file = dialog_->FileName();
    }
    if (file.empty()) return;
    FragmentStore::RefuseOutside(file, false, "saved");
    // Written to a temporary file and renamed over the old one: a failed save keeps both the old file
    // and the text here.
    clsFile out;
    out.SetFullName(file);
    out.SetSilent(true);
    out.SetContents(txtContent->Text());
    // The failure is read from the file object and raised here, so the message names the path and
    // the assignment below runs only after a successful write.
    if (out.Error() != 0)
      vb::Raise(
          out.Error(), "frmFragmentEditor.cmdSave_Click",
          "The fragment could not be saved to " + file + ": " + std::string(vb::ErrorText(out.Error())));
    ui::Default<frmFragments>()->mstrFilePredefined = file;
  });
}

vb::Variant frmFragmentEditor::CallByName(std::string_view member, ui::Args& args) {
  using F = frmFragmentEditor;
  // Built once and shared by all instances, which works because the entries capture nothing and
  // are given the form at each call. AfterSplitting has to stay listed, since clsSplitter calls it
  // by that name and passes over a failure.
  static const ui::DispatchTable<F> table = [] {
    ui::DispatchTable<F> t;
    t.Add("init", 2, [](F& f, ui::Args& a) { f.init(ui::TextArg(a, 0), ui::TextArg(a, 1)); });
    t.Add("AfterSplitting", &F::AfterSplitting);
    return t;
  }();
  return table.Call(*this, member, args);
}
