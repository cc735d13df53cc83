/*
 * Runs the dialog in which a developer describes a new control, and has mobjBuilder create it on
 * the named form. Form_Load fills the lists and picks the text box type; from then on the chosen
 * type, kept in mlngCtrlType, decides which groups can be used. OK and OK & New both go through
 * Confirm, which checks the input, gets the form and then the control from the builder, and
 * returns an empty result when something is refused. OK then unloads the dialog, while OK & New
 * clears it through Init for the next control.
 */
#include "addin/designer/frmControlBuilder.h"

#include "addin/services/late_bound.h"
#include "addin/services/text_utilities.h"
#include "platform/ide/ide.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/user.h"
#include "platform/vb/convert.h"
#include "platform/vb/text.h"
#include "platform/win/resources.h"

namespace {

// The dialog's help topic in the add-in's help file.
constexpr int32_t kHelpContextId = 90;

// What a page name needs beyond: at least one character outside this set.
constexpr std::string_view kNoPageName = " `~!@#$%^&*()-+={}[]?<>,.\"";

void Error(const std::string& text) {
  ui::MsgBox(text, ui::vbCritical | ui::vbOKOnly, "Error");
}

}  // namespace

// The four txtPS boxes are Left, Top, Width and Height by index 0 to 3. Design's labels,
// PositionBoxesRead and the CreateControl call all count on that order.
frmControlBuilder::frmControlBuilder() : ui::Form("frmControlBuilder") {
  // The rest of the controls, in tab order after the Left box's label.
  txtPS.Add(0, fraPosition.get());
  lblTop = Add<ui::Label>("lblTop", fraPosition.get());
  txtPS.Add(1, fraPosition.get());
  lblWidth = Add<ui::Label>("lblWidth", fraPosition.get());
  txtPS.Add(2, fraPosition.get());
  lblHeight = Add<ui::Label>("lblHeight", fraPosition.get());
  txtPS.Add(3, fraPosition.get());
  chkAttachedLabel = Add<ui::CheckBox>("chkAttachedLabel");
  fraAttachedLabel = Add<ui::Frame>("fraAttachedLabel");
  lblALCaption = Add<ui::Label>("lblALCaption", fraAttachedLabel.get());
  txtALCaption = Add<ui::TextBox>("txtALCaption", fraAttachedLabel.get());
  lblALPosition = Add<ui::Label>("lblALPosition", fraAttachedLabel.get());
  cboALPosition = Add<ui::ComboBox>("cboALPosition", fraAttachedLabel.get());
  chkOnTab = Add<ui::CheckBox>("chkOnTab");
  fraTab = Add<ui::Frame>("fraTab");
  lblTab = Add<ui::Label>("lblTab", fraTab.get());
  cboTab = Add<ui::ComboBox>("cboTab", fraTab.get());
  lblPage = Add<ui::Label>("lblPage", fraTab.get());
  cboPage = Add<ui::ComboBox>("cboPage", fraTab.get());
  cmdAdd = Add<ui::CommandButton>("cmdAdd");
  cmdOK = Add<ui::CommandButton>("cmdOK");
  cmdCancel = Add<ui::CommandButton>("cmdCancel");
  cmdHelp = Add<ui::CommandButton>("cmdHelp");
  imlCtrlTypes = Add<ui::ImageList>("imlCtrlTypes");

  Load.Connect([this] { Form_Load(); });
  Unload.Connect([this](int16_t&) { Form_Unload(); });
  lvwCtrlTypes->ItemClick.Connect(
      [this](std::shared_ptr<ui::ListItem> item) { lvwCtrlTypes_ItemClick(item); });
  chkAttachedLabel->Click.Connect([this] { chkAttachedLabel_Click(); });
  chkOnTab->Click.Connect([this] { chkOnTab_Click(); });
  txtName->GotFocus.Connect([this] { txtName_GotFocus(); });
  txtName->Change.Connect([this] { txtName_Change(); });
  txtName->Validate.Connect([this](bool& cancel) { txtName_Validate(cancel); });
  cmdAdd->Click.Connect([this] { cmdAdd_Click(); });
  cmdOK->Click.Connect([this] { cmdOK_Click(); });
  cmdCancel->Click.Connect([this] { cmdCancel_Click(); });
  cmdCancel->MouseUp.Connect(
      [this](int16_t b, int16_t s, float x, float y) { cmdCancel_MouseUp(b, s, x, y); });
  cboPosition->Click.Connect([this] { cboPosition_Click(); });
  cboALPosition->Click.Connect([this] { cboALPosition_Click(); });
  cboLastCtrlName->Click.Connect([this] { cboLastCtrlName_Click(); });
  // Each handler keeps a copy of its box's index, which is how the shared txtPS handlers tell the
  // four boxes apart.
  txtPS.Wire([this](ui::TextBox& box) {
    int16_t index = box.Index();
    box.GotFocus.Connect([this, index] { txtPS_GotFocus(index); });
    box.Validate.Connect([this, index](bool& cancel) { txtPS_Validate(index, cancel); });
  });
  cboForm->Click.Connect([this] { cboForm_Click(); });
  cboForm->LostFocus.Connect([this] { cboForm_LostFocus(); });
  cboTab->Click.Connect([this] { cboTab_Click(); });
  cboPage->Click.Connect([this] { cboPage_Click(); });
  cboPage->Change.Connect([this] { cboPage_Change(); });
}

