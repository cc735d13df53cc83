/*
 * Exercises forms and their controls against VB's rules: event order, modal showing, focus, option
 * groups, lists, units and message boxes. A ScriptedUser plays the person. Its steps are queued
 * first and used up in order while a modal form or a message box waits, so a script has to be
 * written before the call that consumes it. The forms log their events, and the tests compare the
 * log with the expected order. The fixture resets the shared UI state around each test.
 */
#include "platform/ui/form.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/controlarray.h"
#include "platform/ui/label.h"
#include "platform/ui/listbox.h"
#include "platform/ui/screen.h"
#include "platform/ui/scripted_user.h"
#include "platform/ui/textbox.h"
#include "tests/support/support.h"

namespace ui {
namespace {

// A small builder dialog that logs its events in the order VB raises them.
class frmDemo : public Form {
 public:
  std::vector<std::string> log;
  std::shared_ptr<TextBox> txtName = Add<TextBox>("txtName");
  std::shared_ptr<ComboBox> cboKind = Add<ComboBox>("cboKind");
  std::shared_ptr<CheckBox> chkStatic = Add<CheckBox>("chkStatic");
  std::shared_ptr<CommandButton> cmdOK = Add<CommandButton>("cmdOK");
  std::shared_ptr<CommandButton> cmdCancel = Add<CommandButton>("cmdCancel");
  std::shared_ptr<ListBox> lstSorted = Add<ListBox>("lstSorted");
  // When true, QueryUnload sets its cancel argument, which stops the unload and leaves the form
  // loaded.
  bool cancelClose = false;

  // Handlers are connected at construction, before any load, so that the Load event and the Click
  // and Change it sets off are logged too.
  frmDemo() : Form("frmDemo") {
    Load.Connect([this] {
      log.push_back("Load");
      cboKind->AddItem("Sub");
      cboKind->AddItem("Function");
      cboKind->SetListIndex(0);  // Click, as in VB
      txtName->SetText("DoIt");  // Change
    });
    Activate.Connect([this] { log.push_back("Activate"); });
    QueryUnload.Connect([this](int16_t& cancel, int16_t mode) {
      log.push_back("QueryUnload " + std::to_string(mode));
      if (cancelClose) cancel = 1;
    });
    Unload.Connect([this](int16_t&) { log.push_back("Unload"); });
    txtName->Change.Connect([this] { log.push_back("txtName_Change " + txtName->Text()); });
    txtName->GotFocus.Connect([this] { log.push_back("txtName_GotFocus"); });
    txtName->LostFocus.Connect([this] { log.push_back("txtName_LostFocus"); });
    cboKind->Click.Connect([this] { log.push_back("cboKind_Click " + cboKind->Text()); });
    chkStatic->Click.Connect(
        [this] { log.push_back("chkStatic_Click " + std::to_string(chkStatic->Value())); });
    cmdOK->Click.Connect([this] {
      log.push_back("cmdOK_Click");
      // Hiding ends the modal Show but keeps the form loaded, so a caller can still read its
      // controls.
      Hide();
    });
    cmdCancel->Click.Connect([this] {
      log.push_back("cmdCancel_Click");
      // Qualified, because inside the class Unload names the event connected above and not the
      // function.
      ui::Unload(*this);
    });
  }

 protected:
  void Design() override {
    SetCaption("Demo Builder");
    cboKind->SetStyle(vbComboDropdownList);
    cmdOK->SetCaption("OK");
    // Enter typed in the text box runs this button, and Esc runs the one marked with SetCancel.
    cmdOK->SetDefault(true);
    cmdCancel->SetCaption("Cancel");
    cmdCancel->SetCancel(true);
    txtName->SetText("design text");  // no Change while the form file is applied
  }
};

// A form with one public member, that counts its calls.
class frmCounted : public Form {
 public:
  frmCounted() : Form("frmCounted") {}
  // Tells a lookup from a call: it changes only when Recount really runs.
  int32_t calls = 0;
  vb::Variant CallByName(std::string_view member, Args& args) override {
    static const auto table =
        DispatchTable<frmCounted>().Add("Recount", 0, [](frmCounted& f, Args&) { ++f.calls; });
    return table.Call(*this, member, args);
  }
};

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetUi();
    // A new script for each test, so steps left over from one cannot answer the next.
    user = std::make_shared<ScriptedUser>();
    SetUser(user);
  }
  void TearDown() override { ResetUi(); }
  std::shared_ptr<ScriptedUser> user;
};

