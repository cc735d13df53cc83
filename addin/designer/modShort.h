#pragma once
// The accelerator-key check: controls of one form-like designer whose captions mark the same access
// key with "&" are shown to the developer, who may type a new caption for each of them. Connect
// reaches the module by name.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ide/fwd.h"

namespace modShort {

// The component selected in the IDE when it is a designer component; Nothing otherwise or on an error.
std::shared_ptr<ide::VBComponent> ActiveFormComponent(const std::shared_ptr<ide::VBE>& vbe);
// The whole check of a designer component, with its questions and its closing message.
void VerifyShortcuts(const std::shared_ptr<ide::VBComponent>& component);
// Offers new captions for controls that share a letter; False when the developer chose Cancel.
bool ProcessNext(const std::vector<std::shared_ptr<ide::VBControl>>& group);
// Whether the property can be read; "Font.Name" reads a member of a property block.
bool PropertyExists(const std::shared_ptr<ide::VBControl>& ctl, std::string_view name);
// The control's name, with "(" index ")" for an element of a control array.
std::string ControlDisplayName(const std::shared_ptr<ide::VBControl>& ctl);
// Forms, MDI forms, property pages, user controls and user documents.
bool IsFormDesignerType(int32_t type);

// The module under its name, for Connect's late-bound calls.
void Register();

}  // namespace modShort