void frmControlBuilder::Register() {
  LateBound::RegisterForm("frmControlBuilder", [] { return std::make_shared<frmControlBuilder>(); });
}

// Positions are twips, and those of a control in a frame count from the frame's corner. The right
// edges line up at 7140: cboForm ends at 1380 + 5760 and the groups at 2400 + 4740.
void frmControlBuilder::Design() {
  SetCaption("Control Builder");
  SetBorderStyle(ui::vbFixedDialog);
  SetHelpContextID(kHelpContextId);
  Move(0, 0, 7350, 6090);
  // The form combo along the top, the type list on the left, the groups on the right, the buttons below.
  lblForm->SetCaption("Select &Form...");
  lblForm->Move(120, 150, 1215, 255);
  cboForm->SetText("NewForm");
  cboForm->Move(1380, 120, 5760, 315);
  fraCtrlTypes->SetCaption(" &Select Control ");
  fraCtrlTypes->Move(120, 540, 2175, 4815);
  lvwCtrlTypes->Move(120, 240, 1935, 4455);
  lvwCtrlTypes->SetView(ui::lvwIcon);
  lblPrefix->SetCaption("Prefi&x");
  lblPrefix->Move(2400, 600, 615, 255);
  txtPrefix->Move(3000, 570, 735, 315);
  lblName->SetCaption("&Name");
  lblName->Move(3840, 600, 615, 255);
  txtName->Move(4440, 570, 2700, 315);
  fraPosition->SetCaption(" &Position && Sizes ");
  fraPosition->Move(2400, 990, 4740, 1695);
  cboPosition->SetStyle(ui::vbComboDropdownList);
  // Confirm passes the chosen row number to CreateControl, 0 for the left side up to 4 for top
  // left, so reordering these entries changes what a choice means.
  for (const char* entry : {"Left side of ...", "Right side of ...", "Below ...", "Above ...", "Top Left"})
    cboPosition->AddItem(entry);
  cboPosition->Move(120, 270, 2175, 315);
  cboLastCtrlName->SetStyle(ui::vbComboDropdownList);
  cboLastCtrlName->SetSorted(true);
  cboLastCtrlName->Move(2400, 270, 2220, 315);
  const std::pair<ui::Label*, const char*> boxLabels[] = {
      {lblLeft.get(), "Left"}, {lblTop.get(), "Top"}, {lblWidth.get(), "Width"}, {lblHeight.get(), "Height"}};
  // The boxes stand 1140 apart and are 1020 wide, which leaves a gap of 120; Width, at i = 2,
  // starts at 120 + 2 * 1140 = 2400.
  for (int16_t i = 0; i < 4; ++i) {
    boxLabels[i].first->SetCaption(boxLabels[i].second);
    boxLabels[i].first->Move(120 + i * 1140, 780, 1020, 255);
    txtPS(i).Move(120 + i * 1140, 1050, 1020, 315);
  }
  chkAttachedLabel->SetCaption("Attached &Label");
  chkAttachedLabel->SetValue(ui::vbChecked);
  chkAttachedLabel->Move(2520, 2760, 1575, 255);
  // The two groups headed by a check box have no caption of their own.
  fraAttachedLabel->SetCaption("");
  fraAttachedLabel->Move(2400, 2880, 4740, 855);
  lblALCaption->SetCaption("&Caption");
  lblALCaption->Move(120, 270, 735, 255);
  txtALCaption->Move(120, 480, 2535, 315);
  lblALPosition->SetCaption("Position");
  lblALPosition->Move(2760, 270, 735, 255);
  cboALPosition->SetStyle(ui::vbComboDropdownList);
  // The rows follow AttachedLabelPosition, from alpDefault = 0 to alpAbove = 4, because the row
  // number itself is handed on as the label position.
  for (const char* entry : {"Default", "Left side", "Right side", "Below", "Above"})
    cboALPosition->AddItem(entry);
  cboALPosition->Move(2760, 480, 1860, 315);
  chkOnTab->SetCaption("Place on &Tab");
  chkOnTab->Move(2520, 3840, 1455, 255);
  fraTab->SetCaption("");
  fraTab->Move(2400, 3960, 4740, 855);
  lblTab->SetCaption("Tab Control");
  lblTab->SetEnabled(false);
  lblTab->Move(120, 270, 1215, 255);
  cboTab->SetEnabled(false);
  cboTab->Move(120, 480, 2175, 315);
  lblPage->SetCaption("Page");
  lblPage->SetEnabled(false);
  lblPage->Move(2400, 270, 1215, 255);
  cboPage->SetText("NewPage");
  cboPage->SetEnabled(false);
  cboPage->Move(2400, 480, 2220, 315);
  // One row along the bottom: OK, OK && New, Cancel, Help.
  cmdOK->SetCaption("OK");
  cmdOK->SetDefault(true);
  cmdOK->Move(2400, 5520, 1095, 375);
  cmdAdd->SetCaption("OK && Ne&w");
  cmdAdd->Move(3600, 5520, 1095, 375);
  cmdCancel->SetCaption("Cancel");
  cmdCancel->SetCancel(true);
  cmdCancel->Move(4800, 5520, 1095, 375);
  cmdHelp->SetCaption("Help");
  cmdHelp->Move(6000, 5520, 1095, 375);
  // The image size is set while the list is empty, since an ImageList takes no new size once it
  // holds pictures.
  imlCtrlTypes->SetImageWidth(28);
  imlCtrlTypes->SetImageHeight(28);
  imlCtrlTypes->SetMaskColor(0xC0C0C0);
  // Image n is the icon of type n, drawn on silver.
  for (int32_t code = 1; code <= kControlTypeCount; ++code)
    imlCtrlTypes->ListImages().Add(code, {},
                                   win::LoadResPicture("CTLTYPE" + std::to_string(code), win::vbResBitmap));
  lvwCtrlTypes->SetIcons(imlCtrlTypes);
  lvwCtrlTypes->SetSmallIcons(imlCtrlTypes);
}

