// Tests addin/services/frmTip.cpp, tip_switches.cpp.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "addin/services/frmTip.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "platform/ui/form.h"
#include "platform/vb/date.h"
#include "platform/vb/random.h"
#include "platform/win/app.h"
#include "platform/win/settings.h"
#include "tests/support/support.h"
#include "tests/support/watching_user.h"

namespace {

// A builder that offers its tips whenever it is activated, as the builders do.
class frmBuilder : public ui::Form {
 public:
  explicit frmBuilder(int32_t tipSet) : Form("frmBuilder") {
    Activate.Connect([tipSet] { ui::Default<frmTip>()->init(tipSet, false); });
  }
};

class Tips : public tests::Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    std::filesystem::create_directories(Linux("addin"));
    win::App::SetLinuxPath(Linux("addin"));
    previous_clock_ = vb::SetClock([] { return vb::CDate("3/1/2026 9:30:00"); });
    vb::ResetRandom();
    modIniVarsQuillo::SetDefaultValues();  // View Tip Of The Day off
    TipShownFlags.reset();
    user = std::make_shared<tests::WatchingUser>();
    user->watch = [this](ui::Form& dialog) {
      if (dialog.Name() == "frmTip")
        shown.push_back(tests::Shown(dialog, "lblTipText") + " [" +
                        tests::Shown(dialog, "chkLoadTipsAtStartup") + "]");
    };
    ui::SetUser(user);
    WriteRaw("addin/Quillo_Startup.txt", "Tip one\r\nTip two\r\nTip three\r\n");
    WriteRaw("addin/VarBuilder.txt", "Only tip\r\n");
  }
  void TearDown() override {
    ui::ResetUi();
    ui::SetUser(nullptr);
    basGlobal::ServicesStateReset();
    vb::SetClock(previous_clock_);
    vb::ResetRandom();
    Sandbox::TearDown();
  }
  static void Switch(const char* key, const char* value) { win::SaveSetting("Quillo", "Quillo", key, value); }
  static std::string SwitchValue(const char* key) {
    return win::GetSetting("Quillo", "Quillo", key, "missing");
  }
  static void Offer(int32_t tipSet, bool force) { ui::Default<frmTip>()->init(tipSet, force); }

  std::shared_ptr<tests::WatchingUser> user;
  std::vector<std::string> shown;

 private:
  vb::Clock previous_clock_;
};

TEST_F(Tips, StartupTipsFollowTheirSwitchAndSetting49) {
  struct Case {
    const char* startupSwitch;  // nullptr: missing
    bool viewTipSetting;
    bool shows;
    const char* box;
  } cases[] = {
      {nullptr, false, false, ""}, {nullptr, true, true, "0"},  // -1 from the setting: offered, box clear
      {"0", true, false, ""},      {"1", false, true, "1"},
      {"-1", false, true, "0"},    {"yes", true, false, ""},  // no number counts as 0
  };
  for (const auto& c : cases) {
    vb::TryCall([] { win::DeleteSetting("Quillo"); });
    if (c.startupSwitch) Switch("Show Tips at Startup", c.startupSwitch);
    Switch("Show Tips at Builder Open", "1");  // the other switch plays no part
    SettingValues[Setting::ViewTipOfTheDay] = vb::Variant(c.viewTipSetting);
    shown.clear();
    if (c.shows) user->Click("cmdOK");
    Offer(0, false);
    ASSERT_EQ(shown.size(), c.shows ? 1u : 0u) << (c.startupSwitch ? c.startupSwitch : "missing");
    if (c.shows) {
      EXPECT_EQ(shown[0].substr(shown[0].size() - 4), std::string(" [") + c.box + "]");
    }
    EXPECT_FALSE(ui::Default<frmTip>()->Loaded());
  }
  // The start-up set comes again on every offer while its switch is on.
  Switch("Show Tips at Startup", "1");
  user->Close().Close();
  Offer(0, false);
  Offer(0, false);
  EXPECT_EQ(shown.size(), 2u);
}

