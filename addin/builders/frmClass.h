#pragma once
// The Class Builder: names a new class, describes it, optionally makes its collection class, and
// gathers its properties (edited in the Property Builder) and methods (in the Procedure Builder's
// Method mode); OK writes the class module. Inside a host database application it can also copy a
// table's fields into properties and add the methods that read and write the table.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "addin/codegen/clsClass.h"
#include "addin/services/clsHtmlHelpForForm.h"
#include "platform/ui/button.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/controlarray.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/label.h"
#include "platform/ui/listview.h"
#include "platform/ui/tabstrip.h"
#include "platform/ui/textbox.h"

class frmClass : public ui::Form {
 public:
  frmClass();

  // The shared dialog, reached by name.
  static void Register();

  // The model of the class being built; new at each loading.
  std::shared_ptr<clsClass> Class;
  // Handed to the Property Builder and the Method Builder: Nothing for a new item, else the one to edit.
  std::shared_ptr<clsProperty> SelectedProperty;
  std::shared_ptr<clsProcedure> SelectedMethod;

  void init() {}
  // Refill a list from its collection, the current row kept by position.
  void PropertiesList();
  void MethodsList();

  // The type name of a field type code of the table picker; "Variant" for a code it does not know.
  static std::string FieldTypeToVBType(int32_t code);

  vb::Variant CallByName(std::string_view member, ui::Args& args) override;

  std::shared_ptr<ui::TabStrip> TabMain = Add<ui::TabStrip>("TabMain");
  ui::ControlArray<ui::Frame> fraMain{*this, "fraMain"};
  ui::Frame& page0_ = *fraMain.Add(0);
  ui::Frame& page1_ = *fraMain.Add(1);
  ui::Frame& page2_ = *fraMain.Add(2);
  std::shared_ptr<ui::Label> lblClassName = Add<ui::Label>("lblClassName", &page0_);
  std::shared_ptr<ui::TextBox> txtClassName = Add<ui::TextBox>("txtClassName", &page0_);
  std::shared_ptr<ui::Label> lblDescription = Add<ui::Label>("lblDescription", &page0_);
  std::shared_ptr<ui::TextBox> txtDescription = Add<ui::TextBox>("txtDescription", &page0_);
  std::shared_ptr<ui::Frame> fraColClass = Add<ui::Frame>("fraColClass", &page0_);
  std::shared_ptr<ui::CheckBox> chkMakeColClass = Add<ui::CheckBox>("chkMakeColClass", fraColClass.get());
  std::shared_ptr<ui::Label> lblColClassName = Add<ui::Label>("lblColClassName", fraColClass.get());
  std::shared_ptr<ui::TextBox> txtColClassName = Add<ui::TextBox>("txtColClassName", fraColClass.get());
  std::shared_ptr<ui::ListView> lvProperties = Add<ui::ListView>("lvProperties", &page1_);
  std::shared_ptr<ui::PictureBox> picPropBtns = Add<ui::PictureBox>("picPropBtns", &page1_);
  std::shared_ptr<ui::CommandButton> cmdNewProp = Add<ui::CommandButton>("cmdNewProp", picPropBtns.get());
  std::shared_ptr<ui::CommandButton> cmdEditProp = Add<ui::CommandButton>("cmdEditProp", picPropBtns.get());
  std::shared_ptr<ui::CommandButton> cmdDelProp = Add<ui::CommandButton>("cmdDelProp", picPropBtns.get());
  std::shared_ptr<ui::CommandButton> cmdFromTable = Add<ui::CommandButton>("cmdFromTable", picPropBtns.get());
  std::shared_ptr<ui::ListView> lvMethods = Add<ui::ListView>("lvMethods", &page2_);
  std::shared_ptr<ui::PictureBox> picMethodBtns = Add<ui::PictureBox>("picMethodBtns", &page2_);
  std::shared_ptr<ui::CommandButton> cmdNewMethod =
      Add<ui::CommandButton>("cmdNewMethod", picMethodBtns.get());
  std::shared_ptr<ui::CommandButton> cmdEditMethod =
      Add<ui::CommandButton>("cmdEditMethod", picMethodBtns.get());
  std::shared_ptr<ui::CommandButton> cmdDelMethod =
      Add<ui::CommandButton>("cmdDelMethod", picMethodBtns.get());
  std::shared_ptr<ui::CommandButton> cmdCreate = Add<ui::CommandButton>("cmdCreate");
  std::shared_ptr<ui::CommandButton> cmdCancel = Add<ui::CommandButton>("cmdCancel");
  std::shared_ptr<ui::CommandButton> cmdHelp = Add<ui::CommandButton>("cmdHelp");

 protected:
  void Design() override;

 private:
  // One list with its collection and the builder that edits its items.
  enum class Items { Properties, Methods };

  // frmClass.cpp: loading, the class data, the lists and their buttons, OK and closing.
  void Form_Load();
  void Form_QueryUnload(int16_t& cancel);
  void TabMain_Click();
  void lvSetUp();
  void chkMakeColClass_Click();
  void List_DblClick(Items items);
  void cmdNew_Click(Items items);
  void cmdEdit_Click(Items items);
  void cmdDel_Click(Items items);
  // Opens the Property Builder or the Method Builder on the selection, modal as the builders are.
  void BuilderShow(Items items, bool withOwner);
  ui::ListView& ListOf(Items items) const;
  void cmdCreate_Click();

  // frmClass_table.cpp: the table import and the data-access methods.
  void cmdFromTable_Click();
  void MethodsFromTable(const std::vector<std::string>& fieldNames,
                        const std::vector<std::string>& propertyNames);
  void AddNewAdd();
  void FindFirstAdd(bool ado);
  void ClassInitTerminateAdd();
  // A ready-made method added to the class.
  void MethodAdd(const std::string& name, const std::string& accessibility, const std::string& text);
  // The Loaded member's name, as the class declares it.
  std::string LoadedMember();

  bool changed_ = false;
  bool created_ = false;
  bool item_clicked_ = false;
  bool dbl_click_ = false;
  // The pending table import: the chosen fields, their properties in the same order, and the table.
  // Kept as lists, not joined texts, so that a field name holding ";" stays whole.
  std::vector<std::string> import_fields_, import_properties_;
  std::string import_table_;
  bool import_methods_made_ = false;
  std::unique_ptr<clsHtmlHelpForForm> help_;
};