TEST_F(FormTest, ModalDialogRunsToCompletionWithVbEventOrder) {
  auto form = std::make_shared<frmDemo>();
  // Clicking chkStatic also moves the focus, so txtName_LostFocus is logged before
  // chkStatic_Click.
  user->Set("txtName", "Compute").Click("chkStatic").Set("cboKind", "Function").Click("cmdCancel");
  form->Show(vbModal);
  EXPECT_FALSE(form->Loaded());
  // The number after QueryUnload tells who asked: 1 is an unload from code, as here, 0 the close
  // box and 5 an owner that is unloading.
  EXPECT_EQ(form->log, (std::vector<std::string>{
                           "Load", "cboKind_Click Sub", "txtName_Change DoIt", "Activate", "txtName_GotFocus",
                           "txtName_Change Compute", "txtName_LostFocus", "chkStatic_Click 1",
                           "cboKind_Click Function", "cmdCancel_Click", "QueryUnload 1", "Unload"}));
  EXPECT_EQ(user->Pending(), 0u);
  EXPECT_EQ(ModalForms().size(), 0u);
}

TEST_F(FormTest, EnterClicksDefaultEscCancelAndHideEndsModalShowKeepingState) {
  auto form = std::make_shared<frmDemo>();
  // {END} puts the caret behind "DoIt", so the X is appended, and ~ is the Enter key.
  user->Keys("{END}X~");
  form->Show(vbModal);
  EXPECT_TRUE(form->Loaded());
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ(form->txtName->Text(), "DoItX");
  // Hiding takes the focus away from the box; the form keeps its state.
  EXPECT_EQ(form->log[form->log.size() - 2], "cmdOK_Click");
  EXPECT_EQ(form->log.back(), "txtName_LostFocus");

  // Shown again: no second Load; Esc runs the cancel button, which unloads (no LostFocus then).
  form->log.clear();
  user->Keys("{ESC}");
  form->Show(vbModal);
  EXPECT_EQ(form->log, (std::vector<std::string>{"Activate", "txtName_GotFocus", "cmdCancel_Click",
                                                 "QueryUnload 1", "Unload"}));
}

TEST_F(FormTest, CloseBoxCanBeCancelledAndTheScriptThenRunsDry) {
  auto form = std::make_shared<frmDemo>();
  form->cancelClose = true;
  // One step and no more: the close is refused, the modal loop goes on and asks for the next step,
  // and the empty script raises an error that names the dialog still open.
  user->Close();
  try {
    form->Show(vbModal);
    FAIL();
  } catch (const vb::Error& e) {
    EXPECT_NE(std::string(e.Description()).find("the dialog \"Demo Builder\" (frmDemo)"), std::string::npos)
        << e.Description();
  }
  // The script keeps its failure as well as raising it, so it can be asked for after the error was
  // caught.
  EXPECT_TRUE(user->Failure().has_value());
  EXPECT_EQ(form->log.back(), "QueryUnload 0");
  EXPECT_TRUE(form->Loaded());
}

TEST_F(FormTest, TouchingAControlLoadsTheFormAndUnloadResetsItToTheFormFile) {
  auto form = std::make_shared<frmDemo>();
  EXPECT_EQ(form->cboKind->ListCount(), 2);  // implicit load: Form_Load filled the list
  EXPECT_EQ(form->log.front(), "Load");
  ASSERT_TRUE(Unload(*form));
  // Unloading destroys the window, not the control object, which is why the same control can be
  // used again below.
  EXPECT_FALSE(IsWindow(form->cmdOK->Window::hWnd()));
  form->log.clear();
  form->chkStatic->SetValue(vbChecked);  // loads again, then Click
  // The implicit load finishes, with the events of its own handler, before the new value is set.
  // There is no Activate, as the form is loaded but not shown.
  EXPECT_EQ(form->log, (std::vector<std::string>{"Load", "cboKind_Click Sub", "txtName_Change DoIt",
                                                 "chkStatic_Click 1"}));
}

