#pragma once
// The settings dialog: one control per setting item on eleven tabs, pickers for the path items, the
// type-prefix editor over the prefix standards file and the two tip switches. Apply is enabled by any
// change and writes everything back; OK applies first when there is something to apply.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "addin/services/clsApply.h"
#include "addin/services/clsHtmlHelpForForm.h"
#include "platform/ui/button.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/controlarray.h"
#include "platform/ui/form.h"
#include "platform/ui/sstab.h"
#include "platform/ui/textbox.h"
#include "platform/vb/collection.h"

class frmSettings : public ui::Form {
 public:
  frmSettings();

  // Makes the dialog reachable by its name for the settings loader's first-use opening.
  static void Register();

  // Set by the settings loader before a first-use opening: the first activation asks for the
  // personal data.
  bool FirstUse = false;

  void LoadTypePrefix();
  // False when the prefix standards file could not be written (reported).
  bool SaveTypePrefix();

  vb::Variant CallByName(std::string_view member, ui::Args& args) override;

  std::shared_ptr<ui::SSTab> tabOptions = Add<ui::SSTab>("tabOptions");
  std::shared_ptr<ui::TextBox> txtTypePrefix;
  std::shared_ptr<ui::CheckBox> chkViewTipOfTheDay;
  ui::ControlArray<ui::CommandButton> cmdGetPath{*this, "cmdGetPath"};
  std::shared_ptr<ui::CommandButton> cmdOK;
  std::shared_ptr<ui::CommandButton> cmdCancel;
  std::shared_ptr<ui::CommandButton> cmdApply;
  std::shared_ptr<ui::CommandButton> cmdHelp;

 protected:
  void Design() override;

 private:
  void Form_Load();
  void Form_Activate();
  void Form_Unload();
  void cmdOK_Click();
  void cmdCancel_Click();
  // False when Apply failed (reported; Apply stays enabled).
  bool cmdApply_Click();
  void cmdGetPath_Click(int16_t index);
  // The dockable windows that exist shown or hidden as settings 47 and 48 say.
  void DockableWindowsFollowSettings();
  void txtTypePrefix_GotFocus();
  void txtTypePrefix_LostFocus();
  std::string SelectFile(const std::string& title, const std::string& extension, const std::string& filter,
                         const std::string& initialFolder);
  void SelectFolder(ui::TextBox& textBox, const std::string& defaultFolder, int32_t item);

  void AddItemControl(int32_t item, const char* caption, ui::Control* container, int16_t page,
                      int16_t picker);
  ui::TextBox& TextBoxOf(int32_t item) const;
  // The input controls' contents in form order: trimmed texts, check boxes' values.
  std::vector<std::string> InputState() const;

  // Captions and the like that the form file holds, applied at each load.
  std::vector<std::pair<ui::CaptionedControl*, std::string>> captions_;
  std::vector<std::string> tab_captions_;
  std::unique_ptr<clsHtmlHelpForForm> help_;
  std::unique_ptr<vb::Collection<std::shared_ptr<clsApply>>> appliers_;
  std::vector<std::string> state_;
};
