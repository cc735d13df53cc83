#include "addin/builders/frmSelectTableAndFields.h"

#include <algorithm>
#include <vector>

#include "addin/services/dialog_buttons.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/com/database_host.h"
#include "platform/ui/user.h"
#include "platform/vb/error.h"
#include "platform/vb/like.h"
#include "platform/vb/text.h"

namespace {

// A line of code cannot quote a name holding a control character: a line break would end the string
// literal and start a statement of its own.
bool Quotable(const std::string& name) {
  return std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// A name left out, shown on one line: its control characters by name.
std::string OneLine(const std::string& name) {
  std::string shown;
  for (char c : name) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x20)
      shown += c;
    else if (c == '\r')
      shown += "<CR>";
    else if (c == '\n')
      shown += "<LF>";
    else if (c == '\t')
      shown += "<TAB>";
    else
      shown += "<Chr(" + std::to_string(code) + ")>";
  }
  return shown;
}

// Says which names the lists leave out, one a line.
void TellLeftOut(const std::string& what, const std::vector<std::string>& names) {
  if (names.empty()) return;
  std::string shown;
  for (const auto& name : names) shown += vb::vbCrLf + OneLine(name);
  ui::MsgBox("These " + what +
                 " are not offered: their names hold a control character, which a line of "
                 "code cannot quote:" +
                 shown,
             ui::vbInformation);
}

// Whether the code reaches the item by the name it has here: not when the code page cannot spell it.
template <class Items, class Item>
bool Reachable(const Items& items, const Item& item) {
  bool same = false;
  vb::TryCall([&] { same = items(item->Name()) == item; });
  return same;
}

}  // namespace

bool frmSelectTableAndFields::FieldReachable(const std::string& name) const {
  return !unreachable_.contains(name);
}

frmSelectTableAndFields::frmSelectTableAndFields() : ui::Form("frmSelectTableAndFields") {
  Load.Connect([this] { Form_Load(); });
  Unload.Connect([this](int16_t& cancel) {
    if (cancel != 0) return;
    database_.reset();
    catalog_.reset();
    help_.reset();
  });
  cboTables->Click.Connect([this] { FieldsShow(cboTables->Text()); });
  cboTables->Change.Connect([this] { FieldsShow(cboTables->Text()); });
  cmdSelectAll->Click.Connect([this] { SelectAll(true); });
  cmdUnSelectAll->Click.Connect([this] { SelectAll(false); });
  cmdOK->Click.Connect([this] { cmdOK_Click(); });
  cmdCancel->Click.Connect([this] { ui::Unload(*this); });
}

void frmSelectTableAndFields::Design() {
  SetCaption("Select Table and Fields");
  SetBorderStyle(ui::vbFixedDialog);
  lblTables->SetCaption("&Tables");
  lblFields->SetCaption("&Fields");
  lstFields->SetMultiSelect(2);
  cmdSelectAll->SetCaption("Select All");
  cmdUnSelectAll->SetCaption("Unselect All");
  basGlobal::DialogButtonsDesign(*cmdOK, *cmdCancel, *cmdHelp);
}

// Errors here are not trapped: they reach the Class Builder, which opened the picker.
void frmSelectTableAndFields::Form_Load() {
  if (!HostApplication) {
    ui::Unload(*this);
    return;
  }
  ok_ = false;
  table_found_ = false;
  told_fields_of_.clear();
  help_ = std::make_unique<clsHtmlHelpForForm>();
  help_->init(*this, *cmdHelp);
  cboTables->Clear();
  ole_db_ = ObjRef(HostApplication->CurrentProject())->ProjectType() == com::acADP;
  if (ole_db_) {
    catalog_ = com::CreateObject<com::Catalog>("ADOX.Catalog");
    catalog_->SetActiveConnection(HostApplication->CurrentProject()->Connection());
    GetAdpTables();
  } else {
    database_ = HostApplication->CurrentDb();
    GetMdbTables();
  }
  if (cboTables->ListCount() > 0) cboTables->SetListIndex(0);
}

void frmSelectTableAndFields::GetMdbTables() {
  vb::Handler h("frmSelectTableAndFields.GetMdbTables");
  std::vector<std::string> leftOut;
  h.Trap([&] {
    for (const auto& table : ObjRef(database_)->TableDefs())
      if (!vb::Like(table->Name(), "MSys*") && !vb::Like(table->Name(), "~TMPCLP*"))
        TableAdd(table->Name(), leftOut);
  });
  TellLeftOut("tables", leftOut);
}

void frmSelectTableAndFields::GetAdpTables() {
  vb::Handler h("frmSelectTableAndFields.GetAdpTables");
  std::vector<std::string> leftOut;
  h.Trap([&] {
    for (const auto& table : ObjRef(catalog_)->Tables())
      if (vb::TextEquals(table->Type(), "TABLE")) TableAdd(table->Name(), leftOut);
  });
  TellLeftOut("tables", leftOut);
}

void frmSelectTableAndFields::TableAdd(const std::string& name, std::vector<std::string>& leftOut) {
  if (Quotable(name))
    cboTables->AddItem(name);
  else
    leftOut.push_back(name);
}

// Each step that fails is passed over: a name that is no table shows no fields.
void frmSelectTableAndFields::FieldsShow(const std::string& tableName) {
  lstFields->Clear();
  table_found_ = false;
  if (tableName.empty() || (!database_ && !catalog_) || !Quotable(tableName)) return;
  std::vector<std::string> leftOut;
  unreachable_.clear();
  auto addRow = [&](const std::string& name, int32_t code, bool reachable) {
    if (!Quotable(name)) {
      leftOut.push_back(name);
      return;
    }
    if (!reachable) unreachable_.insert(name);
    vb::TryCall([&] {
      lstFields->AddItem(name);
      lstFields->SetItemData(lstFields->NewIndex(), code);
      lstFields->SetSelected(lstFields->NewIndex(), true);
    });
  };
  if (ole_db_) {
    vb::TryCall([&] {
      const auto columns = catalog_->Tables()(tableName)->Columns();
      for (const auto& column : columns)
        addRow(column->Name(), column->Type() + kAdoColumn, Reachable(columns, column));
      table_found_ = true;
    });
  } else {
    vb::TryCall([&] {
      const auto fields = database_->TableDefs()(tableName)->Fields();
      for (const auto& field : fields)
        addRow(field->Name(),
               field->Type() + ((field->Attributes() & com::dbAutoIncrField) ? kAutoIncrement : 0),
               Reachable(fields, field));
      table_found_ = true;
    });
  }
  // Choosing a table fires both Click and Change: the word is said once a table.
  if (!leftOut.empty() && !vb::TextEquals(told_fields_of_, tableName)) {
    told_fields_of_ = tableName;
    TellLeftOut("fields", leftOut);
  }
}

void frmSelectTableAndFields::SelectAll(bool selected) {
  for (int32_t i = 0; i < lstFields->ListCount(); ++i) lstFields->SetSelected(i, selected);
  vb::TryCall([&] { lstFields->SetFocus(); });
}

// Nothing to copy is said at once, and the picker stays open for another choice.
void frmSelectTableAndFields::cmdOK_Click() {
  if (!table_found_) {
    ui::MsgBox("There is no table '" + cboTables->Text() + "' in the database.", ui::vbExclamation);
    return;
  }
  if (lstFields->SelCount() == 0) {
    ui::MsgBox("No field is selected: choose the fields to copy.", ui::vbExclamation);
    return;
  }
  ok_ = true;
  Hide();
}