vb::Variant frmControlBuilder::CallByName(std::string_view member, ui::Args& args) {
  // Built once, on the first call, and shared by all instances. These members can be reached by
  // name from outside the class, so renaming one here breaks its late-bound callers.
  static const auto table = ui::DispatchTable<frmControlBuilder>()
                                .Add("cboForm_Click", &frmControlBuilder::cboForm_Click)
                                .Add("FillFormList", &frmControlBuilder::FillFormList)
                                .Add("FormActivate", 0, [](frmControlBuilder& f, ui::Args&) {
                                  return vb::Variant(f.FormActivate());
                                });
  return table.Call(*this, member, args);
}

void frmControlBuilder::Form_Load() {
  vb::Handler h("frmControlBuilder.Form_Load");
  h.Trap([&] {
    mobjHelp = std::make_unique<clsHtmlHelpForForm>();
    // The constructor connects no Click handler to cmdHelp; the button is handed to mobjHelp here
    // instead.
    mobjHelp->init(*this, *cmdHelp, "");
    mobjBuilder = std::make_unique<clsLathwell>();
    // 0 is no type at all: ControlTypeOf gives nullptr for it until the text box is picked below.
    mlngCtrlType = 0;
    FillFormList();
    FillCtrlTypeList();
    auto textBox = lvwCtrlTypes->ListItems().Item(ctTextBox);
    lvwCtrlTypes->SetSelectedItem(textBox);
    // Moves mlngCtrlType from 0 to the text box and enables the groups to suit it. The type list
    // must be filled by now, as the item is fetched by its code.
    lvwCtrlTypes_ItemClick(textBox);
    Init();
    if (cboForm->Text().empty()) cboForm->SetText("NewForm");
  });
}

