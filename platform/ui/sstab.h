#pragma once
// SSTab, the tabbed dialog: controls sit on its pages and show only while their page is the current one.
#include <vector>

#include "platform/ui/control.h"

namespace ui {

class SSTab : public Control {
 public:
  SSTab(Form& form, std::string name) : Control(form, std::move(name), "SSTab", "SSTabCtlWndClass") {}
  int16_t Tabs() const;
  void SetTabs(int16_t count);
  int16_t Tab() const;
  void SetTab(int16_t value);  // raises Click with the previous tab when it changes
  std::string TabCaption(int16_t tab) const;
  void SetTabCaption(int16_t tab, std::string caption);
  bool TabVisible(int16_t tab) const;
  void SetTabVisible(int16_t tab, bool value);
  bool TabEnabled(int16_t tab) const;
  void SetTabEnabled(int16_t tab, bool value);

  Event<int16_t> Click;  // PreviousTab; hides the plain Click

  bool PageShown(int16_t page) const override { return page == tab_; }
  std::string ValueText() const override;
  std::vector<std::string> Choices() const override;
  // A person picks a tab by its caption (access key marks ignored) or its number.
  void UserSet(const std::string& value) override;

 protected:
  struct Page {
    std::string caption;
    bool visible = true;
    bool enabled = true;
  };
  void Reset() override;
  void KeyAction(int16_t keyCode, int16_t shift) override;
  void Check(int16_t tab) const;
  std::vector<Page> pages_;
  int16_t tab_ = 0;
};

}  // namespace ui
