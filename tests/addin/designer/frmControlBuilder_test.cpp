#include "addin/designer/frmControlBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/action.h"
#include "platform/ui/user.h"
#include "platform/ui/window.h"
#include "platform/win/registry.h"
#include "tests/support/designer_fixture.h"

namespace {

constexpr const char* kGridKey = "Software\\Microsoft\\Visual Basic\\6.0";

// A text box at 1200, 120 (972 x 372), then an option-button array and a frame.
const char* const kOrder =
    "Begin VB.Form frmOrder \n"
    "   Caption         =   \"Order\"\n"
    "   ClientHeight    =   3195\n"
    "   ClientLeft      =   60\n"
    "   ClientTop       =   345\n"
    "   ClientWidth     =   4680\n"
    "   ScaleHeight     =   3195\n"
    "   ScaleWidth      =   4680\n"
    "   Begin VB.TextBox txtCity \n"
    "      Height          =   372\n"
    "      Left            =   1200\n"
    "      TabIndex        =   0\n"
    "      Top             =   120\n"
    "      Width           =   972\n"
    "   End\n"
    "   Begin VB.OptionButton optSize \n"
    "      Height          =   252\n"
    "      Index           =   1\n"
    "      Left            =   120\n"
    "      TabIndex        =   1\n"
    "      Top             =   720\n"
    "      Width           =   252\n"
    "   End\n"
    "   Begin VB.OptionButton optSize \n"
    "      Height          =   252\n"
    "      Index           =   0\n"
    "      Left            =   120\n"
    "      TabIndex        =   2\n"
    "      Top             =   1080\n"
    "      Width           =   252\n"
    "   End\n"
    "End\n";

// A form whose first control is a member of a control array.
const char* const kArrayFirst =
    "Begin VB.Form frmArray \n"
    "   ClientHeight    =   3195\n"
    "   ClientLeft      =   60\n"
    "   ClientTop       =   345\n"
    "   ClientWidth     =   4680\n"
    "   Begin VB.OptionButton optKind \n"
    "      Index           =   0\n"
    "      Left            =   120\n"
    "      Top             =   120\n"
    "   End\n"
    "End\n";

// A form holding what has no place or no size in the usual way: a timer, a user control of the
// project's own that keeps only its extent, a menu, and a user control named like a tab strip that has
// no tabs. Its TabIndexes leave a gap at 1.
const char* const kBusy =
    "Begin VB.Form frmBusy \n"
    "   Caption         =   \"Busy\"\n"
    "   ClientHeight    =   900\n"
    "   ClientLeft      =   60\n"
    "   ClientTop       =   345\n"
    "   ClientWidth     =   4680\n"
    "   ScaleHeight     =   900\n"
    "   ScaleWidth      =   4680\n"
    "   Begin VB.Timer tmrPoll \n"
    "      Interval        =   500\n"
    "      Left            =   120\n"
    "      Top             =   120\n"
    "   End\n"
    "   Begin prjShop.ctlImages imgToolbar \n"
    "      Left            =   600\n"
    "      Top             =   120\n"
    "      _ExtentX        =   1005\n"
    "      _ExtentY        =   1005\n"
    "   End\n"
    "   Begin VB.TextBox txtCity \n"
    "      Height          =   372\n"
    "      Left            =   1200\n"
    "      TabIndex        =   0\n"
    "      Top             =   120\n"
    "      Width           =   972\n"
    "   End\n"
    "   Begin prjShop.ctlTabStrip tabsFake \n"
    "      Height          =   372\n"
    "      Left            =   2400\n"
    "      TabIndex        =   2\n"
    "      Top             =   120\n"
    "      Width           =   972\n"
    "   End\n"
    "   Begin VB.Menu mnuFile \n"
    "      Caption         =   \"&File\"\n"
    "   End\n"
    "End\n";

// A form whose client area is 1200 high, a check box ending at 972 in it.
const char* const kSmall =
    "Begin VB.Form frmSmall \n"
    "   ClientHeight    =   1200\n"
    "   ClientLeft      =   60\n"
    "   ClientTop       =   345\n"
    "   ClientWidth     =   4680\n"
    "   Begin VB.CheckBox chkPaid \n"
    "      Height          =   252\n"
    "      Left            =   120\n"
    "      TabIndex        =   0\n"
    "      Top             =   720\n"
    "      Width           =   972\n"
    "   End\n"
    "End\n";

class ControlBuilder : public tests::DesignerTest {
 protected:
  void SetUp() override {
    DesignerTest::SetUp();
    MakeIde({{ide::vbext_ct_StdModule, "modMain", "Option Explicit"},
             {ide::vbext_ct_VBForm, "frmOrder", "Option Explicit", kOrder},
             {ide::vbext_ct_VBForm, "frmArray", "Option Explicit", kArrayFirst},
             {ide::vbext_ct_VBForm, "frmBusy", "Option Explicit", kBusy},
             {ide::vbext_ct_VBForm, "frmSmall", "Option Explicit", kSmall}});
  }
  void TearDown() override {
    dialog.reset();
    DesignerTest::TearDown();
  }

