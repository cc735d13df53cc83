// Adding controls to the command bar, enabling it and removing it.
#include <gtest/gtest.h>

#include "addin/codegen/globals.h"
#include "addin/commands/toolbar.h"
#include "addin/services/globals.h"
#include "addin/services/menu_command.h"
#include "platform/ide/command_bars.h"
#include "platform/ide/vbe.h"
#include "platform/win/clipboard.h"
#include "platform/win/reset.h"
#include "platform/win/resources.h"
#include "platform/win/settings.h"
#include "tests/support/support.h"

namespace {

using basGlobal::AddMenuCommand;

// Builds the add-in's command bar in a fresh IDE for each test, then checks how single controls
// are added to it and how the bar as a whole is enabled, removed and rebuilt. Captions and faces
// come from the add-in's resources, so these are set up before the bar is created. Failures show
// up as entries in an error log rather than as exceptions, which is why tests compare the whole
// log or require it to be empty. The bar's place passes from one session to the next through the
// stored settings.
class ToolbarTest : public tests::Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    tests::UseAddinResources();
    VBInstance = ide::VBE::Create();
    basGlobal::ToolBarCreate(VBInstance, "");
    bar = VBInstance->CommandBars()->Item("Quillo");
  }
  void TearDown() override {
    // The add-in's state is reset while the sandbox is still in place.
    basGlobal::CodegenStateReset();
    Sandbox::TearDown();
  }
  std::shared_ptr<ide::CommandBar> bar;
};

TEST_F(ToolbarTest, FacesArePastedThroughTheClipboard) {
  tests::ErrorLog log;
  // The fifth argument names the face's resource, here the same number as the caption's. With a
  // face of its own and no parent menu, the button shows the icon only.
  auto button = AddMenuCommand(bar, 103, ide::msoControlButton, false, 103, nullptr, "", false, 0);
  ASSERT_TRUE(button);
  EXPECT_EQ(button->Face(), win::LoadResPicture(103, win::vbResBitmap));
  EXPECT_EQ(button->Style(), ide::msoButtonIcon);
  // A face that is not in the resources leaves the control without one, and says nothing.
  auto plain = AddMenuCommand(bar, 104, ide::msoControlButton, true, 999, nullptr, "117", false, 0);
  ASSERT_TRUE(plain);
  EXPECT_TRUE(plain->Face().Empty());
  EXPECT_TRUE(plain->BeginGroup());
  EXPECT_EQ(plain->TooltipText(), "&Check for New Version...");  // a numeric tooltip names a string
  EXPECT_TRUE(log.entries.empty());
}

// The tag is the path of captions joined by blanks: "&Quillo" from the outer popup, "&Variable"
// from the inner one, then the item's own "&String...".
TEST_F(ToolbarTest, MenuItemsTakeTheirPopupsTagAndAnIdeControlsFace) {
  auto menu = AddMenuCommand(bar, 122, ide::msoControlPopup, true, 0, nullptr, "", false, 0);
  auto sub = AddMenuCommand(bar, 123, ide::msoControlPopup, false, 0, menu, "", false, 0);
  auto item = AddMenuCommand(bar, 127, ide::msoControlButton, false, 0, sub, "http://x/y.htm", false, 0);
  EXPECT_EQ(item->Tag(), "&Quillo &Variable &String...");
  // Unlike a numeric tooltip, text that is no number is kept as it is.
  EXPECT_EQ(item->TooltipText(), "http://x/y.htm");
  EXPECT_EQ(item->Style(), ide::msoButtonAutomatic);
  // The last argument is the IDE control whose face is copied. The resource face is 0, so the
  // picture can only come from there, and inside a menu the caption is shown beside it.
  auto copied = AddMenuCommand(bar, 3010, ide::msoControlButton, false, 0, menu, "", false, 3038);
  EXPECT_FALSE(copied->Face().Empty());
  EXPECT_EQ(copied->Style(), ide::msoButtonIconAndCaption);
}

