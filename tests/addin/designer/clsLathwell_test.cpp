#include "addin/designer/clsLathwell.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/user.h"
#include "platform/win/registry.h"
#include "tests/support/designer_fixture.h"

namespace {

constexpr const char* kGridKey = "Software\\Microsoft\\Visual Basic\\6.0";

// A form 3600 x 4800 outside (client 3195 x 4680) with one text box ending 492 from the top.
const char* const kMain =
    "Begin VB.Form frmMain \n"
    "   Caption         =   \"Main\"\n"
    "   ClientHeight    =   3195\n"
    "   ClientLeft      =   60\n"
    "   ClientTop       =   345\n"
    "   ClientWidth     =   4680\n"
    "   ScaleHeight     =   3195\n"
    "   ScaleWidth      =   4680\n"
    "   Begin VB.TextBox txtFirst \n"
    "      Height          =   372\n"
    "      Left            =   1200\n"
    "      TabIndex        =   0\n"
    "      Top             =   120\n"
    "      Width           =   972\n"
    "   End\n"
    "   Begin VB.Frame fraBox \n"
    "      Caption         =   \"Box\"\n"
    "      Height          =   1860\n"
    "      Left            =   2400\n"
    "      TabIndex        =   1\n"
    "      Top             =   120\n"
    "      Width           =   1860\n"
    "      Begin VB.CheckBox chkInside \n"
    "         Height          =   252\n"
    "         Left            =   120\n"
    "         TabIndex        =   2\n"
    "         Top             =   1748\n"
    "         Width           =   252\n"
    "      End\n"
    "   End\n"
    "End\n";

// One call of CreateControl, with the dialog's defaults.
struct Call {
  std::string name;
  int32_t type = ctTextBox;
  int32_t left = -1, top = -1, width = -1, height = -1;
  std::string caption = {};
  int32_t label = alpDefault;
  std::string prefix = "txt";
  std::string strip = {}, page = {};
};

class Lathwell : public tests::DesignerTest {
 protected:
  void SetUp() override {
    DesignerTest::SetUp();
    MakeIde({{ide::vbext_ct_VBForm, "frmMain", "Option Explicit", kMain},
             {ide::vbext_ct_StdModule, "modMain", "Option Explicit"}});
  }

  // An engine on frmMain.
  std::unique_ptr<clsLathwell> OnMain() {
    auto engine = std::make_unique<clsLathwell>();
    int32_t error = 0;
    engine->Create("frmMain", "frmMain", error);
    return engine;
  }
  CreatedControl Make(clsLathwell& engine, const Call& c) {
    int32_t position = c.label;
    auto made = engine.CreateControl(c.name, c.type, c.left, c.top, c.width, c.height, c.strip, c.page,
                                     c.caption, position, c.prefix, 0, error);
    labelPosition = position;
    return made;
  }
  std::shared_ptr<ide::VBForm> Designer() {
    return vbe->ActiveVBProject()->VBComponents()->Item("frmMain")->Designer();
  }
  bool Has(const std::string& name) {
    return tests::ErrorOf([&] { Designer()->VBControls()->Item(name); }) == 0;
  }
  // "Left Top Width Height" of a control.
  std::string Geometry(const std::string& name) {
    auto o = Designer()->VBControls()->Item(name)->ControlObject();
    std::string text;
    for (const char* p : {"Left", "Top", "Width", "Height"})
      text += (text.empty() ? "" : " ") + vb::CStr(vb::CLng(o->Get(p)));
    return text;
  }
  std::string Code() {
    auto module = vbe->ActiveVBProject()->VBComponents()->Item("frmMain")->CodeModule();
    return module->Lines(1, module->CountOfLines());
  }

