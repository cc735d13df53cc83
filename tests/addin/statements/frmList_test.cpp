// The two pop-ups as a person closes them: a choice, a blank, Tab, Esc, a click outside.
#include "addin/statements/frmList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "addin/statements/frmTextInput.h"
#include "platform/ui/scripted_user.h"
#include "tests/support/support.h"

namespace {

class PopUps : public tests::Sandbox {
 protected:
  void SetUp() override {
    tests::Sandbox::SetUp();
    ui::ResetUi();
    previous_ = ui::SetUser(user);
  }
  void TearDown() override {
    ui::SetUser(previous_);
    ui::ResetUi();
    tests::Sandbox::TearDown();
  }
  // The pick list filled out of order, shown until the person's keys close it.
  frmList& PickList() {
    auto& list = *frmList::Instance();
    ui::Load(list);
    list.lstList->Clear();
    for (auto [text, data] : {std::pair{"beta ", 2}, {"alpha", 1}, {"gamma", 3}}) {
      list.lstList->AddItem(text);
      list.lstList->SetItemData(list.lstList->NewIndex(), data);
    }
    list.Show(ui::vbModal);
    return list;
  }
  std::shared_ptr<ui::ScriptedUser> user = std::make_shared<ui::ScriptedUser>();

 private:
  std::shared_ptr<ui::User> previous_;
};

TEST_F(PopUps, PickListCloses) {
  struct Case {
    const char* keys;  // "" for a click outside
    std::string value;
    int32_t itemData;
    int16_t keyCode, shift;
  };
  const Case cases[] = {
      {"{DOWN}~", "beta", 2, 13, 0},  // sorted: alpha, "beta ", gamma; the choice trimmed
      {" ", "alpha", 1, 13, 0},       // a blank chooses too
      {"{TAB}", "", 0, 9, 0},        {"+{TAB}", "", 0, 9, 1}, {"{ESC}", "", 0, 27, 0}, {"", "", 0, 27, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    *c.keys ? user->Keys(c.keys) : user->ClickOutside();
    auto& list = PickList();
    EXPECT_FALSE(list.Visible());
    EXPECT_EQ(list.ReturnValue, c.value);
    EXPECT_EQ(list.ReturnItemData, c.itemData);
    EXPECT_EQ(list.ReturnKeyCode, c.keyCode);
    EXPECT_EQ(list.ReturnShift, c.shift);
  }
  EXPECT_EQ(user->Pending(), 0u);
}

TEST_F(PopUps, AnEmptyPickListGivesNothingOnEnter) {
  auto& list = *frmList::Instance();
  ui::Load(list);
  list.lstList->Clear();
  user->Keys("~");
  list.Show(ui::vbModal);
  EXPECT_EQ(list.ReturnValue, "");
  EXPECT_EQ(list.ReturnKeyCode, 13);
}

TEST_F(PopUps, TextInputKeepsItsBlanks) {
  struct Case {
    const char* keys;
    std::string value;
    int16_t key;
  };
  const Case cases[] = {{"  hi ~", "  hi ", 13}, {"hi{ESC}", "", 27}, {"", "", 27}};
  auto& input = *frmTextInput::Instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    input.init();
    if (*c.keys) {
      user->Keys(c.keys);
    } else {
      user->Keys("hi").ClickOutside();
    }
    input.Show(ui::vbModal);
    EXPECT_FALSE(input.Visible());
    EXPECT_EQ(input.ReturnValue, c.value);
    EXPECT_EQ(input.ReturnKey, c.key);
  }
}

}  // namespace
