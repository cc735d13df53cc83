#pragma once
// The table picker of the Class Builder's "Copy from table": the host database's tables, and the
// fields of the chosen one, each row carrying its field type code (the data type, 10000 more for an
// auto-increment field of a DAO table, 1000 more for a column of an ADO project).
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "addin/services/clsHtmlHelpForForm.h"
#include "platform/ui/button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/listbox.h"

namespace com {
class Catalog;
class Database;
}  // namespace com

class frmSelectTableAndFields : public ui::Form {
 public:
  // Codes above these mark an auto-increment DAO field, an ADO column.
  static constexpr int32_t kAutoIncrement = 10000;
  static constexpr int32_t kAdoColumn = 1000;

  frmSelectTableAndFields();

  // The dialog was left with OK.
  bool OK() const noexcept { return ok_; }
  // Whether the code can reach the listed field by its name: not when the project's code page cannot
  // spell it (its name shows "?" for the characters it lacks).
  bool FieldReachable(const std::string& name) const;

  std::shared_ptr<ui::Label> lblTables = Add<ui::Label>("lblTables");
  std::shared_ptr<ui::ComboBox> cboTables = Add<ui::ComboBox>("cboTables");
  std::shared_ptr<ui::Label> lblFields = Add<ui::Label>("lblFields");
  std::shared_ptr<ui::ListBox> lstFields = Add<ui::ListBox>("lstFields");
  std::shared_ptr<ui::CommandButton> cmdSelectAll = Add<ui::CommandButton>("cmdSelectAll");
  std::shared_ptr<ui::CommandButton> cmdUnSelectAll = Add<ui::CommandButton>("cmdUnSelectAll");
  std::shared_ptr<ui::CommandButton> cmdOK = Add<ui::CommandButton>("cmdOK");
  std::shared_ptr<ui::CommandButton> cmdCancel = Add<ui::CommandButton>("cmdCancel");
  std::shared_ptr<ui::CommandButton> cmdHelp = Add<ui::CommandButton>("cmdHelp");

 protected:
  void Design() override;

 private:
  void Form_Load();
  void GetMdbTables();
  void GetAdpTables();
  // Lists the table, or leaves it out when its name cannot be quoted in code.
  void TableAdd(const std::string& name, std::vector<std::string>& leftOut);
  void FieldsShow(const std::string& tableName);
  void SelectAll(bool selected);
  void cmdOK_Click();

  bool ole_db_ = false;
  bool ok_ = false;
  bool table_found_ = false;                     // the table named last has fields to show
  std::string told_fields_of_;                   // the table whose fields left out were told last
  std::unordered_set<std::string> unreachable_;  // the listed fields the code cannot name
  std::unique_ptr<clsHtmlHelpForForm> help_;
  std::shared_ptr<com::Database> database_;
  std::shared_ptr<com::Catalog> catalog_;
};