  int32_t error = 0;
  int32_t labelPosition = 0;
};

TEST_F(Lathwell, TheGridComesFromTheIdesSettings) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> values;
    bool align;
    int32_t width, height;
  } cases[] = {
      {{}, true, 120, 120},
      {{{"AlignToGrid", "0"}, {"GridWidth", "216"}, {"GridHeight", "248"}}, false, 216, 248},
      {{{"AlignToGrid", "2"}}, false, 120, 120},
      {{{"AlignToGrid", "1"}, {"GridWidth", "60"}}, true, 60, 120},
  };
  for (const auto& c : cases) {
    win::registry::DeleteKey(kGridKey);
    for (const auto& [name, text] : c.values) win::registry::SetString(kGridKey, name, text);
    clsLathwell engine;
    EXPECT_EQ(engine.AlignToGrid(), c.align) << c.values.size();
    EXPECT_EQ(engine.GridWidth(), c.width) << c.values.size();
    EXPECT_EQ(engine.GridHeight(), c.height) << c.values.size();
  }
}

TEST_F(Lathwell, AGridSettingThatIsNoNumberIsReportedAndNoControlIsMade) {
  win::registry::SetString(kGridKey, "GridHeight", "abc");
  tests::ErrorLog log;
  auto engine = OnMain();
  EXPECT_EQ(log.entries, std::vector<std::string>{"13 clsLathwell.Class_Initialize"});
  EXPECT_FALSE(Make(*engine, {.name = "City", .left = 120, .top = 120}));
  EXPECT_FALSE(Has("txtCity"));
  EXPECT_EQ(error, 0);
}

TEST_F(Lathwell, CreateFindsTheFormOrAddsOneNamedAndCaptioned) {
  clsLathwell engine;
  auto components = vbe->ActiveVBProject()->VBComponents();
  int32_t createError = 0;
  // An existing form, in other case: found, its caption kept.
  auto main = engine.Create("FRMMAIN", "Other", createError);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->Name(), "frmMain");
  EXPECT_EQ(vb::CStr(main->Properties()->Item("Caption")->Value()), "Main");
  // A new one gets the caption.
  auto added = engine.Create("frmCustomer", "frmCustomer", createError);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(vb::CStr(added->Properties()->Item("Caption")->Value()), "frmCustomer");
  EXPECT_EQ(engine.CurrentForm(), added);
  EXPECT_EQ(createError, 0);
  // Refused names (illegal, or a module's): the message, CreateError 1, no form left, the current form kept.
  for (const char* name : {"a b", "modMain"}) {
    createError = 0;
    user->Answer(ui::vbOK);
    int32_t count = components->Count();
    EXPECT_EQ(engine.Create(name, name, createError), nullptr);
    EXPECT_EQ(createError, 1);
    EXPECT_EQ(components->Count(), count);
    EXPECT_EQ(user->boxes.back().prompt, std::string("Not a legal form name: '") + name + "'.");
    EXPECT_EQ(user->boxes.back().IconName(), "Critical");
    EXPECT_EQ(engine.CurrentForm(), added);
  }
}

TEST_F(Lathwell, ControlsArePlacedAsAskedOrBelowTheLastOne) {
  auto engine = OnMain();
  // A fresh engine with nothing given: where the IDE put it.
  Make(*engine, {.name = "Loose"});
  EXPECT_EQ(Geometry("txtLoose"), "0 0 1215 495");
  // Then each below the last, one grid width apart.
  Make(*engine, {.name = "A", .left = 1200, .top = 120, .width = 972, .height = 372});
  Make(*engine, {.name = "B"});
  Make(*engine, {.name = "C"});
  EXPECT_EQ(Geometry("txtB"), "1200 612 972 372");
  EXPECT_EQ(Geometry("txtC"), "1200 1104 972 372");
  // Negative positions become 0; a negative size goes to the IDE, which refuses it: the step is
  // passed over and the control keeps the IDE's width.
  tests::ErrorLog log;
  Make(*engine, {.name = "D", .left = 240, .top = -50, .width = -50, .height = 372});
  EXPECT_EQ(Geometry("txtD"), "240 0 1215 372");
  EXPECT_TRUE(log.entries.empty());
  // A text box starts empty.
  EXPECT_EQ(vb::CStr(Designer()->VBControls()->Item("txtB")->ControlObject()->Get("Text")), "");
}

