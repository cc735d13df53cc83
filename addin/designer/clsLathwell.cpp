/*
 * Finds or adds a form, then builds controls on it one call at a time. Create sets form_, the
 * target of the CreateControl calls that follow. CreateControl picks the container (the form or a
 * page's frame), adds and names the control, places it, gives it a caption or label, and lastly
 * grows what surrounds it. The last* members carry one control's geometry to the next call. A
 * Refused thrown by any step ends the call and undoes what it made.
 */
#include "addin/designer/clsLathwell.h"

#include "addin/designer/grid.h"
#include "addin/designer/lathwell_steps.h"
#include "addin/services/basRegistry.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/ide/ide.h"
#include "platform/ui/user.h"
#include "platform/vb/convert.h"
#include "platform/vb/text.h"

using lathwell::Pass;
using lathwell::Refused;
using lathwell::Twips;

namespace {
// The IDE's own form-grid options.
constexpr const char* kGridKey = "Software\\Microsoft\\Visual Basic\\6.0";
}  // namespace

clsLathwell::clsLathwell() {
  vb::Handler h("clsLathwell.Class_Initialize");
  // A setting that can't be read leaves the ProgID table empty: no control is made afterwards.
  if (!h.Trap([&] { IDEGridSettingsRead(); })) return;
  // Type codes start at 1 and index the table directly; entry 0 stays empty.
  for (int32_t code = 1; code <= kControlTypeCount; ++code) progIds_[code] = ControlTypeOf(code)->progId;
}

void clsLathwell::IDEGridSettingsRead() {
  auto read = [](const char* name) {
    return basRegistry::RegGetKeyValue(win::HKEY_CURRENT_USER, kGridKey, name);
  };
  std::string text = read("AlignToGrid");
  // An empty text counts as aligned; otherwise only the number 1 does, so "0" switches snapping
  // off. Text that is no number raises an error, which ends in the constructor's Trap.
  alignToGrid_ = text.empty() || vb::CDbl(text) == 1;
  text = read("GridHeight");
  gridHeight_ = text.empty() ? 120 : vb::CLng(text);
  text = read("GridWidth");
  gridWidth_ = text.empty() ? 120 : vb::CLng(text);
}

int32_t clsLathwell::Width() const {
  return vb::CLng(ObjRef(form_)->Properties()->Item("Width")->Value());
}

void clsLathwell::SetWidth(int32_t lWidth) {
  ObjRef(form_)->Properties()->Item("Width")->SetValue(lWidth);
}

int32_t clsLathwell::Height() const {
  return vb::CLng(ObjRef(form_)->Properties()->Item("Height")->Value());
}

void clsLathwell::SetHeight(int32_t lHeight) {
  ObjRef(form_)->Properties()->Item("Height")->SetValue(lHeight);
}

std::shared_ptr<ide::VBComponent> clsLathwell::Create(const std::string& strFormName,
                                                      const std::string& strFormCaption,
                                                      int32_t& CreateError) {
  std::shared_ptr<ide::VBComponent> result;
  vb::Handler h("clsLathwell.Create");
  h.Trap([&] {
    auto components = ObjRef(ObjRef(ObjRef(VBInstance)->ActiveVBProject())->VBComponents());
    std::shared_ptr<ide::VBComponent> form;
    for (const auto& c : *components)
      if (c->Type() == ide::vbext_ct_VBForm && vb::TextEquals(c->Name(), strFormName)) {
        form = c;
        break;
      }
    // Only a form added here is named and captioned; one that was found keeps its caption.
    bool added = !form;
    if (added) {
      form = components->Add(ide::vbext_ct_VBForm);
      // The name is tried in its own TryCall, so a refusal can be told to the user and the new
      // form removed. The function returns before form_ is set, and the earlier target form stays
      // current.
      if (!vb::TryCall([&] { form->SetName(strFormName); }).first) {
        ui::MsgBox("Not a legal form name: '" + strFormName + "'.", ui::vbCritical);
        CreateError = 1;
        components->Remove(form);
        return;
      }
      if (!strFormCaption.empty()) form->Properties()->Item("Caption")->SetValue(strFormCaption);
    }
    form_ = form;
    result = form;
  });
  return result;
}

