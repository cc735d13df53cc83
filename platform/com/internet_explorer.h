#pragma once
// "InternetExplorer.Application": the browser as an automation object. Of its pages the add-in reads
// only the document's default character set, which is the emulated browser's setting.
#include <memory>
#include <string>
#include <string_view>

#include "platform/com/create_object.h"

namespace com {

class HTMLDocument : public Object {
 public:
  explicit HTMLDocument(std::string charset) : charset_(std::move(charset)) {}
  std::string TypeName() const override { return "HTMLDocument"; }
  const std::string& DefaultCharset() const noexcept { return charset_; }

 private:
  std::string charset_;
};

class InternetExplorer : public Object {
 public:
  std::string TypeName() const override { return "IWebBrowser2"; }
  // Any address shows an empty page; after Quit every call raises 462, as a closed server does.
  void Navigate(std::string_view url);
  // Nothing before the first Navigate.
  std::shared_ptr<HTMLDocument> Document() const;
  void Quit();

 private:
  void Require() const;

  std::shared_ptr<HTMLDocument> document_;
  bool quit_ = false;
};

// The browser's default character set: "windows-1252" until a host or a test sets another.
void SetBrowserDefaultCharset(std::string charset);
const std::string& BrowserDefaultCharset();

}  // namespace com