TEST_F(Lathwell, AttachedLabelsGoBesideTheControlSnappedToTheGrid) {
  struct Case {
    int32_t position, left, top;
    const char* label;  // the label's geometry
  } cases[] = {
      {alpDefault, 240, 600, "120 600 972 372"},   // -852 snaps to -840, off the edge: one grid step in
      {alpLeft, 1272, 600, "240 600 972 372"},     // 180 snaps up to 240
      {alpLeft, 1152, 600, "0 600 972 372"},       // 60 snaps down to 0
      {alpRight, 1200, 600, "2280 600 972 372"},   // 2292
      {alpBelow, 1200, 600, "1200 1080 972 372"},  // 1092
      {alpAbove, 1200, 600, "1200 120 972 372"},   // 108
      {alpAbove, 1200, 120, "1200 120 972 372"},   // -372: one grid step in
  };
  for (const auto& c : cases) {
    auto engine = OnMain();
    auto made = Make(*engine, {.name = "City",
                               .left = c.left,
                               .top = c.top,
                               .width = 972,
                               .height = 372,
                               .caption = "&City",
                               .label = c.position});
    ASSERT_TRUE(made);
    EXPECT_EQ(Geometry("lblCity"), c.label) << c.position << " " << c.left;
    EXPECT_EQ(vb::CStr(Designer()->VBControls()->Item("lblCity")->ControlObject()->Get("Caption")), "&City");
    EXPECT_EQ(labelPosition, c.position == alpDefault ? alpLeft : c.position);
    Designer()->ContainedVBControls()->Remove(Designer()->VBControls()->Item("lblCity"));
    Designer()->ContainedVBControls()->Remove(made.control);
  }
  // Without alignment the label stays where it works out.
  win::registry::SetString(kGridKey, "AlignToGrid", "0");
  auto engine = OnMain();
  Make(*engine, {.name = "City",
                 .left = 1200,
                 .top = 600,
                 .width = 972,
                 .height = 372,
                 .caption = "City",
                 .label = alpRight});
  EXPECT_EQ(Geometry("lblCity"), "2292 600 972 372");
}

TEST_F(Lathwell, ACaptionIsTheControlsOwnOrItsLabelsByType) {
  struct Case {
    int32_t type;
    const char* prefix;
    const char* caption;
    const char* own;  // the control's Caption, or nullptr when it has none
    bool label;
  } cases[] = {
      {ctCheckBox, "chk", "E&xpress", "E&xpress", false},
      {ctImage, "img", "Logo", nullptr, true},
      {ctImage, "img", "", nullptr, false},
      {ctLabel, "lbl", "", nullptr, false},
  };
  for (const auto& c : cases) {
    auto engine = OnMain();
    auto made = Make(
        *engine,
        {.name = "Name", .type = c.type, .left = 120, .top = 2400, .caption = c.caption, .prefix = c.prefix});
    ASSERT_TRUE(made) << c.prefix;
    auto o = made.control->ControlObject();
    EXPECT_EQ(o->Name(), std::string(c.prefix) + "Name");
    if (c.own) {
      EXPECT_EQ(vb::CStr(o->Get("Caption")), c.own);
    }
    EXPECT_EQ(Has("lblName") && c.type != ctLabel, c.label) << c.prefix;
    Designer()->ContainedVBControls()->Remove(made.control);
    if (c.label) Designer()->ContainedVBControls()->Remove(Designer()->VBControls()->Item("lblName"));
  }
}

TEST_F(Lathwell, ARefusedNameLeavesNothingBehind) {
  auto engine = OnMain();
  Make(*engine, {.name = "Taken",
                 .type = ctLabel,
                 .left = 120,
                 .top = 2400,
                 .width = 972,
                 .height = 372,
                 .prefix = "lbl"});
  auto before = Designer()->VBControls()->Count();
  // The control's own name, and its label's (the message names the control all the same).
  struct Case {
    std::string name;
    std::string message;
  } cases[] = {{"First Name", "Not a legal control name: 'txtFirst Name'"},
               {"Taken", "Not a legal control name: 'txtTaken'"}};
  for (const auto& c : cases) {
    error = 0;
    user->Answer(ui::vbOK);
    EXPECT_FALSE(Make(*engine, {.name = c.name, .left = 1200, .top = 1200, .caption = "X"}));
    EXPECT_EQ(error, 1);
    EXPECT_EQ(user->boxes.back().prompt, c.message);
    EXPECT_EQ(user->boxes.back().IconName(), "Critical");
    EXPECT_EQ(Designer()->VBControls()->Count(), before) << c.name;
  }
  // Nothing of a refused call is remembered: the next goes below the label.
  Make(*engine, {.name = "Next"});
  EXPECT_EQ(Geometry("txtNext"), "120 2892 972 372");
}