CreatedControl clsLathwell::CreateControl(const std::string& strName, int32_t ctType, int32_t lLeft,
                                          int32_t lTop, int32_t lWidth, int32_t lHeight,
                                          const std::string& strMultiPageName,
                                          const std::string& strPageCaption, const std::string& strCaption,
                                          int32_t& alpAttachedLabelPosition, const std::string& strPrefix,
                                          int32_t /*ControlPosition*/, int32_t& CreateError) {
  gap_ = gridWidth_;
  const std::string fullName = strPrefix + strName;
  // An unknown type code ends the call before anything is made.
  const ControlType* type = ControlTypeOf(ctType);
  if (!type) return {};
  lathwell::Made made;
  try {
    std::shared_ptr<ide::VBControls> container;
    std::shared_ptr<ide::VBControl> frame;
    Pass([&] { container = ObjRef(ObjRef(form_)->Designer())->ContainedVBControls(); });
    // A control meant for a page needs the strip first and then the page's frame; a page needs the
    // strip alone. Both helpers may call CreateControl again, for a strip or a page. That ends,
    // because a strip skips this block and a page finds its strip already there. Without a frame
    // the container stays the form.
    if (!strMultiPageName.empty() && ctType != ctMultiPage) {
      if (!StripFoundOrMade(strMultiPageName)) return {};
      if (ctType != ctPage) {
        if (!FindPageFrame(strMultiPageName, strPageCaption, fullName, frame)) return {};
        if (frame) container = frame->ContainedVBControls();
      }
    }

    // A page leaves here, before the geometry steps, so the last* values are not changed by it.
    // For a page that already exists made.tab is unset and the result converts to false.
    if (ctType == ctPage) {
      PageMade page = MakePage(made, strMultiPageName, fullName);
      if (page == PageMade::kEnded) return {};
      CorrectFormSize();
      return {nullptr, made.tab};
    }
    if (ctType == ctMultiPage) {
      if (!MakeStrip(made, container, fullName)) return {};
    } else {
      Pass([&] { made.control = ObjRef(container)->Add(progIds_[ctType]); });
      if (!made.control) return {};
      Pass([&] { made.control->ControlObject()->SetName(fullName); });
      // Done after naming, so that the new control shows no initial text.
      if (ctType == ctComboBox || ctType == ctTextBox)
        Pass([&] { made.control->ControlObject()->Set("Text", std::string()); });
    }

    auto o = made.control->ControlObject();
    // For each of the four values, -1 means not given: the last control's value is used, and when
    // that is 0 the property keeps what the IDE gave it.
    if (lLeft != -1)
      Pass([&] { o->Set("Left", lLeft); });
    else if (lastLeft_ != 0)
      Pass([&] { o->Set("Left", lastLeft_); });
    // Without a given top the control goes below the last one: top 600, height 300 and a gap of
    // 120 give 1020.
    if (lTop != -1)
      Pass([&] { o->Set("Top", lTop); });
    else if (lastHeight_ != 0)
      Pass([&] { o->Set("Top", lastTop_ + lastHeight_ + gap_); });
    if (lWidth != -1)
      Pass([&] { o->Set("Width", lWidth); });
    else if (lastWidth_ != 0)
      Pass([&] { o->Set("Width", lastWidth_); });
    if (lHeight != -1)
      Pass([&] { o->Set("Height", lHeight); });
    else if (lastHeight_ != 0)
      Pass([&] { o->Set("Height", lastHeight_); });
    // Negative places are raised to 0 before a label is attached, because the label is placed from
    // the control's final position.
    Pass([&] {
      if (Twips(*o, "Left") < 0) o->Set("Left", 0);
    });
    Pass([&] {
      if (Twips(*o, "Top") < 0) o->Set("Top", 0);
    });

    // Types with neither kind of caption ignore the text. An attached label goes into the same
    // container, so its coordinates and the control's have the same origin.
    if (!strCaption.empty()) {
      if (type->caption == CaptionKind::kOwnCaption)
        Pass([&] { o->Set("Caption", strCaption); });
      else if (type->caption == CaptionKind::kAttachedLabel)
        AttachLabel(made, container, strName, strCaption, alpAttachedLabelPosition);
    }

    // Read back from the control and not taken from the arguments, so that defaults and corrected
    // places count for the next call.
    Pass([&] { lastLeft_ = Twips(*o, "Left"); });
    Pass([&] { lastTop_ = Twips(*o, "Top"); });
    Pass([&] { lastWidth_ = Twips(*o, "Width"); });
    Pass([&] { lastHeight_ = Twips(*o, "Height"); });
    // The page and its strip grow first: CorrectFormSize measures the controls directly on the
    // form and must see the strip's new size.
    if (frame) GrowPage(frame, strMultiPageName);
    CorrectFormSize();
    return {made.control, nullptr};
  } catch (const Refused&) {
    // made holds what this call made. A strip or page made by a nested call has its own record and
    // is not part of this undo.
    ui::MsgBox("Not a legal control name: '" + fullName + "'", ui::vbCritical);
    CreateError = 1;
    made.Undo();
    return {};
  }
}

