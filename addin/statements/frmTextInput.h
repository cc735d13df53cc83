#pragma once
// The one-line input that pops up at the caret of a text box: borderless, closed by Enter (the text
// kept as typed), Esc or a click outside it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/textbox.h"

class frmTextInput : public ui::Form {
 public:
  frmTextInput();
  // The one shared instance, also reached by name ("frmTextInput").
  static const std::shared_ptr<frmTextInput>& Instance();
  static void Register();

  std::shared_ptr<ui::TextBox> txtInput = Add<ui::TextBox>("txtInput");

  std::string ReturnValue;  // the text untrimmed after Enter; "" after Esc or a click outside
  int16_t ReturnKey = 0;    // the last character typed: 13 Enter, 27 Esc or a click outside

  // Before each use.
  void init();

  vb::Variant CallByName(std::string_view member, ui::Args& args) override;

 protected:
  void Design() override;

 private:
  void Close(int16_t key, std::string value);
};