TEST_F(Lathwell, TheFormAndContainersGrowToHoldTheirControls) {
  auto engine = OnMain();
  auto form = vbe->ActiveVBProject()->VBComponents()->Item("frmMain");
  auto frame = Designer()->VBControls()->Item("fraBox");
  // Only what is directly inside counts: the frame ends at 1980, its check box at 2000 inside it.
  EXPECT_EQ(engine->GetHeight(Designer()->ContainedVBControls()), 2100);
  EXPECT_EQ(engine->GetWidth(Designer()->ContainedVBControls()), 4380);
  EXPECT_EQ(engine->GetHeight(vbe->ActiveVBProject()
                                  ->VBComponents()
                                  ->Add(ide::vbext_ct_VBForm)
                                  ->Designer()
                                  ->ContainedVBControls()),
            120);
  engine->CorrectControlSize(frame);
  EXPECT_EQ(Geometry("fraBox"), "2400 120 1860 2120");
  engine->CorrectControlSize(frame);  // never shrinks, nor grows past its contents
  EXPECT_EQ(Geometry("fraBox"), "2400 120 1860 2120");

  // The client area is compared, not the outer height: contents ending at 3400 pass the client's 3195
  // though not the form's 3600, and the client area becomes 3520, the form 3925.
  auto client = [&] { return vb::CLng(form->Properties()->Item("ScaleHeight")->Value()); };
  Make(*engine, {.name = "Low", .left = 120, .top = 3028, .width = 972, .height = 372});
  EXPECT_EQ(client(), 3520);
  EXPECT_EQ(engine->Height(), 3925);
  Make(*engine, {.name = "Lower", .left = 120, .top = 3128, .width = 972, .height = 372});
  EXPECT_EQ(client(), 3620);
  EXPECT_EQ(engine->Height(), 4025);
  // Contents the client area holds leave it as it is.
  Make(*engine, {.name = "High", .left = 2400, .top = 2400, .width = 972, .height = 372});
  EXPECT_EQ(engine->Height(), 4025);
  EXPECT_EQ(engine->Width(), 4800);
}