void frmControlBuilder::Form_Unload() {
  // NameValidate and Confirm use the builder without a null check, so neither may run once the
  // form is unloaded.
  mobjBuilder.reset();
}

void frmControlBuilder::FillCtrlTypeList() {
  // Items are added in code order to an emptied list, so an item's Index equals its type code.
  // lvwCtrlTypes_ItemClick stores that Index as the type.
  lvwCtrlTypes->ListItems().Clear();
  for (int32_t code = 1; code <= kControlTypeCount; ++code)
    lvwCtrlTypes->ListItems().Add(0, {}, std::string(ControlTypeOf(code)->name), code, code);
}

std::string frmControlBuilder::CtrlPrefixGet(int32_t code) {
  const ControlType* type = ControlTypeOf(code);
  return type ? std::string(type->prefix) : std::string();
}

void frmControlBuilder::lvwCtrlTypes_ItemClick(const std::shared_ptr<ui::ListItem>& Item) {
  vb::Handler h("frmControlBuilder.lvwCtrlTypes_ItemClick");
  h.Trap([&] {
    // Set before the check boxes are touched, because their Click handlers read the type.
    mlngCtrlType = Item->Index();
    // A page can exist only on a tab control, so the tick is forced on and locked. The page combo
    // is disabled because the new page takes its name from txtPrefix and txtName.
    if (mlngCtrlType == ctPage) {
      chkOnTab->SetValue(ui::vbChecked);
      chkOnTab->SetEnabled(false);
      cboPage->SetEnabled(false);
    } else if (mlngCtrlType == ctMultiPage) {
      chkOnTab->SetValue(ui::vbUnchecked);
      chkOnTab->SetEnabled(false);
    } else {
      chkOnTab->SetEnabled(true);
      chkOnTab->SetValue(ui::vbUnchecked);
      cboPage->SetEnabled(chkOnTab->Value() == ui::vbChecked);
    }
    lblPage->SetEnabled(cboPage->Enabled());
    fraPosition->SetEnabled(mlngCtrlType != ctPage);
    // In VB a disabled frame blocks its controls but does not grey them, so each one is disabled
    // as well.
    FrameControlsEnable(*fraPosition, fraPosition->Enabled());
    PositionChoiceInit();
    const ControlType* type = ControlTypeOf(mlngCtrlType);
    bool labelBox = type && type->labelBox;
    chkAttachedLabel->SetValue(labelBox ? ui::vbChecked : ui::vbUnchecked);
    chkAttachedLabel->SetEnabled(labelBox);
    txtPrefix->SetText(CtrlPrefixGet(mlngCtrlType));
    // Called outright because the caption box depends on the type as well as on the tick: two
    // types with the same tick can differ in their CaptionKind.
    chkAttachedLabel_Click();
  });
}

void frmControlBuilder::chkAttachedLabel_Click() {
  vb::Handler h("frmControlBuilder.chkAttachedLabel_Click");
  h.Trap([&] {
    bool checked = chkAttachedLabel->Value() == ui::vbChecked;
    cboALPosition->SetEnabled(checked);
    const ControlType* type = ControlTypeOf(mlngCtrlType);
    CaptionKind kind = type ? type->caption : CaptionKind::kNoCaption;
    // A type with a caption of its own can be given one without the tick; a type captioned through
    // its attached label needs the tick. Without the tick the text is emptied below in either
    // case.
    txtALCaption->SetEnabled(kind == CaptionKind::kOwnCaption ||
                             (kind == CaptionKind::kAttachedLabel && checked));
    if (!checked)
      txtALCaption->SetText("");
    else if (txtALCaption->Text().empty())
      txtALCaption->SetText(txtName->Text());
    lblALPosition->SetEnabled(cboALPosition->Enabled());
    lblALCaption->SetEnabled(txtALCaption->Enabled());
    CalculateControlPosition(false);
  });
}

