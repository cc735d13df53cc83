#pragma once
// The tip dialog: one tip drawn at random from a set's file, another on "&Next Tip", and the check box
// that switches the automatic tips on or off. Start-up offers set 0, the builders their own set on
// activation, the Help menu any set on demand.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/label.h"
#include "platform/vb/collection.h"

// Whether each set's tips were shown since the add-in was loaded; created at the first offer.
inline std::optional<std::array<bool, 6>> TipShownFlags;

class frmTip : public ui::Form {
 public:
  frmTip();

  // Shows the set's tips modally when due: forced, or its switch on and (for a builder) not yet shown.
  void init(int32_t tipSet, bool force);
  // Reads every line of the file as a tip and draws one; ok stays false for a missing file.
  void LoadTips(const std::string& file, bool& ok);
  void DisplayCurrentTip();
  int32_t Tip_File() const noexcept { return tip_file_; }
  void SetTip_File(int32_t value);

  vb::Variant CallByName(std::string_view member, ui::Args& args) override;

  std::shared_ptr<ui::PictureBox> picTip = Add<ui::PictureBox>("picTip");
  std::shared_ptr<ui::Label> lblDidYouKnow = Add<ui::Label>("lblDidYouKnow");
  std::shared_ptr<ui::Label> lblTipText = Add<ui::Label>("lblTipText");
  std::shared_ptr<ui::CheckBox> chkLoadTipsAtStartup = Add<ui::CheckBox>("chkLoadTipsAtStartup");
  std::shared_ptr<ui::CommandButton> cmdNextTip = Add<ui::CommandButton>("cmdNextTip");
  std::shared_ptr<ui::CommandButton> cmdOK = Add<ui::CommandButton>("cmdOK");

 protected:
  void Design() override;

 private:
  static std::string SetName(int32_t tipSet);
  void DrawTip();
  void chkLoadTipsAtStartup_Click();

  int32_t tip_file_ = 0;
  std::string set_name_;
  vb::Collection<std::string> tips_;
  int32_t current_tip_ = 0;
};
