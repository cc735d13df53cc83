/*
 * Shows a small dialog whose texts come from two places: Design sets the fixed ones, and Form_Load
 * asks basGlobal for those that carry the add-in's title. The constructor connects the events, so
 * a click on OK unloads the form and a click on the site label opens the browser.
 */
#include "addin/commands/frmAbout.h"

#include <string>

#include "addin/services/app_info.h"
#include "addin/services/product.h"
#include "addin/services/shell_open.h"
#include "platform/ui/user.h"
#include "platform/vb/error.h"

namespace {
// The About box's help topic in the add-in's help file.
constexpr int32_t kHelpContextId = 1180;
}  // namespace

frmAbout::frmAbout() : ui::Form("frmAbout") {
  Load.Connect([this] { Form_Load(); });
  cmdOK->Click.Connect([this] { ui::Unload(*this); });
  lblQuilloCom->Click.Connect([this] { lblQuilloCom_Click(); });
}

void frmAbout::Design() {
  SetBorderStyle(ui::vbFixedDialog);
  SetHelpContextID(kHelpContextId);
  lblQuilloCom->SetCaption(std::string(product::WebSiteBase));
  lblCopyright->SetCaption("Copyright (C) 2026 Quillo Software. All rights reserved.");
  cmdOK->SetCaption("OK");
  cmdOK->SetDefault(true);
  // Enter and Esc both press OK, as the box has nothing to cancel.
  cmdOK->SetCancel(true);
  cmdHelp->SetCaption("Help");
}

void frmAbout::Form_Load() {
  // Report, then leave: the box shows what was set so far.
  vb::Handler handler("", "FORM_frmAboutVarnick", "Form_Load");
  handler.Trap([&] {
    help_ = std::make_unique<clsHtmlHelpForForm>();
    help_->init(*this, *cmdHelp, "");
    SetCaption("About " + basGlobal::AppTitleGet());
    lblTitle->SetCaption(basGlobal::AboutCaptionGet());
  });
}

void frmAbout::lblQuilloCom_Click() {
  std::string site(product::WebSiteBase);
  // A failure in ShellOpen is caught here and becomes a message with the address to type in.
  auto [opened, error] = vb::TryCall([&] { ShellOpen(site); });
  if (!opened)
    ui::MsgBox("Please open your browser to :" + site, ui::vbExclamation | ui::vbOKOnly,
               basGlobal::AppTitleGet());
}
