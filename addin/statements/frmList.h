#pragma once
// The pick list that pops up at the caret of a text box: borderless, sorted, closed by a choice
// (Enter, a blank, a double click), by Tab or Esc, or by a click anywhere outside it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/listbox.h"

class frmList : public ui::Form {
 public:
  frmList();
  // The one shared instance, also reached by name ("frmList").
  static const std::shared_ptr<frmList>& Instance();
  static void Register();

  std::shared_ptr<ui::ListBox> lstList = Add<ui::ListBox>("lstList");

  std::shared_ptr<ui::Form> Parent;  // kept for callers; nothing here reads it
  std::string ReturnValue;           // the chosen entry trimmed; "" when cancelled
  int32_t ReturnItemData = 0;
  int16_t ReturnKeyCode = 0;  // 13 a choice, 9 Tab, 27 Esc or a click outside
  int16_t ReturnShift = 0;

  vb::Variant CallByName(std::string_view member, ui::Args& args) override;

 protected:
  void Design() override;

 private:
  void Close();
  void Choose();
};
