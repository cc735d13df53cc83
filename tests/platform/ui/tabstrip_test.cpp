/*
 * Logs a tab strip's BeforeClick and Click events on a small form, so that one list shows what
 * each way of picking a tab raises. The form adds its three tabs in Design; the test then picks by
 * number, caption, code and key, and compares the log once at the end. Removing the selected tab
 * comes last, after the log check.
 */
#include "platform/ui/tabstrip.h"

#include <gtest/gtest.h>

#include "platform/ui/action.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/vb/error.h"

namespace ui {
namespace {

class frmTabs : public Form {
 public:
  std::vector<std::string> log;
  std::shared_ptr<TabStrip> TabMain = Add<TabStrip>("TabMain");
  int16_t refuse = 0;
  frmTabs() : Form("frmTabs") {
    TabMain->BeforeClick.Connect([this](int16_t& cancel) {
      log.push_back("BeforeClick");
      // Copied at each BeforeClick, so the test sets refuse just before a pick: 1 keeps the
      // current tab and no Click follows, as the third BeforeClick in the expected log shows.
      cancel = refuse;
    });
    TabMain->Click.Connect([this] { log.push_back("Click " + TabMain->SelectedItem()->Key()); });
  }

 protected:
  void Design() override {
    TabMain->Tabs().Add(0, "info", "Class &Info");
    TabMain->Tabs().Add(0, "props", "&Properties");
    TabMain->Tabs().Add(0, "methods", "&Methods");
  }
};

TEST(TabStripTest, APersonPicksATabByNumberOrCaption) {
  ResetUi();
  auto form = std::make_shared<frmTabs>();
  form->Show();
  auto& strip = *form->TabMain;
  EXPECT_EQ(strip.SelectedItem()->Key(), "info");  // the first tab, without an event
  Perform(*form, {DialogAction::Set, "TabMain", "2"});
  Perform(*form, {DialogAction::Set, "TabMain", "methods"});  // captions without their "&"
  form->refuse = 1;
  Perform(*form, {DialogAction::Set, "TabMain", "Class Info"});
  form->refuse = 0;
  strip.Tabs()("info")->SetSelected(true);  // from code: Click alone
  // Ctrl+Tab steps from info to props and raises both events, as a person's pick does.
  SendKeys("^{TAB}");
  EXPECT_EQ(form->log, (std::vector<std::string>{"BeforeClick", "Click props", "BeforeClick", "Click methods",
                                                 "BeforeClick", "Click info", "BeforeClick", "Click props"}));
  EXPECT_TRUE(IsRefusal(vb::TryCall([&] { Perform(*form, {DialogAction::Set, "TabMain", "4"}); }).second));

  strip.Tabs().Remove("props");  // the selected tab goes: the first is selected
  EXPECT_EQ(strip.SelectedItem()->Key(), "info");
  EXPECT_EQ(strip.Tabs()("methods")->Index(), 2);
  EXPECT_EQ(strip.ShownRows(), (std::vector<std::string>{"1: \"Class &Info\" key=\"info\" selected",
                                                         "2: \"&Methods\" key=\"methods\""}));
  ResetUi();
}

}  // namespace
}  // namespace ui