TEST_F(ToolbarTest, AFailureIsReportedWithTheCaptionAndGivesNothing) {
  tests::ErrorLog log;
  // No string has this number, so the failure comes before there is a caption and the entry ends
  // in its two separating blanks.
  EXPECT_EQ(AddMenuCommand(bar, 9999, ide::msoControlButton, false, 0, nullptr, "", false, 0), nullptr);
  // Here the caption is already loaded when the missing bar raises error 91, so the entry carries
  // it.
  EXPECT_EQ(AddMenuCommand(nullptr, 101, ide::msoControlButton, false, 0, nullptr, "", false, 0), nullptr);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"326 basGlobal.AddMenuCommand  ",
                                                   "91 basGlobal.AddMenuCommand  Add P&rocedure..."}));
}

TEST_F(ToolbarTest, EnablingGreysTheWholeBarAndTouchesNothingElse) {
  tests::ErrorLog log;
  basGlobal::ToolbarEnable(false);
  EXPECT_FALSE(bar->Enabled());
  basGlobal::ToolbarEnable(true);
  EXPECT_TRUE(bar->Enabled());
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(ToolbarTest, RemovalSavesThePlaceAndDeletesTheBars) {
  bar->SetPosition(ide::msoBarBottom);
  bar->SetRowIndex(1);
  bar->SetLeft(40);
  // The test adds this popup itself, to show that removal deletes it along with the toolbar.
  VBInstance->CommandBars()->Add("CodeExplorerPopUp", ide::msoBarPopup, false, true);
  basGlobal::ToolBarRemove(VBInstance, "");
  EXPECT_EQ(VBInstance->CommandBars()->Find("Quillo"), nullptr);
  EXPECT_EQ(VBInstance->CommandBars()->Find("CodeExplorerPopUp"), nullptr);
  // Positions are stored as the number of the constant: msoBarBottom is 3. They have to be read
  // before the bar is deleted.
  EXPECT_EQ(win::GetSetting("Quillo", "Quillo", "ToolbarPos"), "3");
  EXPECT_EQ(win::GetSetting("Quillo", "Quillo", "ToolbarIndex"), "1");
  EXPECT_EQ(win::GetSetting("Quillo", "Quillo", "ToolbarLeft"), "40");
  // Nothing left to remove: nothing happens and nothing is said.
  tests::ErrorLog log;
  basGlobal::ToolBarRemove(VBInstance, "");
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(ToolbarTest, AStoredPlaceThatIsNoNumberIsReportedByKeyAndTheBarBuiltAtItsDefault) {
  // SetUp has already built a bar, so it goes first and the next creation reads the settings
  // stored here.
  bar->Delete();
  win::SaveSetting("Quillo", "Quillo", "ToolbarPos", "top");
  win::SaveSetting("Quillo", "Quillo", "ToolbarLeft", "30");
  tests::ErrorLog log;
  basGlobal::ToolBarCreate(VBInstance, "");
  // Error 13 is a type mismatch. The assertion stops the test here if the log is empty, because
  // the next check reads the first report.
  ASSERT_EQ(log.entries, std::vector<std::string>{"13 basGlobal.ToolBarCreate"});
  EXPECT_NE(log.reports[0].description.find("ToolbarPos = \"top\""), std::string::npos)
      << log.reports[0].description;
  // The member still points to the deleted bar, so the new one is looked up again.
  bar = VBInstance->CommandBars()->Find("Quillo");
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->Position(), ide::msoBarTop);
  // One bad key does not spoil the others: the position falls back to the top while the stored
  // left of 30 is still used.
  EXPECT_EQ(bar->Left(), 30);
  // The place it has is what disconnection stores, so the next start says nothing.
  basGlobal::ToolBarRemove(VBInstance, "");
  // The text "top" has been replaced by 1, the number of msoBarTop.
  EXPECT_EQ(win::GetSetting("Quillo", "Quillo", "ToolbarPos"), "1");
  // The first creation's entry is cleared so that the last check sees only the second one.
  log.entries.clear();
  basGlobal::ToolBarCreate(VBInstance, "");
  EXPECT_TRUE(log.entries.empty());
}

}  // namespace
