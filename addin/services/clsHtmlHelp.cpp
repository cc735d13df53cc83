#include "addin/services/clsHtmlHelp.h"

#include "platform/com/htmlhelp.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "platform/vb/error.h"

clsHtmlHelp::clsHtmlHelp() {
  com::HtmlHelpA(0, "", com::HH_INITIALIZE, &cookie_);
}

clsHtmlHelp::~clsHtmlHelp() {
  vb::TryCall([&] { Shutdown(); });
}

void clsHtmlHelp::Shutdown() {
  if (terminated_) return;
  CloseAll();
  if (cookie_ != 0) com::HtmlHelpA(0, "", com::HH_UNINITIALIZE, &cookie_);
  terminated_ = true;
  windows_.clear();
}

void clsHtmlHelp::SetFile(std::string_view vstrHelpFullPath) {
  file_ = std::string(vstrHelpFullPath);
}

template <class Data>
void clsHtmlHelp::Open(int32_t caller, std::string_view file, uint32_t command, const Data& data) {
  vb::TryCall([&] {
    int32_t window = com::HtmlHelpA(caller, file.empty() ? std::string_view(file_) : file, command, data);
    if (window == 0) return;
    MakeTopmost(window);
    Remember(caller, window);
  });
}

void clsHtmlHelp::OpenTOC(std::string_view vstrHelpFullPath, int32_t vlngCallerHWND) {
  Open(vlngCallerHWND, vstrHelpFullPath, com::HH_DISPLAY_TOC, 0);
}

void clsHtmlHelp::OpenTopic(std::string_view vstrTopicFileName, std::string_view vstrHelpFullPath,
                            int32_t vlngCallerHWND) {
  Open(vlngCallerHWND, vstrHelpFullPath, com::HH_DISPLAY_TOPIC, vstrTopicFileName);
}

void clsHtmlHelp::OpenContext(int32_t vlngHelpContextId, std::string_view vstrHelpFullPath,
                              int32_t vlngCallerHWND) {
  if (vlngHelpContextId != 0) {
    Open(vlngCallerHWND, vstrHelpFullPath, com::HH_HELP_CONTEXT, vlngHelpContextId);
  } else {
    Open(vlngCallerHWND, vstrHelpFullPath, com::HH_DISPLAY_TOC, 0);
  }
}

void clsHtmlHelp::OpenIndex(std::string_view vstrHelpFullPath, int32_t vlngCallerHWND) {
  Open(vlngCallerHWND, vstrHelpFullPath, com::HH_DISPLAY_INDEX, 0);
}

void clsHtmlHelp::OpenSearch(std::string_view vstrHelpFullPath, int32_t vlngCallerHWND) {
  com::HH_FTS_QUERY query;
  query.fExecute = true;
  Open(vlngCallerHWND, vstrHelpFullPath, com::HH_DISPLAY_SEARCH, query);
}

void clsHtmlHelp::CloseHelpWindows(int32_t vlngCallerHWND) {
  vb::TryCall([&] {
    // From the end, so that handlers run by DoEvents may add entries without upsetting the walk.
    for (size_t i = windows_.size(); i-- > 0;) {
      if (i >= windows_.size()) continue;
      const std::string& entry = windows_[i];
      size_t sep = entry.find('_');
      int32_t caller = std::stoi(entry.substr(0, sep));
      int32_t window = std::stoi(entry.substr(sep + 1));
      if (caller != vlngCallerHWND && vlngCallerHWND != 0) continue;
      if (ui::IsWindow(window)) {
        ui::SendMessageA(window, ui::WM_CLOSE, 0, 0);
        ui::DoEvents();
      }
      if (i < windows_.size()) windows_.erase(windows_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  });
}

void clsHtmlHelp::CloseAll() {
  CloseHelpWindows(0);
}

void clsHtmlHelp::Remember(int32_t caller, int32_t helpWindow) {
  if (helpWindow >= 1) windows_.push_back(std::to_string(caller) + "_" + std::to_string(helpWindow));
}

void clsHtmlHelp::MakeTopmost(int32_t window) {
  vb::TryCall([&] {
    ui::SetWindowPos(window, ui::HWND_TOPMOST, 0, 0, 0, 0,
                     ui::SWP_NOSIZE | ui::SWP_NOMOVE | ui::SWP_NOACTIVATE);
  });
}

namespace basHTMLHelp {

namespace {
// Never destroyed at exit: the help windows it would close belong to a desktop that is gone by then.
std::shared_ptr<clsHtmlHelp>& Shared() {
  static auto* shared = new std::shared_ptr<clsHtmlHelp>();
  return *shared;
}
}  // namespace

const std::shared_ptr<clsHtmlHelp>& HtmlHelpObject() {
  auto& shared = Shared();
  if (!shared) shared = std::make_shared<clsHtmlHelp>();
  return shared;
}

void HtmlHelpObjectRelease() {
  Shared().reset();
}

}  // namespace basHTMLHelp
