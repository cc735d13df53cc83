#include "platform/com/internet_explorer.h"

#include "platform/vb/error.h"
#include "platform/vb/faults.h"

namespace com {

namespace {

std::string& Charset() {
  static std::string charset = "windows-1252";
  return charset;
}

}  // namespace

void SetBrowserDefaultCharset(std::string charset) {
  Charset() = std::move(charset);
}

const std::string& BrowserDefaultCharset() {
  return Charset();
}

void InternetExplorer::Require() const {
  if (quit_) vb::Raise(462, "InternetExplorer", "The remote server machine does not exist or is unavailable");
}

void InternetExplorer::Navigate(std::string_view url) {
  Require();
  vb::FaultPoint("com.InternetExplorer.Navigate", url);
  document_ = std::make_shared<HTMLDocument>(Charset());
}

std::shared_ptr<HTMLDocument> InternetExplorer::Document() const {
  Require();
  return document_;
}

void InternetExplorer::Quit() {
  Require();
  quit_ = true;
  document_.reset();
}

}  // namespace com