TEST_F(FormTest, ShowErrorsAndModalNesting) {
  auto outer = std::make_shared<frmDemo>();
  auto inner = std::make_shared<frmDemo>();
  std::vector<std::string> seen;
  outer->Activate.Connect([&] { seen.push_back("outer Activate"); });
  outer->chkStatic->Click.Connect([&] {
    // Nested modal loop; the outer dialog is activated again when it closes.
    inner->Show(vbModal, outer.get());
    seen.push_back("inner closed");
    EXPECT_EQ(Screen::ActiveForm(), outer.get());
    // Without an owner, and after another window took the activation while the outer form ran.
    Window ide("IdeMainWindow");
    ide.CreateWindow();
    Desktop::Focus(&ide);
    inner->Show(vbModal);
    // The outer modal form gets the activation back, although ide held it when inner was opened.
    EXPECT_EQ(Screen::ActiveForm(), outer.get());
    EXPECT_THROW(outer->Show(vbModal), vb::Error);  // 400: already shown
  });
  inner->Load.Connect(
      [&] { EXPECT_THROW(Form("frmOther").Show(vbModeless), vb::Error); });  // 401 under a modal form
  // Steps go to the modal form on top: the first two cancels close the two showings of inner, the
  // third closes outer.
  user->Click("chkStatic").Click("cmdCancel").Click("cmdCancel").Click("cmdCancel");
  outer->Show(vbModal);
  // One Activate comes from the first Show and one after each nested dialog. The second precedes
  // "inner closed", so the outer form is active again before the inner Show returns.
  EXPECT_EQ(seen,
            (std::vector<std::string>{"outer Activate", "outer Activate", "inner closed", "outer Activate"}));
  EXPECT_EQ(Screen::ActiveForm(), nullptr);
}

TEST_F(FormTest, UnloadingAnOwnerUnloadsTheFormsItOwns) {
  auto owner = std::make_shared<frmDemo>();
  auto child = std::make_shared<frmDemo>();
  owner->Show();
  user->Click("cmdOK");  // hides the child, which stays loaded
  // The second argument of Show makes owner the child's owner, and that outlasts the modal
  // showing: the child is hidden but still loaded when owner goes.
  child->Show(vbModal, owner.get());
  ASSERT_TRUE(child->Loaded());
  child->log.clear();
  Unload(*owner);
  EXPECT_FALSE(child->Loaded());
  EXPECT_EQ(child->log, (std::vector<std::string>{"QueryUnload 5", "Unload"}));
}

// Holds two option groups: the elements of optScope sit in the frame, the two single buttons
// directly on the form.
class frmOptions : public Form {
 public:
  std::shared_ptr<Frame> fraScope = Add<Frame>("fraScope");
  ControlArray<OptionButton> optScope{*this, "optScope"};
  std::shared_ptr<OptionButton> optPublic = Add<OptionButton>("optPublic");
  std::shared_ptr<OptionButton> optPrivate = Add<OptionButton>("optPrivate");
  std::vector<std::string> clicks;
  frmOptions() : Form("frmOptions") {
    // Elements 0 to 2 are there from construction. Unload refuses to remove them, while one loaded
    // later goes with the form, so UBound falls back to 2.
    for (int16_t i = 0; i < 3; ++i) optScope.Add(i, fraScope.get());
    // The handler also reaches elements loaded after this call, as the click of element 5 shows.
    // The element is captured by reference, so it must not be used once the array has dropped it.
    optScope.Wire([this](OptionButton& o) {
      o.Click.Connect([this, &o] { clicks.push_back("optScope" + std::to_string(o.Index())); });
    });
    optPublic->Click.Connect([this] { clicks.push_back("optPublic"); });
    optPrivate->Click.Connect([this] { clicks.push_back("optPrivate"); });
  }
};

