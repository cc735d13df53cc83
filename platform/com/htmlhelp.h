#pragma once
// HTML Help's entry point (HtmlHelpA of HHCtrl.ocx) as a stand-in viewer: it shows nothing, but opens
// one help window per help file (reused while it is open), keeps what each window shows, and records
// every call so that tests and the host can tell what a person would have seen. A help file that does
// not exist opens no window.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace com {

enum HtmlHelpCommand : uint32_t {
  HH_DISPLAY_TOPIC = 0x0,
  HH_DISPLAY_TOC = 0x1,
  HH_DISPLAY_INDEX = 0x2,
  HH_DISPLAY_SEARCH = 0x3,
  HH_HELP_CONTEXT = 0xF,
  HH_INITIALIZE = 0x1C,
  HH_UNINITIALIZE = 0x1D,
};

// The search page's query record (32 bytes in its published form).
struct HH_FTS_QUERY {
  int32_t cbStruct = 32;
  bool fUniCodeStrings = false;
  std::string pszSearchQuery;
  int32_t iProximity = 0;
  bool fStemmedSearch = false;
  bool fTitleOnly = false;
  bool fExecute = false;
  std::string pszWindow;
};

// What one call asked for, and the window it answered with (0 for none).
struct HtmlHelpCall {
  int32_t caller = 0;
  std::string file;
  uint32_t command = 0;
  std::string topic;      // HH_DISPLAY_TOPIC
  int32_t contextId = 0;  // HH_HELP_CONTEXT
  std::string search;     // HH_DISPLAY_SEARCH
  int32_t window = 0;
};

// An open help window and what it shows: "Contents", "Index", "Search", "Topic <path>" or
// "Context <id>".
struct HelpWindowState {
  int32_t hwnd = 0;
  std::string file;
  std::string showing;
  bool topmost = false;
};

// The display commands with their data: a topic path, a context id or 0, a search query.
int32_t HtmlHelpA(int32_t hwndCaller, std::string_view file, uint32_t command, std::string_view topic);
int32_t HtmlHelpA(int32_t hwndCaller, std::string_view file, uint32_t command, int32_t data);
int32_t HtmlHelpA(int32_t hwndCaller, std::string_view file, uint32_t command, const HH_FTS_QUERY& query);
// HH_INITIALIZE writes a cookie; HH_UNINITIALIZE takes it back.
int32_t HtmlHelpA(int32_t hwndCaller, std::string_view file, uint32_t command, int32_t* cookie);

const std::vector<HtmlHelpCall>& HtmlHelpCalls();
// Told of every display call as it is made, with what the window shows (window 0: no file to show),
// so the host can say what a person would have seen.
void SetHelpObserver(std::function<void(const HtmlHelpCall& call, const std::string& showing)> observer);
std::vector<HelpWindowState> HelpWindows();
// Closes the viewer's windows and forgets the calls and the observer.
void ResetHtmlHelp();

}  // namespace com