TEST_F(Tips, NextTipDrawsAmongAllLinesAndTheBoxWritesTheSetsSwitch) {
  Switch("Show Tips at Startup", "-1");
  for (int i = 0; i < 30; ++i) user->Click("cmdNextTip");
  user->Set("chkLoadTipsAtStartup", "1").Click("cmdOK");
  Offer(0, false);
  ASSERT_EQ(shown.size(), 32u);
  std::set<std::string> tips;
  for (size_t i = 0; i + 1 < shown.size(); ++i) tips.insert(shown[i]);
  EXPECT_EQ(tips, (std::set<std::string>{"Tip one [0]", "Tip two [0]", "Tip three [0]"}));
  EXPECT_EQ(SwitchValue("Show Tips at Startup"), "1");
  EXPECT_EQ(SwitchValue("Show Tips at Builder Open"), "missing");

  // A builder set's box writes the builders' switch.
  shown.clear();
  user->Click("cmdNextTip").Set("chkLoadTipsAtStartup", "1").Click("cmdOK");
  Offer(1, true);
  EXPECT_EQ(shown, (std::vector<std::string>{"Only tip [0]", "Only tip [0]", "Only tip [1]"}));
  EXPECT_EQ(SwitchValue("Show Tips at Builder Open"), "1");
  EXPECT_EQ(SwitchValue("Show Tips at Startup"), "1");
}

TEST_F(Tips, ABuilderSetIsOfferedOnceUnlessForced) {
  Switch("Show Tips at Builder Open", "1");
  user->Click("cmdOK");
  Offer(1, false);
  Offer(1, false);  // already shown since the add-in was loaded
  EXPECT_EQ(shown.size(), 1u);
  user->Click("cmdOK");
  Offer(1, true);  // the Help menu shows it anyway
  EXPECT_EQ(shown.size(), 2u);

  // Switched off, only the Help menu shows a builder's tips.
  TipShownFlags.reset();
  Switch("Show Tips at Builder Open", "0");
  Offer(1, false);
  EXPECT_EQ(shown.size(), 2u);
  user->Click("cmdOK");
  Offer(1, true);
  EXPECT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown.back(), "Only tip [0]");
  EXPECT_EQ(user->Pending(), 0u);
}

TEST_F(Tips, TheBuilderActivatedAgainWhenTheTipClosesIsNotOfferedItAgain) {
  Switch("Show Tips at Builder Open", "1");
  auto builder = std::make_shared<frmBuilder>(1);
  user->Click("cmdOK").Close();  // the tip, then the builder
  builder->Show(ui::vbModal);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(user->Pending(), 0u);
  EXPECT_FALSE(user->Failure());
  EXPECT_TRUE((*TipShownFlags)[1]);
}

TEST_F(Tips, TipFilesMissingEmptyOrWithBlankLines) {
  tests::ErrorLog reports;
  // Missing: nothing shown, also when forced, and nothing reported.
  Offer(2, true);
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(ui::Default<frmTip>()->Loaded());

  // Empty: the dialog shows with an empty tip.
  WriteRaw("addin/FragmentBuilder.txt", "");
  user->Click("cmdNextTip").Click("cmdOK");
  Offer(3, true);
  EXPECT_EQ(shown, (std::vector<std::string>{" [0]", " [0]"}));

  // An empty line is a tip of its own.
  WriteRaw("addin/ProcBuilder.txt", "First\r\n\r\nThird\r\n");
  shown.clear();
  for (int i = 0; i < 30; ++i) user->Click("cmdNextTip");
  user->Click("cmdOK");
  Offer(4, true);
  EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()),
            (std::set<std::string>{"First [0]", " [0]", "Third [0]"}));
  EXPECT_TRUE(reports.entries.empty());
}

}  // namespace
