#include "addin/services/clsHtmlHelpForForm.h"

#include "addin/services/clsHtmlHelp.h"
#include "addin/services/help_file.h"
#include "platform/ui/button.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/vb/error.h"

clsHtmlHelpForForm::~clsHtmlHelpForForm() = default;

void clsHtmlHelpForForm::init(ui::Form& rfrm, ui::CommandButton& rcmdHelp,
                              std::string_view vstrHelpFullPath) {
  vb::TryCall([&] {
    form_ = &rfrm;
    // The dialog sees F1 before its controls do.
    rfrm.SetKeyPreview(true);
    hwnd_ = rfrm.hWnd();
    terminated_ = false;
    key_down_ = rfrm.KeyDown.Sink([this](int16_t& keyCode, int16_t) {
      if (keyCode != ui::vbKeyF1) return;
      OpenHelp();
      keyCode = 0;
    });
    query_unload_ = rfrm.QueryUnload.Sink([this](int16_t& cancel, int16_t) {
      if (cancel == 0) Terminate();
    });
    help_button_ = &rcmdHelp;
    help_click_ = rcmdHelp.Click.Sink([this] { OpenHelp(); });
    help_path_ = vstrHelpFullPath.empty() ? basGlobal::HelpFilePathGet() : std::string(vstrHelpFullPath);
  });
}

void clsHtmlHelpForForm::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  vb::TryCall([&] { basHTMLHelp::HtmlHelpObject()->CloseHelpWindows(hwnd_); });
  help_click_.Disconnect();
  help_button_ = nullptr;
  key_down_.Disconnect();
  query_unload_.Disconnect();
  form_ = nullptr;
}

void clsHtmlHelpForForm::OpenHelpEx(int32_t vlngHelpContextId) {
  vb::TryCall([&] {
    if (!form_) vb::Raise(vb::errObjectNotSet);
    int32_t id = vlngHelpContextId == -1 ? form_->HelpContextID() : vlngHelpContextId;
    basHTMLHelp::HtmlHelpObject()->OpenContext(id, help_path_, hwnd_);
  });
}

void clsHtmlHelpForForm::OpenHelp() {
  vb::TryCall([&] {
    if (!form_) vb::Raise(vb::errObjectNotSet);
    int32_t id = form_->HelpContextID();
    bool suppress = false;
    CustomOpenHelp.Raise(hwnd_, help_path_, id, suppress);
    if (!suppress) basHTMLHelp::HtmlHelpObject()->OpenContext(id, help_path_, hwnd_);
  });
}
