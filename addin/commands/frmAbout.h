/*
 * Declares a form whose controls are public members, created by their initialisers and so already
 * there when the constructor body connects their events.
 */
#pragma once
// The About box: the add-in's name and version, the link to the product's site, the maker's line.
#include <memory>

#include "addin/services/clsHtmlHelpForForm.h"
#include "platform/ui/button.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/label.h"

class frmAbout : public ui::Form {
 public:
  frmAbout();

  std::shared_ptr<ui::PictureBox> picHelp = Add<ui::PictureBox>("picHelp");
  std::shared_ptr<ui::Label> lblTitle = Add<ui::Label>("lblTitle");
  std::shared_ptr<ui::Line> Line1 = Add<ui::Line>("Line1");
  std::shared_ptr<ui::Label> lblQuilloCom = Add<ui::Label>("lblQuilloCom");
  std::shared_ptr<ui::Label> lblCopyright = Add<ui::Label>("lblCopyright");
  std::shared_ptr<ui::Line> Line2 = Add<ui::Line>("Line2");
  std::shared_ptr<ui::CommandButton> cmdOK = Add<ui::CommandButton>("cmdOK");
  std::shared_ptr<ui::CommandButton> cmdHelp = Add<ui::CommandButton>("cmdHelp");

 protected:
  void Design() override;

 private:
  void Form_Load();
  void lblQuilloCom_Click();

  // Null until Form_Load makes it; a later load replaces it. It is given this form and cmdHelp, so
  // the form owns it.
  std::unique_ptr<clsHtmlHelpForForm> help_;
};