TEST_F(FormTest, OptionButtonsFormOneGroupPerContainer) {
  frmOptions form;
  form.optPublic->SetValue(true);
  form.optScope(1).SetValue(true);
  form.optScope(2).SetValue(true);
  form.optPrivate->SetValue(true);
  form.optPrivate->SetValue(true);  // no change, no Click
  // optPrivate cleared optPublic, its neighbour on the form, and left the choice in the frame
  // alone. A button that is cleared raises no Click: four changes to True give four entries.
  EXPECT_FALSE(form.optPublic->Value());
  EXPECT_FALSE(form.optScope(1).Value());
  EXPECT_TRUE(form.optScope(2).Value());
  EXPECT_EQ(form.clicks, (std::vector<std::string>{"optPublic", "optScope1", "optScope2", "optPrivate"}));

  // An element loaded at run time joins its array's group and handlers, and goes at unload.
  OptionButton& added = form.optScope.Load(5);
  // A newly loaded element starts hidden, as in VB, and can be chosen all the same.
  EXPECT_FALSE(added.Visible());
  added.SetValue(true);
  EXPECT_FALSE(form.optScope(2).Value());
  EXPECT_EQ(form.clicks.back(), "optScope5");
  // Index 5 is taken by now, and element 0 was not loaded at run time, so both calls are errors.
  EXPECT_THROW(form.optScope.Load(5), vb::Error);
  EXPECT_THROW(form.optScope.Unload(0), vb::Error);
  Unload(form);
  EXPECT_EQ(form.optScope.UBound(), 2);
}

TEST_F(FormTest, ComboStylesAndListSelection) {
  frmDemo form;
  auto& combo = *form.cboKind;
  // The drop-down list style takes only the text of an entry. A match brings the entry's own
  // spelling, "Function"; anything else is error 383 and leaves the choice as it was.
  combo.SetText("function");  // an entry, case ignored
  EXPECT_EQ(combo.ListIndex(), 1);
  EXPECT_EQ(tests::ErrorOf([&] { combo.SetText("Property"); }), 383);
  EXPECT_EQ(combo.Text(), "Function");
  // With two entries the last valid index is 1.
  EXPECT_THROW(combo.SetListIndex(2), vb::Error);

  combo.SetStyle(vbComboDropdown);
  form.log.clear();
  combo.SetText("Other");  // free text: Change, no entry chosen
  EXPECT_EQ(combo.ListIndex(), -1);
  combo.AddItem("Property", 0);
  EXPECT_EQ(combo.NewIndex(), 0);
  combo.SetListIndex(0);
  EXPECT_EQ(combo.Text(), "Property");
  // The free text set above leaves no entry, because frmDemo connects no handler to the Change of
  // cboKind.
  EXPECT_EQ(form.log, (std::vector<std::string>{"cboKind_Click Property"}));

  ListBox& list = *form.lstSorted;
  list.SetSorted(true);
  // Sorting ignores case, giving Alpha, alpha2, beta, gamma. NewIndex reports where the last added
  // item landed, 1, and not the end of the list.
  for (const char* s : {"beta", "Alpha", "gamma", "alpha2"}) list.AddItem(s);
  EXPECT_EQ(list.List(0), "Alpha");
  EXPECT_EQ(list.List(1), "alpha2");
  EXPECT_EQ(list.NewIndex(), 1);
  // The choice follows the item and not the number: gamma is chosen at 3, and removing row 0 moves
  // both to 2.
  list.SetListIndex(3);
  list.RemoveItem(0);
  EXPECT_EQ(list.ListIndex(), 2);
  EXPECT_EQ(list.Text(), "gamma");
  EXPECT_THROW(list.ItemData(9), vb::Error);
}

