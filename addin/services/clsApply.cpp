#include "addin/services/clsApply.h"

#include "platform/ui/button.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/listbox.h"
#include "platform/ui/textbox.h"

void clsApply::init(ui::Control& rctl, ui::CommandButton& rctlApply) {
  apply_ = &rctlApply;
  if (auto* combo = dynamic_cast<ui::ComboBox*>(&rctl)) {
    mobjCombo_change_ = combo->Change.Sink([this] { mobjCombo_Change(); });
    mobjCombo_click_ = combo->Click.Sink([this] { mobjCombo_Click(); });
  } else if (auto* textBox = dynamic_cast<ui::TextBox*>(&rctl)) {
    mobjTextBox_ = textBox->Change.Sink([this] { mobjTextBox_Change(); });
  } else if (auto* checkBox = dynamic_cast<ui::CheckBox*>(&rctl)) {
    mobjCheckBox_ = checkBox->Click.Sink([this] { mobjCheckBox_Click(); });
  }
}

void clsApply::mobjCombo_Change() {
  EnableApply();
}
void clsApply::mobjCombo_Click() {
  EnableApply();
}
void clsApply::mobjTextBox_Change() {
  EnableApply();
}
void clsApply::mobjCheckBox_Click() {
  EnableApply();
}

void clsApply::EnableApply() {
  if (apply_) apply_->SetEnabled(true);
}
