/*
 * Presses toolbar buttons the way a person would and collects the keys that ButtonClick reports.
 * The test fills the bar with a plain, a disabled, a separator and a check button, then compares
 * the collected keys, the printed rows and the refusals.
 */
#include "platform/ui/toolbar.h"

#include <gtest/gtest.h>

#include "platform/ui/action.h"
#include "platform/ui/form.h"
#include "platform/vb/error.h"

namespace ui {
namespace {

class frmBar : public Form {
 public:
  std::vector<std::string> clicked;
  std::shared_ptr<Toolbar> tbView = Add<Toolbar>("tbView");
  std::shared_ptr<ImageList> ilIcons = Add<ImageList>("ilIcons");
  frmBar() : Form("frmBar") {
    tbView->ButtonClick.Connect([this](std::shared_ptr<ToolbarButton> b) { clicked.push_back(b->Key()); });
  }
};

TEST(ToolbarTest, APersonClicksEnabledButtonsOnly) {
  ResetUi();
  auto form = std::make_shared<frmBar>();
  form->Show();
  auto& buttons = form->tbView->Buttons();
  form->ilIcons->ListImages().Add(0, "Code", win::Picture{win::vbPicTypeBitmap, 16, 16, "c"});
  // The button below names image Code, so the list gets that picture and is attached first; the
  // last Add throws because the list has no Object.
  form->tbView->SetImageList(form->ilIcons);
  buttons.Add(0, "View Code", {}, tbrDefault, "Code")->SetToolTipText("View Code");
  buttons.Add(0, "View Object")->SetEnabled(false);
  buttons.Add(0, "-", {}, tbrSeparator);
  // A click on a check button raises ButtonClick and also leaves it pressed, which the last row
  // shows.
  buttons.Add(0, "Lock", "Lock", tbrCheck);

  Perform(*form, {DialogAction::Set, "tbView", "View Code"});
  Perform(*form, {DialogAction::Set, "tbView", "Lock"});
  for (const char* key : {"View Object", "-", "none"}) {
    auto refused = vb::TryCall([&] { Perform(*form, {DialogAction::Set, "tbView", key}); }).second;
    EXPECT_TRUE(IsRefusal(refused)) << key;
  }
  EXPECT_EQ(form->clicked, (std::vector<std::string>{"View Code", "Lock"}));
  EXPECT_EQ(form->tbView->ShownRows(),
            (std::vector<std::string>{"[View Code] tip=\"View Code\"", "[View Object] disabled",
                                      "[-] separator", "[Lock] \"Lock\" pressed"}));
  EXPECT_EQ(buttons("Lock")->Index(), 4);
  EXPECT_THROW(buttons.Add(0, "x", {}, tbrDefault, "Object"), vb::Error);
  ResetUi();
}

}  // namespace
}  // namespace ui
