// The engine's default sizes, the measuring of what a form or container holds, and the growing of
// the form and of a container to hold it.
#include "addin/designer/clsLathwell.h"
#include "addin/services/object_ref.h"
#include "platform/ide/ide.h"
#include "platform/vb/convert.h"

int32_t clsLathwell::GetControlDefaultHeight(int32_t ctrl) {
  const ControlType* type = ControlTypeOf(ctrl);
  return type ? type->height : 0;
}

int32_t clsLathwell::GetControlDefaultWidth(int32_t ctrl) {
  const ControlType* type = ControlTypeOf(ctrl);
  return type ? type->width : 0;
}

int32_t clsLathwell::Extent(const std::shared_ptr<ide::VBControls>& robj, bool height, const char* source) {
  int32_t value = 0;
  vb::Handler h(source);
  bool ok = h.Trap([&] {
    const char* start = height ? "Top" : "Left";
    const char* size = height ? "Height" : "Width";
    for (const auto& c : ObjRef(robj)->Items()) {
      // What has no such place or size (a timer has no size, a menu no place) takes no room.
      auto properties = c->Properties();
      if (!properties->Has(start) || !properties->Has(size)) continue;
      auto o = c->ControlObject();
      int32_t end = vb::CLng(vb::CDbl(o->Get(start)) + vb::CDbl(o->Get(size)));
      if (end > value) value = end;
    }
  });
  if (!ok) return 0;
  return value + (height ? gridHeight_ : gridWidth_);
}

int32_t clsLathwell::GetHeight(const std::shared_ptr<ide::VBControls>& robj) {
  return Extent(robj, true, "clsLathwell.GetHeight");
}

int32_t clsLathwell::GetWidth(const std::shared_ptr<ide::VBControls>& robj) {
  return Extent(robj, false, "clsLathwell.GetWidth");
}

void clsLathwell::CorrectFormSize() {
  vb::Handler h("clsLathwell.CorrectFormSize");
  h.Trap([&] {
    auto controls = ObjRef(ObjRef(form_)->Designer())->ContainedVBControls();
    auto properties = form_->Properties();
    // The client area holds the contents: when they need more, it becomes the contents plus one grid
    // step, the outer size growing with it.
    auto grow = [&](int32_t needed, const char* outer, const char* scale) {
      const double size = vb::CDbl(properties->Item(outer)->Value());
      const double client = vb::CDbl(properties->Item(scale)->Value());
      if (needed > client) properties->Item(outer)->SetValue(needed + (size - client));
    };
    grow(GetHeight(controls), "Height", "ScaleHeight");
    grow(GetWidth(controls), "Width", "ScaleWidth");
  });
}

void clsLathwell::CorrectControlSize(const std::shared_ptr<ide::VBControl>& robj) {
  vb::Handler h("clsLathwell.CorrectControlSize");
  h.Trap([&] {
    auto o = ObjRef(robj)->ControlObject();
    auto controls = robj->ContainedVBControls();
    if (int32_t height = GetHeight(controls); height > vb::CDbl(o->Get("Height"))) o->Set("Height", height);
    if (int32_t width = GetWidth(controls); width > vb::CDbl(o->Get("Width"))) o->Set("Width", width);
  });
}