TEST_F(Lathwell, AControlOnANewPageMakesTheStripThePageAndItsEventCode) {
  auto engine = OnMain();
  // The strip's library is not in the toolbox yet: the question, answered OK.
  user->Answer(ui::vbOK);
  auto city = Make(*engine, {.name = "City",
                             .left = 1200,
                             .top = 120,
                             .width = 972,
                             .height = 372,
                             .caption = "City",
                             .strip = "tabMain",
                             .page = "Address"});
  ASSERT_TRUE(city);
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt,
            "Can't add a MultiPage control. You must add the component 'MSComCtlLib.TabStrip'.\r\n"
            "To try to add component?");
  EXPECT_EQ(user->boxes[0].title, "Missing reference...");
  EXPECT_EQ(user->boxes[0].IconName(), "Question");

  auto strip = Designer()->VBControls()->Item("tabMain");
  auto tabs = strip->ControlObject()->Tabs();
  ASSERT_EQ(tabs->Count(), 1);  // its own first tab removed
  EXPECT_EQ(tabs->Item(1)->Caption(), "Address");
  EXPECT_EQ(tabs->Item(1)->Key(), "Address");
  EXPECT_EQ(tabs->Item(1)->Tag(), "Address");
  // The page's frame over the strip's client area, holding the text box and its label.
  auto frame = Designer()->ContainedVBControls()->Item("tabMain_1");
  auto f = frame->ControlObject();
  EXPECT_EQ(vb::CStr(f->Get("Caption")), "");
  EXPECT_EQ(vb::CLng(f->Get("BorderStyle")), 0);
  EXPECT_TRUE(vb::CBool(f->Get("Visible")));
  EXPECT_EQ(city.control->Container(), frame);
  EXPECT_EQ(Designer()->VBControls()->Item("lblCity")->Container(), frame);
  const int32_t tab = ide::kTabHeight;
  // The strip one grid step below the form's controls (the frame ends at 1980), then grown around
  // the frame; the frame keeps its size, being larger than what it holds.
  EXPECT_EQ(Geometry("tabMain_1"),
            "145 " + std::to_string(2100 + tab + 50) + " 2554 " + std::to_string(2604 - tab - 100));
  EXPECT_EQ(Geometry("tabMain"), "120 2100 2699 " + std::to_string(tab + 50 + 2604 - tab - 100 + 120));
  EXPECT_EQ(Code(),
            "Option Explicit\r\n"
            "\r\n"
            "Private Sub tabMain_Click()\r\n"
            "\t'The following code was added by the Lathwell add-in. DO NOT REMOVE, PLEASE!\r\n"
            "\tMe.Controls(\"tabMain_\" & tabMain.SelectedItem.Index).Visible = True\r\n"
            "\r\n"
            "End Sub\r\n"
            "\r\n"
            "Private Sub tabMain_BeforeClick(Cancel As Integer)\r\n"
            "\t'The following code was added by the Lathwell add-in. DO NOT REMOVE, PLEASE!\r\n"
            "\tMe.Controls(\"tabMain_\" & tabMain.SelectedItem.Index).Visible = False\r\n"
            "\r\n"
            "End Sub");

  // A second page: its frame hidden; no second question, no second event code.
  ASSERT_TRUE(Make(*engine, {.name = "Zip", .left = 120, .top = 120, .strip = "tabMain", .page = "Extra"}));
  EXPECT_FALSE(vb::CBool(Designer()->VBControls()->Item("tabMain_2")->ControlObject()->Get("Visible")));
  EXPECT_EQ(Designer()->VBControls()->Item("txtZip")->Container()->Name(), "tabMain_2");
  EXPECT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(Code().find("tabMain_Click", Code().find("tabMain_Click") + 1), std::string::npos);

  // An existing page's caption: the page isn't made again.
  auto pages = tabs->Count();
  EXPECT_FALSE(Make(*engine, {.name = "Extra", .type = ctPage, .prefix = "", .strip = "tabMain"}));
  EXPECT_EQ(tabs->Count(), pages);
  // A caption with a leading blank names no tab: the control goes on the form.
  ASSERT_TRUE(
      Make(*engine, {.name = "Loose", .left = 120, .top = 120, .strip = "tabMain", .page = " Address"}));
  EXPECT_EQ(Designer()->VBControls()->Item("txtLoose")->Container(), nullptr);
  EXPECT_EQ(tabs->Count(), pages);
  // A page on a control that is no strip, or on no strip at all: nothing.
  EXPECT_FALSE(Make(*engine, {.name = "P", .type = ctPage, .prefix = "", .strip = "fraBox"}));
  EXPECT_FALSE(Make(*engine, {.name = "P", .type = ctPage, .prefix = "", .strip = ""}));
  EXPECT_EQ(error, 0);
}

