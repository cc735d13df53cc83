/*
 * Checks pop-up menus answered by a scripted person: the form opens a menu, the next step picks an
 * entry by caption or by name or closes the menu, and a picked entry raises its Click. A pick that
 * a person could not make is reported as a refusal. The text form of a menu question and the beep
 * counter are checked along the way.
 */
#include "platform/ui/menu.h"

#include <gtest/gtest.h>

#include "platform/ui/action.h"
#include "platform/ui/beep.h"
#include "platform/ui/describe.h"
#include "platform/ui/form.h"
#include "platform/ui/scripted_user.h"
#include "platform/vb/error.h"

namespace ui {
namespace {

class frmFragments : public Form {
 public:
  std::vector<std::string> clicked;
  std::shared_ptr<Menu> mnuLvPopUp = Add<Menu>("mnuLvPopUp");
  std::shared_ptr<Menu> mnuCopyForShortcut = Add<Menu>("mnuCopyForShortcut", mnuLvPopUp.get());
  std::shared_ptr<Menu> mnuSep1 = Add<Menu>("mnuSep1", mnuLvPopUp.get());
  std::shared_ptr<Menu> mnuRename = Add<Menu>("mnuRename", mnuLvPopUp.get());
  std::shared_ptr<Menu> mnuEmpty = Add<Menu>("mnuEmpty");
  frmFragments() : Form("frmFragments") {
    // The pointer m is captured by value, because the loop variable is gone by the time a click
    // arrives.
    for (auto* m : {mnuCopyForShortcut.get(), mnuRename.get()})
      m->Click.Connect([this, m] { clicked.push_back(m->Name()); });
  }

 protected:
  void Design() override {
    SetCaption("Fragment Builder");
    // An invisible top-level menu can still be opened with PopupMenu.
    mnuLvPopUp->SetVisible(false);
    mnuCopyForShortcut->SetCaption("Copy for Shortcut");
    // The caption "-" turns the entry into a separator, which cannot be picked.
    mnuSep1->SetCaption("-");
    mnuRename->SetCaption("Rename");
  }
};

TEST(MenuTest, APopupMenuIsAnsweredByAPickOrAClose) {
  ResetUi();
  auto user = std::make_shared<ScriptedUser>();
  SetUser(user);
  auto form = std::make_shared<frmFragments>();
  form->Show();
  // Each of the first four PopupMenu calls takes one step, in this order. The menu without entries
  // takes none, so nothing is pending at the end.
  user->Click("Rename").Close().Click("mnuCopyForShortcut").Click("mnuSep1");
  form->PopupMenu(*form->mnuLvPopUp);  // by caption
  form->PopupMenu(*form->mnuLvPopUp);  // closed
  form->mnuCopyForShortcut->SetEnabled(false);
  // Neither a disabled entry nor a separator can be picked: the person's mistake, not the form's error.
  for (const char* picked : {"disabled", "separator"})
    EXPECT_TRUE(IsRefusal(vb::TryCall([&] { form->PopupMenu(*form->mnuLvPopUp); }).second)) << picked;
  form->PopupMenu(*form->mnuEmpty);  // nothing to show, nothing asked
  EXPECT_EQ(form->clicked, (std::vector<std::string>{"mnuRename"}));
  EXPECT_EQ(user->Pending(), 0u);

  MenuQuestion question{
      "Fragment Builder",
      "mnuLvPopUp",
      {{"mnuCopyForShortcut", "Copy for Shortcut", false}, {"mnuSep1", "-", true, false, true}}};
  EXPECT_EQ(Describe(question),
            "Pop-up menu mnuLvPopUp of \"Fragment Builder\":\n"
            "    mnuCopyForShortcut \"Copy for Shortcut\" disabled\n    ----\n");
  Beep();
  EXPECT_EQ(BeepCount(), 1);
  // The beep count belongs to the state that ResetUi clears.
  ResetUi();
  EXPECT_EQ(BeepCount(), 0);
}

}  // namespace
}  // namespace ui
