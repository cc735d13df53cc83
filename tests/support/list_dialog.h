#pragma once
// A dialog with the list and combo boxes that the list helpers, type lists and type-ahead work on,
// which records the late-bound calls it receives; the entries of a list as "text:itemdata"; and the
// fixture of a test on such a dialog, with the IDE and the model collections it sets let go after.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "addin/codegen/globals.h"
#include "addin/model/project_model.h"
#include "addin/services/globals.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/form.h"
#include "platform/ui/listbox.h"
#include "platform/ui/textbox.h"
#include "platform/vb/faults.h"

namespace tests {

class ListDialog : public ui::Form {
 public:
  ListDialog() : Form("frmLists") {}

  std::shared_ptr<ui::ListBox> lstItems = Add<ui::ListBox>("lstItems");
  std::shared_ptr<ui::ComboBox> cboDataType = Add<ui::ComboBox>("cboDataType");
  std::shared_ptr<ui::ComboBox> cboOther = Add<ui::ComboBox>("cboOther");
  std::shared_ptr<ui::TextBox> txtCode = Add<ui::TextBox>("txtCode");
  // The public handlers called late-bound, in order.
  std::vector<std::string> calls;

  vb::Variant CallByName(std::string_view member, ui::Args& args) override {
    static const auto table = ui::DispatchTable<ListDialog>().Add(
        "cboDataType_Click", 0, [](ListDialog& d, ui::Args&) { d.calls.push_back("cboDataType_Click"); });
    return table.Call(*this, member, args);
  }
};

// Every entry as "text:itemdata", in list order.
inline std::vector<std::string> Entries(const ui::ListControl& list) {
  std::vector<std::string> entries;
  for (int32_t i = 0; i < list.ListCount(); ++i)
    entries.push_back(list.List(i) + ":" + std::to_string(list.ItemData(i)));
  return entries;
}

class ListDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::ResetUi();
    dialog = std::make_shared<ListDialog>();
    dialog->LoadForm();
  }
  void TearDown() override {
    ui::ResetUi();
    vb::ClearFaults();
    basGlobal::CodegenStateReset();
  }

  std::shared_ptr<ListDialog> dialog;
};

}  // namespace tests
