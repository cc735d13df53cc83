#include "addin/services/menu_command.h"

#include <string>

#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/ide/command_bars.h"
#include "platform/ide/vbe.h"
#include "platform/ui/eventloop.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/win/clipboard.h"
#include "platform/win/resources.h"

namespace basGlobal {

namespace {

// The bitmap goes through the clipboard where a control takes no picture; its mask is then lost.
void PasteBitmap(ide::CommandBarControl& control, int16_t faceId) {
  win::clipboard::Clear();
  win::clipboard::SetData(win::LoadResPicture(faceId, win::vbResBitmap));
  control.PasteFace();
}

// Whether the IDE's buttons take a Picture. Every button of one IDE answers alike, so the answer is
// asked of the first and kept for that IDE: where it is no, it is an error, and raising one for each
// of some eighty buttons was a third of the cost of connecting.
bool TakesPicture(ide::CommandBarControl& control) {
  static std::weak_ptr<ide::VBE> asked;  // the IDE the answer is for
  static bool answer = false;
  const bool known =
      VBInstance && !asked.expired() && !asked.owner_before(VBInstance) && !VBInstance.owner_before(asked);
  if (!known) {
    answer = vb::TryCall([&] { (void)control.Picture(); }).first;
    asked = VBInstance;
  }
  return answer;
}

void PutFace(ide::CommandBarControl& control, int16_t faceId) {
  bool hasPicture = TakesPicture(control);
  bool set =
      hasPicture && vb::TryCall([&] {
                      control.SetPicture(win::LoadResPicture(faceId, win::vbResBitmap));
                      control.SetMask(win::LoadResPicture(std::to_string(faceId) + "m", win::vbResBitmap));
                    }).first;
  if (!set) vb::TryCall([&] { PasteBitmap(control, faceId); });
}

void CopyIdeFace(ide::CommandBarControl& control, int32_t ideControlId) {
  vb::TryCall([&] {
    win::clipboard::Clear();
    ObjRef(ObjRef(ObjRef(VBInstance)->CommandBars())->FindControl({.id = ideControlId}))->CopyFace();
    control.PasteFace();
  });
}

}  // namespace

std::shared_ptr<ide::CommandBarControl> AddMenuCommand(const std::shared_ptr<ide::CommandBar>& container,
                                                       int16_t captionId, int32_t controlType,
                                                       bool beginGroup, int16_t faceId,
                                                       const std::shared_ptr<ide::CommandBarControl>& parent,
                                                       std::string_view tooltip, bool styleFlag,
                                                       int32_t ideControlId) {
  ui::DoEvents();
  std::string caption;
  std::shared_ptr<ide::CommandBarControl> control;
  int32_t line = 0;
  auto [done, error] = vb::TryCall([&] {
    caption = win::LoadResString(captionId);
    line = 30;
    auto controls = parent ? parent->Controls() : ObjRef(container)->Controls();
    control = ObjRef(controls)->Add(controlType);
    if (faceId != 0) PutFace(*control, faceId);
    if (ideControlId != 0) CopyIdeFace(*control, ideControlId);
    line = 50;
    control->SetBeginGroup(beginGroup);
    control->SetCaption(caption);
    bool hasFace = faceId != 0 || ideControlId != 0;
    if (hasFace && (parent || styleFlag))
      control->SetStyle(ide::msoButtonIconAndCaption);
    else if (faceId != 0)
      control->SetStyle(ide::msoButtonIcon);
    control->SetTag(parent ? parent->Tag() + " " + caption : caption);
    line = 60;
    if (!tooltip.empty())
      control->SetTooltipText(vb::IsNumeric(tooltip) ? win::LoadResString(vb::CLng(tooltip))
                                                     : std::string(tooltip));
  });
  if (done) return control;
  vb::ReportError(error, line, "basGlobal.AddMenuCommand  " + caption);
  return nullptr;
}

}  // namespace basGlobal