  // The dialog opened as the opener opens it, modeless so the test can look at it between actions.
  void Open(const std::string& form = {}) {
    dialog = std::make_shared<frmControlBuilder>();
    ui::Load(*dialog);
    if (!form.empty()) {
      vbe->SelectComponent(vbe->ActiveVBProject()->VBComponents()->Item(form));
      dialog->cboForm->SetText(form);
      dialog->cboForm_Click();
    }
    dialog->Show(ui::vbModeless);
  }
  void Set(const std::string& control, const std::string& value) {
    ui::Perform(*dialog, {ui::DialogAction::Set, control, value});
  }
  void Press(const std::string& control) { ui::Perform(*dialog, {ui::DialogAction::Click, control, {}}); }
  // A control by the name a person uses, "txtPS(2)" for an element of an array.
  ui::Control* Control(const std::string& spec) {
    auto open = spec.find('(');
    if (open == std::string::npos) return dialog->Controls().Find(spec);
    return dialog->Controls().Find(spec.substr(0, open),
                                   static_cast<int16_t>(std::stoi(spec.substr(open + 1))));
  }
  // The four position boxes.
  std::string Boxes() {
    return dialog->txtPS(0).Text() + " " + dialog->txtPS(1).Text() + " " + dialog->txtPS(2).Text() + " " +
           dialog->txtPS(3).Text();
  }
  std::shared_ptr<ide::VBForm> Designer(const std::string& form) {
    return vbe->ActiveVBProject()->VBComponents()->Item(form)->Designer();
  }
  std::vector<std::string> Entries(const ui::ComboBox& combo) {
    std::vector<std::string> entries;
    for (int32_t i = 0; i < combo.ListCount(); ++i) entries.push_back(combo.List(i));
    return entries;
  }

