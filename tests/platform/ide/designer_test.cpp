/*
 * Builds forms from designer text in memory, reads and changes their controls through the
 * extensibility objects, and checks the results against those objects or the text the component
 * would save. Most tests share a fixture that parses one sample form anew for each test, so an
 * edit in one can't reach the next; the others make a form of their own. A change goes in through
 * a property, a control object or a control collection, and shows up again in FileText(), in the
 * order of the controls or in events. Refused changes are checked by error number.
 */
#include "platform/ide/designer.h"

#include <gtest/gtest.h>

#include "platform/ide/fixture.h"
#include "platform/ide/ide.h"
#include "platform/ide/property_block.h"
#include "platform/vb/error.h"
#include "tests/support/support.h"

namespace ide {
namespace {

// The tests' expected numbers come from this text, so changing a value here changes them. cmdOK
// has no TabIndex line, which reads as 0, and fraKind and the two optKind take 1, 2 and 3. optKind
// is a control array inside the frame, giving the form two levels. ClientLeft 60 and ClientTop 345
// set the margins between the client area and the outer size. The lines end in a bare \n, while
// FileText() is expected with \r\n.
const char* kForm =
    "Begin VB.Form frmOrder \n"
    "   Caption         =   \"Order\"\n"
    "   ClientHeight    =   3000\n"
    "   ClientLeft      =   60\n"
    "   ClientTop       =   345\n"
    "   ClientWidth     =   4000\n"
    "   ScaleHeight     =   3000\n"
    "   ScaleWidth      =   4000\n"
    "   Begin VB.Frame fraKind \n"
    "      Caption         =   \"&Kind\"\n"
    "      Height          =   1455\n"
    "      Left            =   120\n"
    "      TabIndex        =   1\n"
    "      Top             =   120\n"
    "      Width           =   2655\n"
    "      Begin VB.OptionButton optKind \n"
    "         Caption         =   \"&New\"\n"
    "         Index           =   0\n"
    "         Left            =   240\n"
    "         TabIndex        =   2\n"
    "         Value           =   -1  'True\n"
    "      End\n"
    "      Begin VB.OptionButton optKind \n"
    "         Caption         =   \"&Old\"\n"
    "         Index           =   1\n"
    "         Left            =   240\n"
    "         TabIndex        =   3\n"
    "      End\n"
    "   End\n"
    "   Begin VB.CommandButton cmdOK \n"
    "      Caption         =   \"OK\"\n"
    "      Default         =   -1  'True\n"
    "   End\n"
    "   Begin VB.Image imgLogo \n"
    "      Left            =   3000\n"
    "      Top             =   1E+30\n"
    "   End\n"
    "End\n";

using tests::ErrorOf;

// Writes the controls as text so that a failed comparison can be read. An ArrayIndex below 0 means
// the control is in no array and gets no suffix: cmdOK stays "cmdOK", while the second option
// button becomes "optKind(1)".
std::vector<std::string> Names(const std::vector<std::shared_ptr<VBControl>>& controls) {
  std::vector<std::string> names;
  for (const auto& c : controls)
    names.push_back(c->Name() + (c->ArrayIndex() >= 0 ? "(" + std::to_string(c->ArrayIndex()) + ")" : ""));
  return names;
}

// The members are initialised in the order they are declared, and each is reached through the one
// before, so vbe has to stay first and form last.
struct DesignerFixture : ::testing::Test {
  std::shared_ptr<VBE> vbe = MakeVBE({{vbext_ct_VBForm, "frmOrder", "Option Explicit", kForm}});
  std::shared_ptr<VBComponent> component = vbe->ActiveVBProject()->VBComponents()->Item("frmOrder");
  std::shared_ptr<VBForm> form = component->Designer();
};

// VBControls lists the controls at both levels, a container followed by what it holds, in the
// order of the text. ContainedVBControls stops at the direct children, so the option buttons show
// up under the frame and not under the form.
TEST_F(DesignerFixture, ControlsFlatAndContained) {
  EXPECT_EQ(Names(form->VBControls()->Items()),
            (std::vector<std::string>{"fraKind", "optKind(0)", "optKind(1)", "cmdOK", "imgLogo"}));
  EXPECT_EQ(Names(form->ContainedVBControls()->Items()),
            (std::vector<std::string>{"fraKind", "cmdOK", "imgLogo"}));
  auto frame = form->VBControls()->Item("fraKind");
  EXPECT_EQ(Names(frame->ContainedVBControls()->Items()),
            (std::vector<std::string>{"optKind(0)", "optKind(1)"}));
  // A name shared by an array needs the index as a second argument to pick out one element.
  auto old = form->VBControls()->Item("optKind", 1);
  EXPECT_EQ(old->Container(), frame);
  // Positions count from 1, so 4 is cmdOK after fraKind and the two option buttons. A null
  // container means the control sits directly on the form.
  EXPECT_EQ(form->VBControls()->Item(4)->Container(), nullptr);
  EXPECT_EQ(old->ClassName(), "OptionButton");
  EXPECT_EQ(old->ProgId(), "VB.OptionButton");
  EXPECT_EQ(frame->ControlType(), vbext_ct_Container);
  // Both ways of missing give the same error: an index the array lacks (it has 0 and 1), and a
  // position past the five controls.
  EXPECT_EQ(ErrorOf([&] { form->VBControls()->Item("optKind", 2); }), vb::errSubscript);
  EXPECT_EQ(ErrorOf([&] { form->VBControls()->Item(6); }), vb::errSubscript);
}

TEST_F(DesignerFixture, PropertiesAsReadAndDefaults) {
  auto controls = form->VBControls();
  // The expected value carries its type as well, so the width of an integer matters here: a
  // TabIndex is an int16_t, while a size such as 2655 is given as a plain int.
  struct Case {
    const char* control;
    const char* property;
    vb::Variant value;
  } cases[] = {
      {"cmdOK", "Caption", "OK"},        {"cmdOK", "Default", true},
      {"cmdOK", "TabIndex", int16_t{0}},  // left out at 0
      {"cmdOK", "Index", int16_t{-1}},   {"cmdOK", "Cancel", false},
      {"optKind", "Value", true},        {"fraKind", "Width", 2655},
      {"fraKind", "Name", "fraKind"},    {"imgLogo", "Left", 3000},
  };
  // The lookup is by name alone. For optKind that reaches the element with index 0, the one whose
  // block sets Value to True.
  for (const auto& c : cases) {
    auto value = controls->Item(c.control)->Properties()->Item(c.property)->Value();
    EXPECT_TRUE(value == c.value) << c.control << "." << c.property << " = " << vb::CStr(value);
    // The type is checked apart from the value, so that a 0 or -1 of the right amount but the
    // wrong integer type still fails.
    EXPECT_EQ(value.Type(), c.value.Type()) << c.control << "." << c.property;
  }
  // A property the control does not have: an image has no TabIndex, a text box no Caption.
  EXPECT_FALSE(controls->Item("imgLogo")->Properties()->Has("TabIndex"));
  // Has answers false for a missing property, but Item raises an error, so code that walks mixed
  // controls has to ask Has first.
  EXPECT_EQ(ErrorOf([&] { controls->Item("imgLogo")->Properties()->Item("TabIndex"); }), vb::errInvalidCall);
  // The form's outer size follows from its client area.
  auto props = component->Properties();
  EXPECT_TRUE(props->Item("Caption")->Value() == vb::Variant("Order"));
  // Height adds ClientTop above and ClientLeft as the border below: 3000 + 345 + 60 = 3405. Width
  // adds the border on both sides: 4000 + 2 * 60 = 4120.
  EXPECT_EQ(vb::CDbl(props->Item("Height")->Value()), 3000 + 345 + 60);
  EXPECT_EQ(vb::CDbl(props->Item("Width")->Value()), 4000 + 120);
  // The same sum runs backwards when the outer size is set: 4000 less the 405 of margins leaves a
  // client height of 3595.
  props->Item("Height")->SetValue(4000);
  EXPECT_EQ(vb::CDbl(props->Item("ScaleHeight")->Value()), 4000 - 405);
}

// A BeginProperty block comes back as the value of one property, a PropertyBlock with items of its
// own. Blocks can nest: Panels holds Panel1, which holds Text, and each level is opened with
// another As<PropertyBlock>().
TEST(DesignerBlocks, ABlocksPropertiesAreItsValuesMembers) {
  auto vbe = MakeVBE({{vbext_ct_VBForm, "frmGrid", "",
                       "Begin VB.Form frmGrid \n"
                       "   Begin VB.Label lblTitle \n"
                       "      BeginProperty Font \n"
                       "         Name            =   \"Tahoma\"\n"
                       "         Size            =   9.75\n"
                       "         Weight          =   700\n"
                       "      EndProperty\n"
                       "   End\n"
                       "   Begin MSComctlLib.StatusBar sbrMain \n"
                       "      BeginProperty Panels {8E3867A5-8586-11D1-B16A-00C0F0283628} \n"
                       "         NumPanels       =   1\n"
                       "         BeginProperty Panel1 {8E3867AB-8586-11D1-B16A-00C0F0283628} \n"
                       "            Text            =   \"Ready\"\n"
                       "         EndProperty\n"
                       "      EndProperty\n"
                       "   End\n"
                       "End\n"}});
  auto controls = vbe->ActiveVBProject()->VBComponents()->Item("frmGrid")->Designer()->VBControls();
  // The lower-case "font" finds the Font block, and "name" below finds Name, so lookups ignore
  // case at both levels.
  auto font = controls->Item("lblTitle")->Properties()->Item("font")->Value().As<PropertyBlock>();
  // An ASSERT stops the test here, because the lines below would follow a null pointer.
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->Count(), 3);
  EXPECT_TRUE(font->Item("name")->Value() == vb::Variant("Tahoma"));
  EXPECT_EQ(vb::CDbl(font->Item("Size")->Value()), 9.75);
  // A block answers for the lines written in it and nothing more. Weight 700 does not give rise to
  // a Bold item, and asking for one is an error as on a control.
  EXPECT_EQ(ErrorOf([&] { font->Item("Bold"); }), vb::errInvalidCall);
  auto panels = controls->Item("sbrMain")->Properties()->Item("Panels")->Value().As<PropertyBlock>();
  EXPECT_EQ(vb::CLng(panels->Item("NumPanels")->Value()), 1);
  EXPECT_TRUE(panels->Item("Panel1")->Value().As<PropertyBlock>()->Item("Text")->Value() ==
              vb::Variant("Ready"));
}

// Follows edits from the objects into the saved text. A value at its default loses its line,
// except Left and Top, which stay even at 0. Both ways of setting, through Properties() and
// through ControlObject(), end in the same block.
TEST_F(DesignerFixture, ChangesGoBackIntoTheDesignerBlockAsTheDesignerWritesThem) {
  auto ok = form->VBControls()->Item("cmdOK");
  // Cuts out cmdOK's block from its Begin line to the first End at that depth. The 8 is the length
  // of "   End\r\n" (three spaces, three letters, two line-end characters), so the End line is
  // included. The text is fetched anew on each call and therefore shows the edits made so far.
  // This works because cmdOK holds no inner block whose End could match first.
  auto block = [&] {
    std::string text = component->FileText();
    size_t begin = text.find("   Begin VB.CommandButton cmdOK");
    return text.substr(begin, text.find("   End\r\n", begin) + 8 - begin);
  };
  // The quotes inside the caption have to be doubled in the file, since a single one would end the
  // string: "now" becomes ""now"" there.
  ok->Properties()->Item("Caption")->SetValue(std::string("&Save \"now\""));
  ok->ControlObject()->Set("Left", 1200.5);
  ok->Properties()->Item("Style")->SetValue(1);
  ok->Properties()->Item("Visible")->SetValue(false);
  ok->Properties()->Item("Default")->SetValue(false);  // its default: left out
  EXPECT_TRUE(component->IsDirty());
  // Default is gone although the sample form had a line for it, because it was set to False.
  // Booleans are written as a number with the name behind it, 0 being False and -1 True, and the
  // fraction in 1200.5 is kept.
  EXPECT_EQ(block(),
            "   Begin VB.CommandButton cmdOK \r\n"
            "      Caption         =   \"&Save \"\"now\"\"\"\r\n"
            "      Left            =   1200.5\r\n"
            "      Style           =   1  'Graphical\r\n"
            "      Visible         =   0   'False\r\n"
            "   End\r\n");
  // Back at their defaults they leave the file; the place is written whatever it is.
  ok->Properties()->Item("Caption")->SetValue(std::string());
  ok->Properties()->Item("Visible")->SetValue(true);
  ok->Properties()->Item("Style")->SetValue(0);
  ok->ControlObject()->Set("Left", 0);
  ok->ControlObject()->Set("Top", 0);
  EXPECT_EQ(block(),
            "   Begin VB.CommandButton cmdOK \r\n"
            "      Left            =   0\r\n"
            "      Top             =   0\r\n"
            "   End\r\n");
  // An enumerated value other than the default is written with its name.
  auto frame = form->VBControls()->Item("fraKind");
  frame->ControlObject()->Set("BorderStyle", 0);
  // BorderStyle is expected right after the Begin line, ahead of the Caption that was already
  // there, so a new property takes its place in the block instead of being appended.
  EXPECT_NE(
      component->FileText().find("   Begin VB.Frame fraKind \r\n      BorderStyle     =   0  'None\r\n"),
      std::string::npos);

  // What the designer refuses leaves the file as it was.
  std::string before = component->FileText();
  // A string that is no number can't become a tab position, so the set fails and the order of the
  // controls stays untouched.
  EXPECT_EQ(ErrorOf([&] { ok->Properties()->Item("TabIndex")->SetValue(std::string("many")); }),
            vb::errInvalidPropertyValue);
  // A negative size is refused both for a control and for the form itself, whose outer size goes
  // through the component's own properties.
  for (const char* size : {"Width", "Height"}) {
    EXPECT_EQ(ErrorOf([&] { frame->ControlObject()->Set(size, -30); }), vb::errInvalidPropertyValue) << size;
    EXPECT_EQ(ErrorOf([&] { component->Properties()->Item(size)->SetValue(-30); }),
              vb::errInvalidPropertyValue)
        << size;
  }
  // Comparing the whole text shows that none of the refused sets left a partial change behind,
  // neither in the control's block nor elsewhere in the form.
  EXPECT_EQ(component->FileText(), before);
}

// The extents count hundredths of a millimetre and the sizes twips, with 2540 of the one and 1440
// of the other to the inch. The test goes both ways: from an extent that was read to a size, and
// from a size that was set to an extent in the file.
TEST(DesignerBlocks, AnActiveXControlKeepsItsExtentWithItsSize) {
  auto vbe = MakeVBE({{vbext_ct_VBForm, "frmTabs", "",
                       "Begin VB.Form frmTabs \n"
                       "   Begin prjShop.ctlImages imgToolbar \n"
                       "      Left            =   120\n"
                       "      Top             =   240\n"
                       "      _ExtentX        =   1005\n"
                       "      _ExtentY        =   1270\n"
                       "   End\n"
                       "End\n"}});
  auto component = vbe->ActiveVBProject()->VBComponents()->Item("frmTabs");
  auto form = component->Designer();
  // A control that keeps only its extent is as large as its extent.
  auto images = form->VBControls()->Item("imgToolbar")->ControlObject();
  // 1005 * 1440 / 2540 is 569.8, rounded to 570; the height below comes out even, 1270 * 1440 /
  // 2540 = 720.
  EXPECT_EQ(vb::CDbl(images->Get("Width")), 570);
  EXPECT_EQ(vb::CDbl(images->Get("Height")), 720);

  // The library has to be in the project's toolbox before Add can make one of its controls;
  // without this line Add raises an error.
  vbe->ActiveVBProject()->AddToolboxProgID("MSComctlLib.TabStrip", "MSCOMCTL.OCX");
  auto strip = form->ContainedVBControls()->Add("MSComctlLib.TabStrip");
  strip->ControlObject()->Set("Width", 4215);
  strip->ControlObject()->Set("Height", 2655);
  std::string text = component->FileText();
  // The other direction: 4215 * 2540 / 1440 = 7434.8 gives 7435, and 2655 * 2540 / 1440 = 4683.1
  // gives 4683. A new control of this kind also gets its _Version and its Tabs block without their
  // being set.
  EXPECT_NE(text.find("   Begin MSComctlLib.TabStrip TabStrip1 \r\n"
                      "      Height          =   2655\r\n"
                      "      Left            =   0\r\n"
                      "      TabIndex        =   0\r\n"
                      "      Top             =   0\r\n"
                      "      Width           =   4215\r\n"
                      "      _ExtentX        =   7435\r\n"
                      "      _ExtentY        =   4683\r\n"
                      "      _Version        =   393216\r\n"
                      "      BeginProperty Tabs {1EFB6598-857C-11D1-B16A-00C0F0283628} \r\n"),
            std::string::npos)
      << text;
}

// One list collects the events of the whole test and is compared at the end, so a step added or
// moved here changes the expected list below. The steps also build on each other: the controls
// added to the frame are the ones that go when the frame is removed.
TEST_F(DesignerFixture, AddRemoveAndNames) {
  std::vector<std::string> events;
  // The handlers hold a reference to the local events list, and source is kept in a variable for
  // the length of the test so that they stay connected while the controls change.
  auto source = vbe->Events()->VBControlsEvents(nullptr, nullptr);
  source->ItemAdded.Connect([&](const ControlRef& c) { events.push_back("added " + c->Name()); });
  source->ItemRemoved.Connect([&](const ControlRef& c) { events.push_back("removed " + c->Name()); });
  source->ItemRenamed.Connect([&](const ControlRef& c, const std::string& old, int32_t index) {
    events.push_back("renamed " + old + "(" + std::to_string(index) + ") " + c->Name());
  });
  auto frame = form->VBControls()->Item("fraKind");
  auto button = frame->ContainedVBControls()->Add("VB.CommandButton");
  // A new control is named after its class and a number, Command1 here, and its caption starts out
  // as that name.
  EXPECT_EQ(button->Name(), "Command1");
  EXPECT_EQ(button->Container(), frame);
  EXPECT_TRUE(button->Properties()->Item("Caption")->Value() == vb::Variant("Command1"));
  // The highest index in the sample form is optKind(1) with 3, so the new button gets 4, although
  // it is added inside the frame.
  EXPECT_EQ(vb::CInt(button->Properties()->Item("TabIndex")->Value()), 4);  // after the highest
  auto text = form->ContainedVBControls()->Add("VB.TextBox");
  EXPECT_EQ(text->Name(), "Text1");
  // Nothing is added by the failed call: no event for it appears in the list, and the successful
  // Add below still gets the name TabStrip1.
  EXPECT_EQ(ErrorOf([&] { form->ContainedVBControls()->Add("MSComctlLib.TabStrip"); }),
            vb::errCantCreateObject);
  vbe->ActiveVBProject()->AddToolboxProgID("MSComctlLib.TabStrip", "MSCOMCTL.OCX");
  auto strip = form->ContainedVBControls()->Add("MSComctlLib.TabStrip");
  EXPECT_EQ(strip->Name(), "TabStrip1");
  // The form's file now names the library in an Object line, which belongs between the VERSION
  // line and the form's own block.
  EXPECT_NE(
      component->FileText().find("VERSION 5.00\r\nObject = \"{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0\"; "
                                 "\"MSCOMCTL.OCX\"\r\nBegin VB.Form"),
      std::string::npos);

  // The names fail for different reasons: empty, starting with a digit, holding a space, taken by
  // another control, taken by the form, and 41 characters long. A refused name raises no rename
  // event.
  struct Bad {
    const char* name;
  } bad[] = {{""},      {"9lives"},   {"has space"},
             {"cmdOK"}, {"frmOrder"}, {"a234567890123456789012345678901234567890x"}};
  for (const auto& b : bad)
    EXPECT_EQ(ErrorOf([&] { text->ControlObject()->SetName(b.name); }), errIllegalControlName) << b.name;
  text->ControlObject()->SetName("txtNote");
  // A second member of an existing array: same name, another index.
  auto option = frame->ContainedVBControls()->Add("VB.OptionButton");
  // The index has to come first. While the button has no index, the name optKind would clash with
  // the array; with index 2 it is a free place beside 0 and 1.
  option->Properties()->Item("Index")->SetValue(2);
  option->Properties()->Item("Name")->SetValue(std::string("optKind"));
  EXPECT_EQ(form->VBControls()->Item("optKind", 2), option);
  // Index 0 belongs to the first option button, so moving there would give two elements the same
  // place.
  EXPECT_EQ(ErrorOf([&] { option->Properties()->Item("Index")->SetValue(0); }), vb::errInvalidPropertyValue);

  form->VBControls()->Remove(frame);  // with what it holds
  EXPECT_EQ(Names(form->VBControls()->Items()),
            (std::vector<std::string>{"cmdOK", "imgLogo", "txtNote", "TabStrip1"}));
  // A reference kept to a removed control, or to one it held, reaches nothing.
  for (const auto& gone : {frame, option})
    EXPECT_EQ(ErrorOf([&] { gone->ControlObject()->Get("Left"); }), static_cast<int32_t>(0x80010108u));
  // Setting Index alone also raises a rename: the name stays Option1 and the event carries the old
  // index, -1 for none. The next one carries index 2, which the rename to optKind leaves as it is.
  // Removing the frame raises a single event for the frame, and none for the controls that go with
  // it.
  EXPECT_EQ(events, (std::vector<std::string>{"added Command1", "added Text1", "added TabStrip1",
                                              "renamed Text1(-1) txtNote", "added Option1",
                                              "renamed Option1(-1) Option1", "renamed Option1(2) optKind",
                                              "removed fraKind"}));
}

// A control's depth in the file follows from its container, three spaces to a level, so a move has
// to rewrite the indentation of the whole block. The moved block goes behind the last control of
// its new container.
TEST_F(DesignerFixture, MovingIntoAnotherContainerReindentsTheBlock) {
  auto frame = form->VBControls()->Item("fraKind");
  auto ok = form->VBControls()->Item("cmdOK");
  ok->SetContainer(frame);
  EXPECT_EQ(ok->Container(), frame);
  EXPECT_EQ(Names(frame->ContainedVBControls()->Items()),
            (std::vector<std::string>{"optKind(0)", "optKind(1)", "cmdOK"}));
  EXPECT_NE(component->FileText().find("      Begin VB.CommandButton cmdOK \r\n"
                                       "         Caption         =   \"OK\"\r\n"
                                       "         Default         =   -1  'True\r\n"
                                       "      End\r\n"
                                       "   End\r\n"),
            std::string::npos);
  EXPECT_EQ(ErrorOf([&] { frame->SetContainer(ok); }), vb::errInvalidCall);  // a button holds nothing
  frame->SetContainer(nullptr);  // already on the designer: nothing moves
  ok->SetContainer(nullptr);
  // cmdOK now comes after imgLogo, not back in its old place, because returning to the form puts
  // it last. fraKind is still first, which shows that setting the container it already had did not
  // move it.
  EXPECT_EQ(Names(form->ContainedVBControls()->Items()),
            (std::vector<std::string>{"fraKind", "imgLogo", "cmdOK"}));
  EXPECT_NE(
      component->FileText().find("   Begin VB.CommandButton cmdOK \r\n      Caption         =   \"OK\"\r\n"),
      std::string::npos);
}

// The selection is listed in the order of the controls on the form, not in the order they were
// selected: cmdOK is selected first and comes out last.
TEST_F(DesignerFixture, Selection) {
  auto controls = form->VBControls();
  controls->Item("cmdOK")->SetInSelection(true);
  controls->Item("optKind", 1)->SetInSelection(true);
  EXPECT_EQ(Names(form->SelectedVBControls()->Items()), (std::vector<std::string>{"optKind(1)", "cmdOK"}));
  form->SelectedVBControls()->Clear();
  EXPECT_EQ(form->SelectedVBControls()->Count(), 0);
}

// The tab order behaves like a list: the control is taken out, put in at the wanted place, and the
// others are numbered again from 0 without gaps.
TEST_F(DesignerFixture, SettingATabIndexRenumbersTheOthers) {
  // Lists the controls in the order of the form, not of their tab places. Has leaves out imgLogo,
  // where Item would raise an error.
  auto tabIndexes = [&] {
    std::vector<std::string> order;
    for (const auto& c : form->VBControls()->Items())
      if (c->Properties()->Has("TabIndex"))
        order.push_back(Names({c})[0] + "=" + vb::CStr(c->Properties()->Item("TabIndex")->Value()));
    return order;
  };
  // As read: fraKind 1, optKind(0) 2, optKind(1) 3, cmdOK 0 (left out).
  auto ok = form->VBControls()->Item("cmdOK");
  // Without cmdOK the order is fraKind, optKind(0), optKind(1). Putting it in at 2 gives fraKind,
  // optKind(0), cmdOK, optKind(1), numbered 0 to 3.
  ok->Properties()->Item("TabIndex")->SetValue(2);
  EXPECT_EQ(tabIndexes(), (std::vector<std::string>{"fraKind=0", "optKind(0)=1", "optKind(1)=3", "cmdOK=2"}));
  form->VBControls()->Item("optKind", 1)->Properties()->Item("TabIndex")->SetValue(0);
  EXPECT_EQ(tabIndexes(), (std::vector<std::string>{"fraKind=1", "optKind(0)=2", "optKind(1)=0", "cmdOK=3"}));
  ok->Properties()->Item("TabIndex")->SetValue(0);
  // With four controls the last place is 3, so 99 is cut down to that and not refused. A negative
  // index, tried below, is an error instead.
  form->VBControls()->Item("fraKind")->Properties()->Item("TabIndex")->SetValue(99);  // the last place
  EXPECT_EQ(tabIndexes(), (std::vector<std::string>{"fraKind=3", "optKind(0)=2", "optKind(1)=1", "cmdOK=0"}));
  EXPECT_EQ(ErrorOf([&] { ok->Properties()->Item("TabIndex")->SetValue(-1); }), vb::errInvalidPropertyValue);
  // The first place is written too, as the IDE writes it.
  EXPECT_NE(component->FileText().find(
                "   Begin VB.CommandButton cmdOK \r\n      Caption         =   \"OK\"\r\n"
                "      Default         =   -1  'True\r\n      TabIndex        =   0\r\n   End\r\n"),
            std::string::npos);
  // A new control comes last in the order, and the order then takes it in.
  auto added = form->ContainedVBControls()->Add("VB.TextBox");
  EXPECT_EQ(vb::CInt(added->Properties()->Item("TabIndex")->Value()), 4);
  // Text1 moves from 4 to 1: cmdOK stays at 0, and the three controls from the old place 1 onwards
  // each go up by one.
  added->Properties()->Item("TabIndex")->SetValue(1);
  EXPECT_EQ(tabIndexes(),
            (std::vector<std::string>{"fraKind=4", "optKind(0)=3", "optKind(1)=2", "cmdOK=0", "Text1=1"}));
}

// What the form-designer tools rely on of the designer, in one place.
TEST(DesignerDetails, WhatTheFormToolsRelyOn) {
  tests::TempFolder folder;
  auto vbe = MakeVBE({{vbext_ct_VBForm, "frmOrder", "Option Explicit", kForm}});
  auto project = vbe->ActiveVBProject();
  auto components = project->VBComponents();
  auto component = components->Item("frmOrder");
  auto form = component->Designer();

  // A control of a library that is not in the toolbox can't be added (429) until it is.
  EXPECT_EQ(ErrorOf([&] { form->ContainedVBControls()->Add("MSComctlLib.TabStrip"); }),
            vb::errCantCreateObject);
  // The program id and the file name are given here in another mixture of upper and lower case
  // than the Add below uses. The lookup still succeeds, and the project file gets the name as
  // MSCOMCTL.OCX.
  project->AddToolboxProgID("MSComCtlLib.TabStrip", "MsComCtl.ocx");
  auto strip = form->ContainedVBControls()->Add("MSComctlLib.TabStrip");
  strip->ControlObject()->SetName("tabMain");
  project->SaveAs(folder.Root("Main.vbp"));
  // The project file writes the reference without quotes or spaces around the equals sign, unlike
  // the Object line in a form's file.
  EXPECT_NE(folder.ReadRaw("Main.vbp")
                .find("\r\nObject={831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0; MSCOMCTL.OCX\r\n"),
            std::string::npos)
      << folder.ReadRaw("Main.vbp");

  // Names the IDE refuses for a control: 50132.
  for (const char* name : {"", "a b", "1x", "cmdOK", "tabMain"})
    EXPECT_EQ(ErrorOf([&] { form->VBControls()->Item("fraKind")->ControlObject()->SetName(name); }),
              errIllegalControlName)
        << name;

  // A new form named illegally or as another component is refused, and Remove takes it away.
  auto added = components->Add(vbext_ct_VBForm);
  // A component's name is refused with errInvalidCall, where a control's name gives
  // errIllegalControlName, so callers have to tell the two apart.
  for (const char* name : {"a b", "frmOrder"})
    EXPECT_EQ(ErrorOf([&] { added->SetName(name); }), vb::errInvalidCall) << name;
  components->Remove(added);
  EXPECT_EQ(components->Count(), 1);

  // The strip's two events, made at the end of the module with a blank line before each.
  auto code = component->CodeModule();
  struct Event {
    const char* name;
    int32_t header;
    const char* text;
  } events[] = {{"Click", 3, "Private Sub tabMain_Click()"},
                {"BeforeClick", 7, "Private Sub tabMain_BeforeClick(Cancel As Integer)"}};
  for (const auto& e : events) {
    EXPECT_EQ(code->CreateEventProc(e.name, "tabMain"), e.header);
    // Reading starts one line above the header, so the four lines cover the blank line, the
    // header, the empty body and End Sub.
    EXPECT_EQ(code->Lines(e.header - 1, 4), std::string("\r\n") + e.text + "\r\n\r\nEnd Sub");
  }
}

}  // namespace
}  // namespace ide
