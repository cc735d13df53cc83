#pragma once
// The add-in's help: opens the compiled help file's contents, a topic, a context id, the index or the
// search page, keeps every help window on top, and remembers which help windows were opened for which
// calling window so that they close with it. One object serves the whole add-in (HtmlHelpObject).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class clsHtmlHelp {
 public:
  clsHtmlHelp();
  ~clsHtmlHelp();
  clsHtmlHelp(const clsHtmlHelp&) = delete;
  clsHtmlHelp& operator=(const clsHtmlHelp&) = delete;

  // The file every open uses when it is given none.
  void SetFile(std::string_view vstrHelpFullPath);
  void OpenTOC(std::string_view vstrHelpFullPath = {}, int32_t vlngCallerHWND = 0);
  void OpenTopic(std::string_view vstrTopicFileName, std::string_view vstrHelpFullPath = {},
                 int32_t vlngCallerHWND = 0);
  // Context id 0 opens the contents.
  void OpenContext(int32_t vlngHelpContextId, std::string_view vstrHelpFullPath = {},
                   int32_t vlngCallerHWND = 0);
  // Closes the help windows opened for the caller, or all of them for caller 0.
  void CloseHelpWindows(int32_t vlngCallerHWND);
  void CloseAll();
  void OpenIndex(std::string_view vstrHelpFullPath = {}, int32_t vlngCallerHWND = 0);
  void OpenSearch(std::string_view vstrHelpFullPath = {}, int32_t vlngCallerHWND = 0);

 private:
  template <class Data>
  void Open(int32_t caller, std::string_view file, uint32_t command, const Data& data);
  void Remember(int32_t caller, int32_t helpWindow);
  static void MakeTopmost(int32_t window);
  void Shutdown();

  std::string file_;
  // "caller_window" per help window opened, in opening order.
  std::vector<std::string> windows_;
  int32_t cookie_ = 0;
  bool terminated_ = false;
};

namespace basHTMLHelp {

// The shared help object, created at the first request.
const std::shared_ptr<clsHtmlHelp>& HtmlHelpObject();
// Unloading the add-in: the shared object goes, and with it every help window it opened.
void HtmlHelpObjectRelease();

}  // namespace basHTMLHelp