TEST_F(FormTest, ScaleConversionsAndTextMeasures) {
  frmDemo form;
  // An inch is 1440 twips or 2540 himetric units, a point 20 twips and a pixel 15 twips, so 10 mm
  // come to 1440 / 2.54 / 15, about 37.8 pixels. The target -1 yields twips here, the form's own
  // scale mode at this point.
  struct Case {
    double value;
    int16_t from, to;
    double expected;
  } cases[] = {
      {1, vbInches, vbTwips, 1440}, {15, vbTwips, vbPixels, 1},
      {2540, vbHimetric, -1, 1440}, {10, vbMillimeters, vbPixels, 1440 / 2.54 / 15},
      {2, vbPoints, vbTwips, 40},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(form.ScaleX(c.value, c.from, c.to), c.expected) << c.value;
  EXPECT_DOUBLE_EQ(form.ScaleY(30, vbTwips, vbPixels), 2);
  EXPECT_EQ(form.TextHeight("Text1"), 195);  // one line of 8-point text
  EXPECT_EQ(form.TextHeight("a\r\nb"), 390);
  // Measures follow the scale mode: the line of 195 twips is 195 / 15 = 13 pixels.
  form.SetScaleMode(vbPixels);
  EXPECT_EQ(form.TextHeight("Text1"), 13);
  EXPECT_GT(form.TextWidth("Command1"), form.TextWidth("Text1"));
  EXPECT_TRUE(form.ControlBox());
}

TEST_F(FormTest, ControlPositionsAreInTheUnitsOfTheirContainer) {
  class frmFramed : public frmDemo {
   public:
    std::shared_ptr<Frame> fraOptions = Add<Frame>("fraOptions");
  } form;
  // Given in twips, the form's first scale mode. Once that is pixels, the same position reads
  // divided by 15: 300 as 20, 600 as 40, 1500 as 100.
  form.txtName->Move(300, 600, 1500, 285);
  form.chkStatic->SetContainer(form.fraOptions.get());
  form.chkStatic->Move(150, 240, 900, 255);
  form.SetScaleMode(vbPixels);
  EXPECT_EQ(form.txtName->Left(), 20);
  EXPECT_EQ(form.txtName->Top(), 40);
  EXPECT_EQ(form.txtName->Width(), 100);
  EXPECT_EQ(form.chkStatic->Left(), 150);  // a frame keeps twips
  // 30 now means pixels, so it reads as 450 once the form is back in twips, while the height keeps
  // its 285.
  form.txtName->SetLeft(30);
  form.SetScaleMode(vbTwips);
  EXPECT_EQ(form.txtName->Left(), 450);
  EXPECT_EQ(form.txtName->Height(), 285);
}

TEST_F(FormTest, MessageBoxLeftUnansweredFailsNamingIt) {
  user->Answer(vbYes);
  EXPECT_EQ(MsgBox("Save changes?", vbYesNoCancel + vbQuestion, "Quillo"), vbYes);
  try {
    // The one queued answer went to the box above, so this box finds none and the error quotes its
    // text.
    MsgBox("You must select a form!");
    FAIL();
  } catch (const vb::Error& e) {
    EXPECT_EQ(std::string(e.Description()),
              "The script has no answer for the message box \"You must select a form!\"");
  }
  // A nonsense answer is refused, not passed on.
  auto other = std::make_shared<ScriptedUser>();
  SetUser(other);
  other->Answer(vbYes);
  // A box with only an OK button cannot be answered with Yes.
  EXPECT_THROW(MsgBox("Done", vbOKOnly), vb::Error);
  SetUser(other = std::make_shared<ScriptedUser>());
  // A confirmed input returns a string and a cancelled one nullopt, so a caller can tell the two
  // apart.
  other->Input("").CancelInput();
  EXPECT_EQ(InputBox("Name of Module"), std::optional<std::string>(""));
  EXPECT_EQ(InputBox("Name of Module"), std::nullopt);
}

// A late-bound caller may ask whether a member is there before it calls: asking runs nothing.
TEST_F(FormTest, AskingForAMemberFindsItWithoutCallingIt) {
  auto form = std::make_shared<frmCounted>();
  EXPECT_TRUE(HasMember(form.get(), "recount"));
  EXPECT_FALSE(HasMember(form.get(), "Missing"));
  // A null object is answered with false, not with an error.
  EXPECT_FALSE(HasMember(nullptr, "Recount"));
  EXPECT_EQ(form->calls, 0);
  CallByName(form, "Recount");
  EXPECT_EQ(form->calls, 1);
  // The form may have painted before, so the count is compared with a starting value.
  const int32_t paints = form->Paints();
  form->Refresh();
  EXPECT_EQ(form->Paints(), paints + 1);
}

}  // namespace
}  // namespace ui
