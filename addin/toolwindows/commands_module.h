#pragma once
// basCommands, which sits above the tool windows, reached by name: the form opener that the menu uses,
// import and export.
#include <memory>
#include <string_view>

#include "platform/ui/dispatch.h"
#include "platform/vb/variant.h"

namespace ui {
class Form;
}

namespace basCommandsByName {

vb::Variant Call(std::string_view member, ui::Args args = {});

// basCommands.FormOpen; a showMode of -1 is the builders' default modality.
void FormOpen(const std::shared_ptr<ui::Form>& form, bool codeWindowRequired, bool callInit,
              const vb::Variant& initArg1, bool sync, const vb::Variant& initArg2, int16_t showMode = -1);

}  // namespace basCommandsByName