// A new control of each kind on a form of its own, sized and captioned as the Control Builder asks for
// it at the grid origin: the whole file, as the IDE writes it.
TEST_F(Lathwell, EachKindOfControlIsWrittenAsTheDesignerWritesIt) {
  vbe->ActiveVBProject()->AddToolboxProgID("MSComCtlLib.TabStrip", "MsComCtl.ocx");
  struct Kind {
    const char* form;
    Call call;
  } kinds[] = {
      {"CheckBox",
       {.name = "Paid",
        .type = ctCheckBox,
        .left = 120,
        .top = 120,
        .width = 252,
        .height = 252,
        .caption = "&Paid",
        .prefix = "chk"}},
      {"CommandButton",
       {.name = "Save",
        .type = ctCommandButton,
        .left = 120,
        .top = 120,
        .width = 972,
        .height = 372,
        .caption = "&Save",
        .prefix = "cmd"}},
      {"ComboBox",
       {.name = "Customer",
        .type = ctComboBox,
        .left = 1200,
        .top = 120,
        .width = 972,
        .height = 372,
        .caption = "C&ustomer",
        .prefix = "cbo"}},
      {"ListBox",
       {.name = "Items",
        .type = ctListBox,
        .left = 1200,
        .top = 120,
        .width = 1860,
        .height = 1860,
        .caption = "&Items",
        .prefix = "lst"}},
      {"Frame",
       {.name = "State",
        .type = ctFrame,
        .left = 120,
        .top = 120,
        .width = 1860,
        .height = 1860,
        .caption = "&State",
        .prefix = "fra"}},
      {"Image",
       {.name = "Logo",
        .type = ctImage,
        .left = 120,
        .top = 120,
        .width = 1116,
        .height = 1116,
        .prefix = "img"}},
      {"Label",
       {.name = "Note",
        .type = ctLabel,
        .left = 120,
        .top = 120,
        .width = 972,
        .height = 372,
        .caption = "&Note",
        .prefix = "lbl"}},
      {"MultiPage",
       {.name = "Main",
        .type = ctMultiPage,
        .left = 120,
        .top = 120,
        .width = 2604,
        .height = 2604,
        .prefix = "tab"}},
      {"Page", {.name = "Address", .type = ctPage, .prefix = "", .strip = "tabMain"}},
      {"TextBox",
       {.name = "City",
        .type = ctTextBox,
        .left = 1200,
        .top = 120,
        .width = 972,
        .height = 372,
        .caption = "&City",
        .prefix = "txt"}},
      {"OptionButton",
       {.name = "Cash",
        .type = ctOptionButton,
        .left = 120,
        .top = 120,
        .width = 252,
        .height = 252,
        .caption = "&Cash",
        .prefix = "opt"}},
  };
  for (const auto& k : kinds) {
    clsLathwell engine;
    int32_t createError = 0;
    auto form = engine.Create(std::string("frm") + k.form, std::string("frm") + k.form, createError);
    ASSERT_TRUE(Make(engine, k.call)) << k.form;
    EXPECT_EQ(form->FileText(),
              tests::ReadFile(std::string(QUILLO_FIXTURES) + "/designer/new_controls/" + k.form + ".frm"))
        << k.form;
  }
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(user->boxes.empty());
}

TEST_F(Lathwell, AnExistingClickProcedureIsLeftAlone) {
  vbe->ActiveVBProject()->VBComponents()->Item("frmMain")->CodeModule()->InsertLines(
      2, "Private Sub tabSide_Click()\r\n  Beep\r\nEnd Sub");
  vbe->ActiveVBProject()->AddToolboxProgID("MSComCtlLib.TabStrip", "MsComCtl.ocx");
  auto engine = OnMain();
  ASSERT_TRUE(
      Make(*engine, {.name = "Side", .type = ctMultiPage, .left = 120, .top = 2400, .prefix = "tab"}));
  EXPECT_EQ(user->boxes.size(), 0u);
  EXPECT_EQ(Designer()->VBControls()->Item("tabSide")->ControlObject()->Tabs()->Count(), 0);
  EXPECT_EQ(Code(),
            "Option Explicit\r\nPrivate Sub tabSide_Click()\r\n  Beep\r\nEnd Sub\r\n"
            "\r\n"
            "Private Sub tabSide_BeforeClick(Cancel As Integer)\r\n"
            "\t'The following code was added by the Lathwell add-in. DO NOT REMOVE, PLEASE!\r\n"
            "\tMe.Controls(\"tabSide_\" & tabSide.SelectedItem.Index).Visible = False\r\n"
            "\r\n"
            "End Sub");
}

TEST_F(Lathwell, CancelAtTheMissingComponentQuestionMakesNothing) {
  auto engine = OnMain();
  auto count = Designer()->VBControls()->Count();
  user->Answer(ui::vbCancel);
  EXPECT_FALSE(Make(
      *engine,
      {.name = "City", .left = 120, .top = 120, .caption = "City", .strip = "tabMain", .page = "Address"}));
  EXPECT_EQ(Designer()->VBControls()->Count(), count);
  EXPECT_EQ(Code(), "Option Explicit");
  EXPECT_EQ(error, 0);
}

}  // namespace