void clsLathwell::AttachLabel(lathwell::Made& made, const std::shared_ptr<ide::VBControls>& container,
                              const std::string& strName, const std::string& strCaption, int32_t& position) {
  auto o = made.control->ControlObject();
  Pass([&] { made.label = ObjRef(container)->Add(progIds_[ctLabel]); });
  if (!made.label) return;
  auto label = made.label->ControlObject();
  // The size comes before the place, since the left and above positions subtract the label's own
  // width or height.
  Pass([&] { label->Set("Height", GetControlDefaultHeight(ctLabel)); });
  Pass([&] { label->Set("Width", GetControlDefaultWidth(ctLabel)); });
  // The label's name is built without the control's prefix: name "City" with prefix "txt" gives
  // "txtCity" and "lblCity".
  Pass([&] { label->SetName("lbl" + strName); });
  if (position == alpDefault) position = alpLeft;
  const int32_t gw = gridWidth_, gh = gridHeight_;
  // The value is passed as a function, so reading the coordinates happens inside Pass together
  // with the write.
  auto at = [&](const char* property, auto value) { Pass([&] { label->Set(property, value()); }); };
  switch (position) {
    case alpLeft:
      // With the control at 500, a label width of 800 and a step of 120 this gives -420; the check
      // for negative places at the end then makes it 120.
      at("Left", [&] { return Twips(*o, "Left") - Twips(*label, "Width") - gw; });
      at("Top", [&] { return Twips(*o, "Top"); });
      break;
    case alpRight:
      at("Left", [&] { return Twips(*o, "Left") + Twips(*o, "Width") + gw; });
      at("Top", [&] { return Twips(*o, "Top"); });
      break;
    case alpBelow:
      at("Left", [&] { return Twips(*o, "Left"); });
      at("Top", [&] { return Twips(*o, "Top") + Twips(*o, "Height") + gh; });
      break;
    case alpAbove:
      at("Left", [&] { return Twips(*o, "Left"); });
      at("Top", [&] { return Twips(*o, "Top") - Twips(*label, "Height") - gh; });
      break;
    // Any other position leaves the label where the IDE put it.
    default: break;
  }
  Pass([&] { label->Set("Caption", strCaption); });
  // A grid of 0 or less has no steps to snap to.
  if (alignToGrid_ && gw > 0) at("Left", [&] { return SnapToGrid(vb::CDbl(label->Get("Left")), gw); });
  if (alignToGrid_ && gh > 0) at("Top", [&] { return SnapToGrid(vb::CDbl(label->Get("Top")), gh); });
  // Pushed off the edge, it lands one grid step in.
  Pass([&] {
    if (vb::CDbl(label->Get("Left")) < 0) label->Set("Left", gw);
  });
  // Checked after snapping, so a negative place is caught whether or not the grid moved the label.
  Pass([&] {
    if (vb::CDbl(label->Get("Top")) < 0) label->Set("Top", gh);
  });
}

bool clsLathwell::ControlExist(const std::string&, const std::shared_ptr<ide::VBComponent>&,
                               const std::string&) const {
  return false;
}