  std::shared_ptr<frmControlBuilder> dialog;
};

TEST_F(ControlBuilder, OpensOnTextBoxAtTheGridOriginWithRoomForItsLabel) {
  Open();
  EXPECT_EQ(dialog->Caption(), "Control Builder");
  EXPECT_EQ(dialog->HelpContextID(), 90);
  EXPECT_EQ(dialog->cboForm->Text(), "NewForm");
  EXPECT_EQ(Entries(*dialog->cboForm),
            (std::vector<std::string>{"frmOrder", "frmArray", "frmBusy", "frmSmall"}));
  // The two groups headed by a check box have no caption.
  EXPECT_EQ(dialog->fraAttachedLabel->Caption(), "");
  EXPECT_EQ(dialog->fraTab->Caption(), "");
  ASSERT_EQ(dialog->lvwCtrlTypes->ListItems().Count(), 11);
  EXPECT_EQ(dialog->lvwCtrlTypes->SelectedItem()->Text(), "TextBox");
  EXPECT_EQ(dialog->imlCtrlTypes->ImageWidth(), 28);
  EXPECT_EQ(dialog->imlCtrlTypes->MaskColor(), 0xC0C0C0);
  EXPECT_EQ(dialog->txtPrefix->Text(), "txt");
  EXPECT_EQ(dialog->chkAttachedLabel->Value(), ui::vbChecked);
  // No form: no reference control, "Top Left" and disabled, room left for the label.
  EXPECT_EQ(dialog->cboPosition->Text(), "Top Left");
  EXPECT_FALSE(dialog->cboPosition->Enabled());
  EXPECT_FALSE(dialog->cboLastCtrlName->Enabled());
  EXPECT_EQ(Boxes(), "1200 120 972 372");
  struct Case {
    const char* position;
    const char* boxes;
  } cases[] = {{"Above", "120 600 972 372"},
               {"Right side", "120 120 972 372"},
               {"Below", "120 120 972 372"},
               {"Default", "1200 120 972 372"}};
  for (const auto& c : cases) {
    Set("cboALPosition", c.position);
    EXPECT_EQ(Boxes(), c.boxes) << c.position;
  }
  Set("lvwCtrlTypes", "CheckBox");
  EXPECT_EQ(Boxes(), "120 120 252 252");
}

TEST_F(ControlBuilder, EachTypeSwitchesTheDialogAsItsTableSays) {
  Open("frmOrder");
  struct Case {
    const char* type;
    const char* prefix;
    bool labelChecked, labelEnabled, captionEnabled, onTabChecked, onTabEnabled, positionEnabled;
  } cases[] = {
      {"CheckBox", "chk", false, false, true, false, true, true},
      {"ComboBox", "cbo", true, true, true, false, true, true},
      {"Image", "img", false, false, false, false, true, true},
      {"Label", "lbl", false, false, true, false, true, true},
      {"MultiPage", "tab", false, false, false, false, false, true},
      {"Page", "pg", false, false, false, true, false, false},
      {"TextBox", "txt", true, true, true, false, true, true},
      {"OptionButton", "opt", false, false, true, false, true, true},
  };
  for (const auto& c : cases) {
    Set("lvwCtrlTypes", c.type);
    EXPECT_EQ(dialog->txtPrefix->Text(), c.prefix);
    EXPECT_EQ(dialog->chkAttachedLabel->Value() == ui::vbChecked, c.labelChecked) << c.type;
    EXPECT_EQ(dialog->chkAttachedLabel->Enabled(), c.labelEnabled) << c.type;
    EXPECT_EQ(dialog->txtALCaption->Enabled(), c.captionEnabled) << c.type;
    EXPECT_EQ(dialog->chkOnTab->Value() == ui::vbChecked, c.onTabChecked) << c.type;
    EXPECT_EQ(dialog->chkOnTab->Enabled(), c.onTabEnabled) << c.type;
    EXPECT_EQ(dialog->fraPosition->Enabled(), c.positionEnabled) << c.type;
    EXPECT_EQ(dialog->txtPS(0).Enabled(), c.positionEnabled) << c.type;
    // A page names only its strip.
    EXPECT_EQ(dialog->cboPage->Enabled(), false) << c.type;
  }
  // MultiPage after the box was checked: unchecked, and the strip and page combos off.
  Set("lvwCtrlTypes", "TextBox");
  Set("chkOnTab", "1");
  EXPECT_TRUE(dialog->cboTab->Enabled());
  EXPECT_TRUE(dialog->cboPage->Enabled());
  Set("lvwCtrlTypes", "MultiPage");
  EXPECT_EQ(dialog->chkOnTab->Value(), ui::vbUnchecked);
  EXPECT_FALSE(dialog->cboTab->Enabled());
  EXPECT_FALSE(dialog->cboPage->Enabled());
}

TEST_F(ControlBuilder, TheCaptionFollowsTheNameUnlessItHadTextOfItsOwn) {
  Open("frmOrder");
  Set("txtName", "City");
  EXPECT_EQ(dialog->txtALCaption->Text(), "City");
  Set("txtALCaption", "&Town");
  Set("txtName", "Zip");
  EXPECT_EQ(dialog->txtALCaption->Text(), "&Town");
  // Label after ComboBox: the label box off, the caption box on and emptied.
  Set("lvwCtrlTypes", "ComboBox");
  Set("lvwCtrlTypes", "Label");
  EXPECT_FALSE(dialog->cboALPosition->Enabled());
  EXPECT_TRUE(dialog->txtALCaption->Enabled());
  EXPECT_EQ(dialog->txtALCaption->Text(), "");
}

TEST_F(ControlBuilder, PositionsFollowTheReferenceControlAndSnapToTheGrid) {
  Open("frmOrder");
  // The form's first control is the reference, the one selected in the designer; "Below ...".
  EXPECT_EQ(dialog->cboLastCtrlName->Text(), "txtCity");
  EXPECT_EQ(dialog->cboPosition->Text(), "Below ...");
  EXPECT_EQ(Designer("frmOrder")->SelectedVBControls()->Count(), 1);
  EXPECT_TRUE(Designer("frmOrder")->VBControls()->Item("txtCity")->InSelection());
  EXPECT_EQ(Entries(*dialog->cboLastCtrlName),
            (std::vector<std::string>{"optSize(0) ", "optSize(1) ", "txtCity"}));
  struct Placement {
    const char* placement;
    const char* boxes;
  } placements[] = {{"Below ...", "1200 612 972 372"},
                    {"Right side of ...", "2292 120 972 372"},
                    {"Left side of ...", "108 120 972 372"},
                    {"Above ...", "1200 -372 972 372"}};
  for (const auto& p : placements) {
    Set("cboPosition", p.placement);
    EXPECT_EQ(Boxes(), p.boxes) << p.placement;
  }
  // Typed values: Left and Top snap (a half to the even step), sizes are only cleaned.
  struct Typed {
    int16_t box;
    const char* text;
    const char* shown;
  } typed[] = {{0, "130", "120"}, {0, "180", "240"}, {0, "300", "240"}, {0, "60", "0"},
               {1, "1e3", "960"}, {2, "130", "130"}, {2, "abc", "0"},   {3, " 75", "75"}};
  for (const auto& t : typed) {
    Set("txtPS(" + std::to_string(t.box) + ")", t.text);
    Press("txtName");  // leaving the box validates it
    EXPECT_EQ(dialog->txtPS(t.box).Text(), t.shown) << t.box << " " << t.text;
  }
  // The second option button chosen: it becomes the reference and the only control selected.
  Set("cboLastCtrlName", "optSize(1) ");
  auto second = Designer("frmOrder")->VBControls()->Item("optSize", 1);
  EXPECT_TRUE(second->InSelection());
  EXPECT_EQ(Designer("frmOrder")->SelectedVBControls()->Count(), 1);
}

TEST_F(ControlBuilder, OddGridsGiveTheLabelRoomInWholeSteps) {
  win::registry::SetString(kGridKey, "GridWidth", "216");
  win::registry::SetString(kGridKey, "GridHeight", "248");
  Open();
  EXPECT_EQ(Boxes(), "1296 248 972 372");
  Set("cboALPosition", "Above");
  EXPECT_EQ(Boxes(), "216 992 972 372");
}

TEST_F(ControlBuilder, AFormWhoseFirstControlIsAnArrayMemberStartsAtTopLeft) {
  Open("frmArray");
  EXPECT_EQ(Entries(*dialog->cboLastCtrlName), (std::vector<std::string>{"optKind(0) "}));
  EXPECT_EQ(dialog->cboPosition->Text(), "Top Left");
  EXPECT_EQ(dialog->cboTab->Text(), "NewTabStrip");
  EXPECT_EQ(dialog->cboPage->Text(), "NewTab");
}

TEST_F(ControlBuilder, PagesOfAStripAreListedUnnamedOnesByNumber) {
  vbe->ActiveVBProject()->AddToolboxProgID("MSComCtlLib.TabStrip", "MsComCtl.ocx");
  auto strip = Designer("frmOrder")->ContainedVBControls()->Add("MSComctlLib.TabStrip");
  strip->ControlObject()->SetName("tabMain");
  auto tabs = strip->ControlObject()->Tabs();
  tabs->Item(1)->SetCaption("General");
  tabs->Add({}, {}, std::string());
  tabs->Add({}, {}, std::string("Extra"));
  Open("frmOrder");
  EXPECT_EQ(Entries(*dialog->cboTab), std::vector<std::string>{"tabMain"});
  EXPECT_EQ(dialog->cboTab->Text(), "tabMain");
  EXPECT_EQ(Entries(*dialog->cboPage), (std::vector<std::string>{"General", "Noname (Page 2)", "Extra"}));
  EXPECT_EQ(dialog->cboPage->Text(), "General");
}

TEST_F(ControlBuilder, OkAddsTheControlBelowTheReferenceSelectsItAndCloses) {
  Open("frmOrder");
  Set("lvwCtrlTypes", "CheckBox");
  Set("txtName", "Express");
  Set("txtALCaption", "E&xpress");
  Press("cmdOK");
  EXPECT_FALSE(dialog->Loaded());
  auto made = Designer("frmOrder")->VBControls()->Item("chkExpress");
  auto o = made->ControlObject();
  EXPECT_EQ(vb::CStr(o->Get("Caption")), "E&xpress");
  EXPECT_EQ(vb::CStr(o->Get("Left")) + " " + vb::CStr(o->Get("Top")) + " " + vb::CStr(o->Get("Width")) + " " +
                vb::CStr(o->Get("Height")),
            "1200 612 252 252");
  EXPECT_TRUE(made->InSelection());
  EXPECT_EQ(Designer("frmOrder")->SelectedVBControls()->Count(), 1);
}

TEST_F(ControlBuilder, OkAndNewStaysReadyForTheNextControlBelowTheLastOne) {
  Open("frmOrder");
  Set("txtName", "Zip");
  Press("cmdAdd");
  ASSERT_TRUE(dialog->Loaded());
  EXPECT_EQ(dialog->txtName->Text(), "");
  EXPECT_EQ(dialog->txtALCaption->Text(), "");
  EXPECT_EQ(dialog->cboForm->Text(), "frmOrder");
  EXPECT_EQ(dialog->cboLastCtrlName->Text(), "txtZip");
  EXPECT_EQ(dialog->cboPosition->Text(), "Below ...");
  EXPECT_EQ(Boxes(), "1200 1104 972 372");
  EXPECT_TRUE(Designer("frmOrder")->VBControls()->Item("txtZip")->InSelection());
  EXPECT_EQ(Designer("frmOrder")->SelectedVBControls()->Count(), 1);
  EXPECT_EQ(vb::CStr(Designer("frmOrder")->VBControls()->Item("lblZip")->ControlObject()->Get("Caption")),
            "Zip");
}

TEST_F(ControlBuilder, OkOnAFormOfControlsWithoutTheUsualPlaceOrSizeReportsNothing) {
  tests::ErrorLog log;
  Open("frmBusy");
  // Offered as reference only what has a place and a size; the user control's extent is its size.
  EXPECT_EQ(Entries(*dialog->cboLastCtrlName),
            (std::vector<std::string>{"imgToolbar", "tabsFake", "txtCity"}));
  EXPECT_EQ(dialog->cboLastCtrlName->Text(), "imgToolbar");
  EXPECT_EQ(Boxes(), "600 810 972 372");
  // A control named like a strip but without tabs is no strip.
  EXPECT_EQ(Entries(*dialog->cboTab), std::vector<std::string>{});
  EXPECT_EQ(dialog->cboTab->Text(), "NewTabStrip");

  Set("txtName", "Zip");
  Set("txtPS(3)", "1000");
  Press("cmdOK");
  EXPECT_FALSE(dialog->Loaded());
  auto form = vbe->ActiveVBProject()->VBComponents()->Item("frmBusy");
  auto zip = Designer("frmBusy")->VBControls()->Item("txtZip")->ControlObject();
  // Placed below the reference, the next free TabIndex after the gap, and the form grown around it.
  EXPECT_EQ(vb::CLng(zip->Get("Top")), 810);
  EXPECT_EQ(vb::CLng(zip->Get("TabIndex")), 3);
  EXPECT_EQ(vb::CLng(Designer("frmBusy")->VBControls()->Item("lblZip")->ControlObject()->Get("TabIndex")), 4);
  EXPECT_EQ(vb::CLng(form->Properties()->Item("ScaleHeight")->Value()), 810 + 1000 + 120);
  EXPECT_EQ(log.entries, std::vector<std::string>{});
}

// On a form whose client area is 1200 high, a TextBox below a check box ending at 972 lands at 1092
// and ends at 1464: the form grows until its client area holds it, as the saved file shows.
TEST_F(ControlBuilder, ANewControlIsInsideTheClientAreaOfItsSavedForm) {
  Open("frmSmall");
  EXPECT_EQ(dialog->cboPosition->Text(), "Below ...");
  Set("txtName", "Zip");
  EXPECT_EQ(Boxes(), "120 1092 972 372");
  Press("cmdOK");
  ASSERT_FALSE(dialog->Loaded());
  const std::string frm = vbe->ActiveVBProject()->VBComponents()->Item("frmSmall")->FileText();
  // A number of the file's form block, or of the block of the control named.
  auto number = [&](const std::string& block, const std::string& property) {
    size_t at = block.empty() ? 0 : frm.find(block);
    at = frm.find("   " + property + " ", at);
    EXPECT_NE(at, std::string::npos) << block << " " << property << "\n" << frm;
    return at == std::string::npos ? 0 : std::stoi(frm.substr(frm.find('=', at) + 1));
  };
  const int bottom = number("Begin VB.TextBox txtZip", "Top") + number("Begin VB.TextBox txtZip", "Height");
  EXPECT_EQ(bottom, 1464);
  EXPECT_LE(bottom, number("", "ClientHeight")) << frm;
  EXPECT_EQ(number("", "ClientHeight"), 1464 + 120);
}

TEST_F(ControlBuilder, BadInputIsRefusedWithAClearMessageAndNothingMade) {
  Open("frmOrder");
  auto count = Designer("frmOrder")->VBControls()->Count();
  auto components = vbe->ActiveVBProject()->VBComponents()->Count();
  struct Case {
    std::vector<std::pair<const char*, const char*>> sets;
    const char* message;
    const char* focus;  // where the focus ends, or nullptr
  } cases[] = {
      {{{"txtName", "First Name"}}, "Not a legal control name: 'txtFirst Name'", "txtName"},
      {{{"txtPrefix", ""}, {"txtName", "1st"}}, "Not a legal control name: '1st'", "txtName"},
      {{{"txtName", "   "}}, "Give control name.", "txtName"},
      {{{"cboForm", "  "}, {"txtName", "Zip"}}, "Give form name.", nullptr},
      {{{"cboForm", "frm Bad"}, {"txtName", "Zip"}}, "Not a legal form name: 'frm Bad'.", "cboForm"},
      {{{"txtName", "Zip"}, {"txtPS(2)", "1e12"}},
       "Width must be a number of twips from -2147483648 to 2147483647.",
       "txtPS(2)"},
      // A size the designer refuses, told as its property window tells it.
      {{{"txtName", "Zip"}, {"txtPS(2)", "-30"}}, "Invalid property value: Width", "txtPS(2)"},
      {{{"txtName", "Zip"}, {"txtPS(3)", " -1"}}, "Invalid property value: Height", "txtPS(3)"},
      {{{"cboForm", "NewForm"}, {"txtName", "Zip"}, {"txtPS(2)", "-30"}},
       "Invalid property value: Width",
       "txtPS(2)"},
      {{{"txtName", "Zip"}, {"chkOnTab", "1"}, {"cboTab", " "}}, "Give Tab Control name.", nullptr},
      {{{"txtName", "Zip"}, {"chkOnTab", "1"}, {"cboTab", "tabMain"}, {"cboPage", "   "}},
       "Give Page name.",
       nullptr},
      {{{"txtName", "Zip"}, {"chkOnTab", "1"}, {"cboTab", "tabMain"}, {"cboPage", "-.-"}},
       "Give Page name.",
       nullptr},
  };
  for (const auto& c : cases) {
    Open("frmOrder");
    for (const auto& [control, value] : c.sets) Set(control, value);
    user->Answer(ui::vbOK);
    Press("cmdOK");
    ASSERT_FALSE(user->Failure()) << c.message;
    ASSERT_FALSE(user->boxes.empty());
    EXPECT_EQ(user->boxes.back().prompt, c.message);
    EXPECT_TRUE(dialog->Loaded()) << c.message;
    if (c.focus) {
      EXPECT_EQ(ui::Desktop::Focused(), Control(c.focus)) << c.message;
    }
    // A position box keeps what was typed, selected to be typed over.
    if (auto* box = dynamic_cast<ui::TextBox*>(c.focus ? Control(c.focus) : nullptr);
        box && std::string(c.focus).starts_with("txtPS")) {
      EXPECT_EQ(box->SelText(), box->Text()) << c.message;
      EXPECT_NE(box->Text(), "") << c.message;
    }
    EXPECT_EQ(Designer("frmOrder")->VBControls()->Count(), count) << c.message;
    EXPECT_EQ(vbe->ActiveVBProject()->VBComponents()->Count(), components) << c.message;
  }
  // A page name with one letter in it passes the check.
  Open("frmOrder");
  Set("txtName", "Zip");
  Set("chkOnTab", "1");
  Set("cboTab", "tabMain");
  Set("cboPage", "-é-");
  user->Answer(ui::vbCancel);  // the strip's library is not in the toolbox: not added
  Press("cmdOK");
  EXPECT_EQ(user->boxes.back().title, "Missing reference...");
}

TEST_F(ControlBuilder, AGridSettingThatIsNoNumberIsReportedAndNothingIsMade) {
  win::registry::SetString(kGridKey, "GridWidth", "abc");
  tests::ErrorLog log;
  Open("frmOrder");
  auto count = Designer("frmOrder")->VBControls()->Count();
  Set("txtName", "Zip");
  Press("cmdOK");
  EXPECT_EQ(log.entries.front(), "13 clsLathwell.Class_Initialize");
  EXPECT_EQ(Designer("frmOrder")->VBControls()->Count(), count);
  EXPECT_TRUE(dialog->Loaded());
}

TEST_F(ControlBuilder, AReferenceControlDeletedMeanwhileIsReported) {
  Open("frmOrder");
  auto designer = Designer("frmOrder");
  designer->ContainedVBControls()->Remove(designer->VBControls()->Item("txtCity"));
  tests::ErrorLog log;
  Set("cboPosition", "Right side of ...");
  EXPECT_EQ(log.entries, std::vector<std::string>{"-2147417848 frmControlBuilder.CalculateControlPosition"});
  EXPECT_TRUE(dialog->Loaded());
}

TEST_F(ControlBuilder, CancelClosesOnAnyMouseButton) {
  Open();
  dialog->cmdCancel->MouseUp.Raise(2, 0, 10, 10);
  EXPECT_FALSE(dialog->Loaded());
}

}  // namespace