void frmControlBuilder::chkOnTab_Click() {
  // For these two types the tick is not a choice, so whatever was clicked is put back before
  // anything is derived from it.
  if (mlngCtrlType == ctPage) chkOnTab->SetValue(ui::vbChecked);
  if (mlngCtrlType == ctMultiPage) chkOnTab->SetValue(ui::vbUnchecked);
  bool checked = chkOnTab->Value() == ui::vbChecked;
  cboTab->SetEnabled(checked);
  lblTab->SetEnabled(cboTab->Enabled());
  cboPage->SetEnabled(checked && mlngCtrlType != ctPage);
  lblPage->SetEnabled(cboPage->Enabled());
  FillLastCtrlList();
}

void frmControlBuilder::txtName_GotFocus() {
  // Noted on entry because the first typed letter already fills the caption. If it was empty,
  // typing City carries it along as C, Ci, Cit, City; if it held text, that text stays.
  mblnCaptionEmpty = txtALCaption->Text().empty();
}

void frmControlBuilder::txtName_Change() {
  // The caption follows the name while it is typed, unless it held text of its own.
  if (txtALCaption->Enabled() && mblnCaptionEmpty) txtALCaption->SetText(txtName->Text());
}

void frmControlBuilder::txtName_Validate(bool& /*Cancel*/) {
  // Never cancels. It gives an empty caption the name when the box is left, which covers a caption
  // emptied after txtName_GotFocus looked at it.
  if (txtALCaption->Enabled() && txtALCaption->Text().empty()) txtALCaption->SetText(txtName->Text());
}

// Only ever sets error to true, so the caller has to start it at false; NameValidate works the
// same way.
void frmControlBuilder::FormNameCheck(bool& error) {
  if (!vb::Trim(cboForm->Text()).empty()) return;
  Error("Give form name.");
  error = true;
}

void frmControlBuilder::NameValidate(bool& error) {
  vb::Handler h("frmControlBuilder.NameValidate");
  h.Trap([&] {
    std::string name = vb::Trim(txtName->Text());
    if (name.empty()) {
      Error("Give control name.");
      error = true;
      txtName->SetFocus();
      return;
    }
    std::string fullName = txtPrefix->Text() + name;
    // A page's name is looked up with the tab control it is to go on; every other type passes an
    // empty tab name.
    std::string tabName = mlngCtrlType == ctPage ? cboTab->Text() : std::string();
    if (!mobjBuilder->ControlExist(fullName, mobjForm, tabName)) return;
    if (mlngCtrlType == ctPage) {
      Error("Page " + fullName + " already exist");
    } else {
      Error("Control " + fullName + " already exist");
      txtName->SetFocus();
    }
    error = true;
  });
}

void frmControlBuilder::TabPageValidate(bool& ok) {
  ok = false;
  if (vb::Trim(cboTab->Text()).empty()) return Error("Give Tab Control name.");
  // One character outside the set is enough: "Page-1" passes, while "--" or an empty name is
  // refused. A disabled page combo, as for the page type, is not checked.
  if (cboPage->Enabled() && basGlobal::CharsNotIn(cboPage->Text(), kNoPageName).empty())
    return Error("Give Page name.");
  ok = true;
}

bool frmControlBuilder::PositionBoxesRead(std::array<int32_t, 4>& values) {
  const char* names[] = {"Left", "Top", "Width", "Height"};
  for (int16_t i = 0; i < 4; ++i) {
    int32_t& value = values[static_cast<size_t>(i)];
    // Val reads leading digits and gives 0 for text without any, so an empty box counts as 0 and
    // "12abc" as 12. What fails is a value CLng can't hold, such as 3000000000.
    const bool number = vb::TryCall([&] { value = vb::CLng(vb::Val(txtPS(i).Text())); }).first;
    std::string refusal;
    if (!number)
      refusal = std::string(names[i]) + " must be a number of twips from -2147483648 to 2147483647.";
    else if (i >= 2 && value < 0)  // the designer takes no size below 0, and its property window says so
      refusal = std::string("Invalid property value: ") + names[i];
    if (refusal.empty()) continue;
    Error(refusal);
    // The value stays, selected, for the developer to type over.
    vb::TryCall([&] {
      ui::TextBox& box = txtPS(i);
      // Setting the focus raises an error on a disabled box, and for a page the whole group is
      // disabled; the TryCall keeps that from hiding the refusal already shown.
      box.SetFocus();
      box.SetSelStart(0);
      box.SetSelLength(vb::Len(box.Text()));
    });
    return false;
  }
  return true;
}

