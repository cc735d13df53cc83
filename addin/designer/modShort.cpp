#include "addin/designer/modShort.h"

#include <array>

#include "addin/designer/control_property.h"

#include "addin/services/late_bound.h"
#include "addin/services/object_ref.h"
#include "platform/ide/component.h"
#include "platform/ide/designer.h"
#include "platform/ide/property_block.h"
#include "platform/ide/vbe.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/user.h"
#include "platform/vb/convert.h"
#include "platform/vb/text.h"

namespace modShort {

namespace {

// The access key a caption marks: the character after its first "&", upper-cased; a blank when the
// "&" ends the caption. Only the first "&" counts, so "&&" marks none.
char AccessLetter(const std::string& caption, int32_t ampersand) {
  return vb::UCase(vb::Mid(caption + "  ", ampersand + 1, 1))[0];
}

class Module : public ui::Dispatchable {
 public:
  vb::Variant CallByName(std::string_view member, ui::Args& args) override {
    static const auto table =
        ui::DispatchTable<Module>()
            .Add("ActiveFormComponent", 1,
                 [](Module&, ui::Args& a) {
                   return vb::Variant(ActiveFormComponent(ui::Arg(a, 0).As<ide::VBE>()));
                 })
            .Add("VerifyShortcuts", 1,
                 [](Module&, ui::Args& a) { VerifyShortcuts(ui::Arg(a, 0).As<ide::VBComponent>()); });
    return table.Call(*this, member, args);
  }
};

}  // namespace

bool IsFormDesignerType(int32_t type) {
  return type == ide::vbext_ct_VBForm || type == ide::vbext_ct_VBMDIForm || type == ide::vbext_ct_PropPage ||
         type == ide::vbext_ct_UserControl || type == ide::vbext_ct_DocObject;
}

std::shared_ptr<ide::VBComponent> ActiveFormComponent(const std::shared_ptr<ide::VBE>& vbe) {
  std::shared_ptr<ide::VBComponent> found;
  vb::TryCall([&] {
    auto component = ObjRef(vbe)->SelectedVBComponent();
    if (component && IsFormDesignerType(component->Type())) found = component;
  });
  return found;
}

void VerifyShortcuts(const std::shared_ptr<ide::VBComponent>& component) {
  if (!component || !IsFormDesignerType(component->Type())) return;
  vb::Handler h("modShort.VerifyShortcuts");
  h.Trap([&] {
    // The controls of each letter, in reverse collection order as the check shows them.
    std::array<std::vector<std::shared_ptr<ide::VBControl>>, 26> groups;
    auto controls = ObjRef(ObjRef(component->Designer())->VBControls())->Items();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
      if (!PropertyExists(*it, "Caption")) continue;
      std::string caption = vb::CStr(PropertyValue(*it, "Caption"));
      int32_t ampersand = vb::InStr(caption, "&");
      if (ampersand == 0) continue;
      char letter = AccessLetter(caption, ampersand);
      if (letter >= 'A' && letter <= 'Z') groups[static_cast<size_t>(letter - 'A')].push_back(*it);
    }
    bool clash = false;
    for (const auto& group : groups) {
      if (group.size() > 1) clash = true;
      if (!ProcessNext(group)) return;
    }
    // New captions are not checked again in the same run.
    if (clash)
      ui::MsgBox("Repeat to be sure !", ui::vbInformation);
    else
      ui::MsgBox("All shortcuts are ok!", ui::vbInformation);
  });
}

bool ProcessNext(const std::vector<std::shared_ptr<ide::VBControl>>& group) {
  if (group.size() < 2) return true;
  bool goOn = true;
  vb::Handler h("modShort.ProcessNext");
  h.Trap([&] {
    std::string names;
    for (const auto& ctl : group) names += ControlDisplayName(ctl) + " ; ";
    int32_t answer =
        ui::MsgBox("Same Shortcut for \r\n" + names + "\r\nWant to corect this?", ui::vbYesNoCancel);
    if (answer == ui::vbCancel) {
      goOn = false;
      return;
    }
    if (answer != ui::vbYes) return;
    for (const auto& ctl : group) {
      std::string prompt =
          "For " + vb::CStr(PropertyValue(ctl, "Name")) + "\r\nControl : " + ctl->ClassName();
      auto typed = ui::InputBox(prompt, "", vb::CStr(PropertyValue(ctl, "Caption")));
      // The answer is kept as typed, blanks and all; only an empty one leaves the caption.
      if (typed && !vb::Trim(*typed).empty()) ObjRef(ctl->Properties()->Item("Caption"))->SetValue(*typed);
    }
  });
  return goOn;
}

bool PropertyExists(const std::shared_ptr<ide::VBControl>& ctl, std::string_view name) {
  return vb::TryCall([&] {
           int32_t point = vb::InStr(name, ".");
           if (point <= 1) {
             PropertyValue(ctl, name);
           } else {
             auto block = PropertyValue(ctl, vb::Left(name, point - 1)).As<ide::PropertyBlock>();
             ObjRef(block)->Item(vb::Mid(name, point + 1))->Value();
           }
         })
      .first;
}

std::string ControlDisplayName(const std::shared_ptr<ide::VBControl>& ctl) {
  if (!ctl) return {};
  std::string name;
  vb::TryCall([&] {
    name = vb::CStr(PropertyValue(ctl, "Name"));
    if (!PropertyExists(ctl, "Index")) return;
    std::string index = vb::CStr(PropertyValue(ctl, "Index"));
    if (index != "-1" && !index.empty()) name += "(" + index + ")";
  });
  return name;
}

void Register() {
  LateBound::RegisterModule("modShort", [] { return std::make_shared<Module>(); });
}

}  // namespace modShort
