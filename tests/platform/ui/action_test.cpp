#include "platform/ui/action.h"

#include <gtest/gtest.h>

#include "platform/ui/controlarray.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/form.h"
#include "platform/ui/textbox.h"
#include "platform/vb/error.h"

namespace ui {
namespace {

class frmArray : public Form {
 public:
  ControlArray<TextBox> txtValue{*this, "txtValue"};
  std::shared_ptr<TextBox> txtName = Add<TextBox>("txtName");
  frmArray() : Form("frmArray") {
    for (int16_t i = 0; i < 2; ++i) txtValue.Add(i);
  }
};

// A control named in a script is refused as the script's mistake, naming it and the names nearest to it,
// whether the name or the index is wrong; an element of a control array is found by its index.
TEST(ActionTest, AControlNamedWrongIsRefusedNamingIt) {
  ResetUi();
  auto form = std::make_shared<frmArray>();
  form->Show();
  Perform(*form, {DialogAction::Set, "txtValue(1)", "one"});
  EXPECT_EQ(form->txtValue(1).Text(), "one");
  for (const char* spec : {"txtNoSuch", "txtValue(abc)", "txtValue(2)", "txtValue(-1)", "txtValue()",
                           "txtValue(1x)", "txtValue( 1)", "txtValue(99999999999)", "txtName(0)"}) {
    try {
      Perform(*form, {DialogAction::Set, spec, "x"});
      ADD_FAILURE() << spec << " was accepted";
    } catch (const vb::Error& e) {
      EXPECT_TRUE(IsRefusal(e)) << spec;
      EXPECT_TRUE(e.Description().starts_with(std::string("The dialog frmArray has no control ") + spec +
                                              " (the nearest names there: "))
          << e.Description();
    }
  }
  // The names a person may have meant, the nearest first.
  const std::string typo = vb::TryCall([&] {
                             Perform(*form, {DialogAction::Click, "txtNme", ""});
                           }).second.Description();
  EXPECT_TRUE(typo.ends_with("(the nearest names there: txtName, txtValue(0), txtValue(1))")) << typo;
  EXPECT_EQ(form->txtValue(0).Text(), "");
  EXPECT_EQ(form->txtName->Text(), "");
  ResetUi();
}

// The person's keys stop at the person's interrupt (Ctrl-C in the shell), between two keys: those typed
// before it stay typed, the rest are not, and the next keys are typed whole.
TEST(ActionTest, ThePersonsInterruptStopsTheirKeysBetweenTwoKeys) {
  ResetUi();
  auto form = std::make_shared<frmArray>();
  form->Show();
  form->txtName->Change.Connect([&form] {
    if (form->txtName->Text() == "abc") EventLoop::Interrupt();
  });
  const int32_t stopped = vb::TryCall([&] {
                            Perform(*form, {DialogAction::Keys, "txtName", "abcdef"});
                          }).second.Number();
  EXPECT_EQ(stopped, vb::errUserInterrupt);
  EXPECT_EQ(form->txtName->Text(), "abc");
  Perform(*form, {DialogAction::Keys, "txtName", "xy"});
  EXPECT_EQ(form->txtName->Text(), "abcxy");
  ResetUi();
}

}  // namespace
}  // namespace ui