// The checks run in a fixed order and stop at the first refusal, after its message. The builder is
// asked to create something only once all of them have passed, so refused input leaves no form
// behind.
CreatedControl frmControlBuilder::Confirm() {
  bool error = false;
  FormNameCheck(error);
  if (error) return {};
  NameValidate(error);
  if (error) return {};
  std::string tab, page;
  if (chkOnTab->Value() == ui::vbChecked) {
    bool ok = false;
    TabPageValidate(ok);
    if (!ok) return {};
    tab = vb::Trim(cboTab->Text());
    page = cboPage->Text();
  }
  std::array<int32_t, 4> box{};
  if (!PositionBoxesRead(box)) return {};
  // A disabled caption box counts as no caption, whatever text it still shows.
  std::string caption = txtALCaption->Enabled() ? txtALCaption->Text() : std::string();
  std::string formName = vb::Trim(cboForm->Text());
  int32_t createError = 0;
  mobjForm = mobjBuilder->Create(formName, formName, createError);
  // Error 1 puts the focus on the field to correct: the form name here, the control name after
  // CreateControl.
  if (createError == 1) {
    cboForm->SetFocus();
    return {};
  }
  int32_t labelPosition = cboALPosition->ListIndex();
  auto made = mobjBuilder->CreateControl(vb::Trim(txtName->Text()), mlngCtrlType, box[0], box[1], box[2],
                                         box[3], tab, page, caption, labelPosition,
                                         vb::Trim(txtPrefix->Text()), cboPosition->ListIndex(), createError);
  mobjLastCtrl = made.control;
  if (!made && createError == 1) txtName->SetFocus();
  return made;
}

void frmControlBuilder::cmdAdd_Click() {
  vb::Handler h("frmControlBuilder.cmdAdd_Click");
  h.Trap([&] {
    // Read before Confirm and FillFormList, so that the developer's form name can be put back once
    // the list has been rebuilt.
    std::string formName = vb::Trim(cboForm->Text());
    auto made = Confirm();
    if (made) {
      // made.control is used only for types other than a page; cmdOK_Click makes the same
      // distinction.
      if (mlngCtrlType != ctPage) {
        mstrLastCtrlName = made.control->ControlObject()->Name();
        made.control->SetInSelection(true);
      }
      Init();
      // Comes after Init has emptied the caption, so that txtName_GotFocus finds it empty and the
      // next caption follows its name again.
      txtName->SetFocus();
    }
    // Always: the form list again, with the name as typed.
    FillFormList();
    cboForm->SetText(formName);
  });
}

void frmControlBuilder::cmdOK_Click() {
  vb::Handler h("frmControlBuilder.cmdOK_Click");
  h.Trap([&] {
    auto made = Confirm();
    // A refused control leaves the dialog open with the input as typed.
    if (!made) return;
    // Has to come before SetInSelection, or the new control would be deselected along with the
    // rest.
    ClearSelection();
    if (mlngCtrlType != ctPage) made.control->SetInSelection(true);
    FormActivate();
    // Last, because unloading runs Form_Unload, which drops the builder.
    ui::Unload(*this);
  });
}

void frmControlBuilder::cmdCancel_Click() {
  ui::Unload(*this);
}

// A left click can already have unloaded the form through Click by the time the button is
// released, hence the test of Loaded().
void frmControlBuilder::cmdCancel_MouseUp(int16_t, int16_t, float, float) {
  // Any mouse button released over Cancel closes.
  if (Loaded()) cmdCancel_Click();
}

void frmControlBuilder::Init() {
  vb::Handler h("frmControlBuilder.Init");
  h.Trap([&] {
    FillTabList();
    FillLastCtrlList();
    GetActiveCtrl();
    PositionChoiceInit();
    // Row 0 is Default, which is taken as a label on the left.
    cboALPosition->SetListIndex(0);
    // The name goes first, since its Change handler can write to the caption; the caption is
    // emptied after it.
    txtName->SetText("");
    txtALCaption->SetText("");
  });
}

void frmControlBuilder::FrameControlsEnable(const ui::Frame& group, bool flag) {
  // Reaches only controls placed directly in the group, not those in a frame inside it. One that
  // refuses the setting is passed over and the rest are still done.
  for (const auto& control : Controls())
    if (control->Container() == &group) vb::TryCall([&] { control->SetEnabled(flag); });
}
