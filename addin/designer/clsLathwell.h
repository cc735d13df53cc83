#pragma once
// The engine behind the Control Builder: finds or adds the target form and adds one control at a
// time to its designer (named, placed, sized, captioned or given an attached label), making tab
// strips and their pages on the way, and grows the form to hold what it holds. It reads the IDE's
// grid once, when it is made; the dialog makes one when it loads.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "addin/designer/control_types.h"
#include "platform/ide/fwd.h"

namespace ide {
class Tab;
class VBControls;
}  // namespace ide
namespace lathwell {
struct Made;
}

// What CreateControl made: the control, or for a page the new tab.
struct CreatedControl {
  std::shared_ptr<ide::VBControl> control;
  std::shared_ptr<ide::Tab> tab;
  explicit operator bool() const { return control || tab; }
};

class clsLathwell {
 public:
  clsLathwell();

  bool AlignToGrid() const { return alignToGrid_; }
  int32_t GridWidth() const { return gridWidth_; }
  int32_t GridHeight() const { return gridHeight_; }
  // The current form's outer size; failures go to the caller.
  int32_t Width() const;
  void SetWidth(int32_t lWidth);
  int32_t Height() const;
  void SetHeight(int32_t lHeight);

  // The first form of that name (without regard to case), else a new one named so and captioned;
  // Nothing on failure. A name the IDE refuses sets CreateError to 1 and leaves no form behind.
  std::shared_ptr<ide::VBComponent> Create(const std::string& strFormName, const std::string& strFormCaption,
                                           int32_t& CreateError);
  // A control of type ctType on the current form (or on a page of a tab strip); -1 geometry takes the
  // last control's. A name the IDE refuses sets CreateError to 1 and leaves nothing behind.
  // alpAttachedLabelPosition 0 is written back as 1 when a label is made. ControlPosition is not read.
  CreatedControl CreateControl(const std::string& strName, int32_t ctType, int32_t lLeft, int32_t lTop,
                               int32_t lWidth, int32_t lHeight, const std::string& strMultiPageName,
                               const std::string& strPageCaption, const std::string& strCaption,
                               int32_t& alpAttachedLabelPosition, const std::string& strPrefix,
                               int32_t ControlPosition, int32_t& CreateError);

  // Never finds a control: duplicates are caught when the IDE names the control.
  bool ControlExist(const std::string& strName, const std::shared_ptr<ide::VBComponent>& robjForm,
                    const std::string& strTabName) const;
  static int32_t GetControlDefaultHeight(int32_t ctrl);
  static int32_t GetControlDefaultWidth(int32_t ctrl);
  // How far the directly contained controls reach, plus one grid step; 0 after a reported failure.
  int32_t GetHeight(const std::shared_ptr<ide::VBControls>& robj);
  int32_t GetWidth(const std::shared_ptr<ide::VBControls>& robj);
  // Grows the current form (never shrinks it) so that its client area holds its controls.
  void CorrectFormSize();
  // Grows a container control to hold its controls.
  void CorrectControlSize(const std::shared_ptr<ide::VBControl>& robj);

  std::shared_ptr<ide::VBComponent> CurrentForm() const { return form_; }

 private:
  void IDEGridSettingsRead();
  int32_t Extent(const std::shared_ptr<ide::VBControls>& robj, bool height, const char* source);

  // Tab strips and their pages.
  enum class PageMade { kEnded, kExists, kMade };
  std::shared_ptr<ide::VBControl> FindStrip(const std::string& stripName) const;
  bool StripFoundOrMade(const std::string& stripName);
  // The frame of the page a control goes on (Nothing: the form); false when the call must end.
  bool FindPageFrame(const std::string& stripName, const std::string& pageCaption,
                     const std::string& fullName, std::shared_ptr<ide::VBControl>& frame);
  bool MakeStrip(lathwell::Made& made, const std::shared_ptr<ide::VBControls>& container,
                 const std::string& fullName);
  PageMade MakePage(lathwell::Made& made, const std::string& stripName, const std::string& fullName);
  void AttachLabel(lathwell::Made& made, const std::shared_ptr<ide::VBControls>& container,
                   const std::string& strName, const std::string& strCaption, int32_t& position);
  void GrowPage(const std::shared_ptr<ide::VBControl>& frame, const std::string& stripName);

  bool alignToGrid_ = false;
  int32_t gridWidth_ = 0, gridHeight_ = 0;
  std::array<std::string, kControlTypeCount + 1> progIds_;  // by type code; empty until initialised
  std::shared_ptr<ide::VBComponent> form_;
  int32_t lastLeft_ = 0, lastTop_ = 0, lastWidth_ = 0, lastHeight_ = 0;
  int32_t gap_ = 0;
};
