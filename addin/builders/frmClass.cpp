// The Class Builder's loading, its class data, the two lists with their buttons, OK and closing.
#include "addin/builders/frmClass.h"

#include "addin/codegen/name_checks.h"
#include "addin/model/model_lookups.h"
#include "addin/services/dialog_buttons.h"
#include "addin/services/globals.h"
#include "addin/services/late_bound.h"
#include "addin/services/object_ref.h"
#include "platform/ide/component.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ui/user.h"
#include "platform/vb/text.h"

frmClass::frmClass() : ui::Form("frmClass") {
  Load.Connect([this] { Form_Load(); });
  QueryUnload.Connect([this](int16_t& cancel, int16_t) { Form_QueryUnload(cancel); });
  TabMain->Click.Connect([this] { TabMain_Click(); });
  // The Change handlers write straight into Class, so the model follows the boxes as they are
  // typed in and OK has nothing to collect. Class has to exist by then; Form_Load creates it.
  txtClassName->Change.Connect([this] {
    Class->Name = vb::Trim(txtClassName->Text());
    // While the collection name is open it follows the class name: typing Order gives Orders.
    // Setting the text runs txtColClassName's own Change handler, which stores the name in the
    // model.
    if (txtColClassName->Enabled()) txtColClassName->SetText(Class->Name + "s");
    changed_ = true;
  });
  txtColClassName->Change.Connect([this] {
    Class->CollectionClassName = vb::Trim(txtColClassName->Text());
    changed_ = true;
  });
  txtDescription->Change.Connect([this] {
    Class->Description = txtDescription->Text();
    changed_ = true;
  });
  // Enter in the description starts a new line instead of pressing OK.
  txtDescription->GotFocus.Connect([this] { cmdCreate->SetDefault(false); });
  txtDescription->LostFocus.Connect([this] { cmdCreate->SetDefault(true); });
  chkMakeColClass->Click.Connect([this] { chkMakeColClass_Click(); });
  for (Items items : {Items::Properties, Items::Methods}) {
    ui::ListView& list = ListOf(items);
    // The three list events work as a chain. ItemClick, raised only for a click on a row, sets
    // item_clicked_; the Click after it moves that into dbl_click_ and clears it; DblClick then
    // reads dbl_click_ to tell a row from the empty area. The order matters: Click has to consume
    // the flag, or a later click beside the rows would still count as one on a row.
    list.ItemClick.Connect([this](const std::shared_ptr<ui::ListItem>&) { item_clicked_ = true; });
    list.Click.Connect([this] {
      dbl_click_ = item_clicked_;
      item_clicked_ = false;
    });
    list.DblClick.Connect([this, items] { List_DblClick(items); });
  }
  cmdNewProp->Click.Connect([this] { cmdNew_Click(Items::Properties); });
  cmdEditProp->Click.Connect([this] { cmdEdit_Click(Items::Properties); });
  cmdDelProp->Click.Connect([this] { cmdDel_Click(Items::Properties); });
  cmdFromTable->Click.Connect([this] { cmdFromTable_Click(); });
  cmdNewMethod->Click.Connect([this] { cmdNew_Click(Items::Methods); });
  cmdEditMethod->Click.Connect([this] { cmdEdit_Click(Items::Methods); });
  cmdDelMethod->Click.Connect([this] { cmdDel_Click(Items::Methods); });
  cmdCreate->Click.Connect([this] { cmdCreate_Click(); });
  cmdCancel->Click.Connect([this] { ui::Unload(*this); });
}

// Makes the form reachable by its name through LateBound, the way BuilderShow reaches the property
// and procedure builders.
void frmClass::Register() {
  LateBound::RegisterForm("frmClass", [] { return ui::Default<frmClass>(); });
}

void frmClass::Design() {
  SetCaption("Class Builder");
  SetBorderStyle(ui::vbFixedDialog);
  TabMain->Tabs().Clear();
  TabMain->Tabs().Add(0, {}, "Class &Info");
  TabMain->Tabs().Add(0, {}, "&Properties");
  TabMain->Tabs().Add(0, {}, "&Methods");
  // The pages and the collection-class group show no caption of their own.
  for (int16_t page = 0; page < 3; ++page) fraMain(page).SetCaption("");
  fraColClass->SetCaption("");
  lblClassName->SetCaption("Class &Name");
  lblDescription->SetCaption("Class &Description");
  txtDescription->SetMultiLine(true);
  chkMakeColClass->SetCaption("&Also make Collection Class");
  lblColClassName->SetCaption("Collection Cla&ss Name");
  // Closed to match the unticked check box. The enabled state of the text box also decides whether
  // the collection name follows the class name.
  lblColClassName->SetEnabled(false);
  txtColClassName->SetEnabled(false);
  cmdNewProp->SetCaption("&New");
  cmdEditProp->SetCaption("Chan&ge");
  cmdDelProp->SetCaption("&Delete");
  cmdFromTable->SetCaption("Copy from &table");
  cmdNewMethod->SetCaption("&New");
  cmdEditMethod->SetCaption("Chan&ge");
  cmdDelMethod->SetCaption("&Delete");
  basGlobal::DialogButtonsDesign(*cmdCreate, *cmdCancel, *cmdHelp);
  lvProperties->SetView(ui::lvwReport);
  lvMethods->SetView(ui::lvwReport);
}

void frmClass::Form_Load() {
  // The registered form is a default instance that can be loaded again, so whatever the previous
  // class left behind is cleared before the controls are set up.
  changed_ = false;
  created_ = false;
  item_clicked_ = false;
  dbl_click_ = false;
  import_fields_.clear();
  import_properties_.clear();
  import_table_.clear();
  import_methods_made_ = false;
  SelectedProperty.reset();
  SelectedMethod.reset();
  vb::Handler h("Form_Load");
  h.Trap([&] {
    // Copying from a table is offered only when there is a host application object.
    cmdFromTable->SetVisible(HostApplication != nullptr);
    help_ = std::make_unique<clsHtmlHelpForForm>();
    help_->init(*this, *cmdHelp);
    // Each loading starts with an empty model, and lvSetUp below empties both lists to match it.
    Class = std::make_shared<clsClass>();
    TabMain_Click();
    lvSetUp();
  });
}

// Asks only when something changed and no class was made. Answering No cancels the unload and
// leaves the form and its model as they are.
void frmClass::Form_QueryUnload(int16_t& cancel) {
  if (!changed_ || created_) return;
  if (ui::MsgBox("Would you like to close the form without saving changes?", ui::vbYesNo + ui::vbQuestion) ==
      ui::vbNo)
    cancel = 1;
}

void frmClass::TabMain_Click() {
  vb::Handler h("TabMain_Click");
  h.Trap([&] {
    const auto selected = TabMain->SelectedItem();
    // Tabs count from 1 and pages from 0, so tab 2, Properties, shows fraMain(1). With no tab
    // selected, each page is hidden.
    for (int32_t i = 1; i <= TabMain->Tabs().Count(); ++i)
      fraMain(static_cast<int16_t>(i - 1)).SetVisible(selected && selected->Index() == i);
  });
}

void frmClass::lvSetUp() {
  vb::Handler h("lvSetUp");
  h.Trap([&] {
    struct Column {
      const char* text;
      float width;
    };
    auto setUp = [](ui::ListView& list, std::initializer_list<Column> columns) {
      // The headers stay hidden while they are rebuilt. Rows and columns are cleared first, so
      // loading the form again does not add the columns a second time.
      list.SetHideColumnHeaders(true);
      list.ListItems().Clear();
      list.ColumnHeaders().Clear();
      for (const Column& column : columns) list.ColumnHeaders().Add(0, {}, column.text, column.width);
      list.SetHideColumnHeaders(false);
    };
    // The order of the columns is tied to the refills below: the row's text fills the first column
    // and SetSubItems(1) the second, so a column moved here has to move in PropertiesList or
    // MethodsList too.
    setUp(*lvProperties, {{"Name", 1600}, {"Data Type", 1600}, {"Accessibility", 1600}});
    setUp(*lvMethods, {{"Name", 1250}, {"ReturnType", 1300}, {"Accessibility", 1200}, {"Arguments", 1200}});
  });
}

void frmClass::chkMakeColClass_Click() {
  const bool ticked = chkMakeColClass->Value() == ui::vbChecked;
  txtColClassName->SetEnabled(ticked);
  lblColClassName->SetEnabled(ticked);
  // Unticking empties the box, and its Change handler clears the model's collection name with it.
  // Ticking proposes a name from the class name, Order giving Orders.
  txtColClassName->SetText(ticked ? vb::Trim(txtClassName->Text()) + "s" : std::string());
  Class->MakeCollectionClass = ticked;
  changed_ = true;
}

ui::ListView& frmClass::ListOf(Items items) const {
  return items == Items::Properties ? *lvProperties : *lvMethods;
}

namespace {

// Rows in collection order, each finding its item by its Tag; the current row is kept by position.
template <class Collection, class Fill>
void ListRefill(ui::ListView& list, const Collection& items, Fill fill) {
  int32_t remembered = 0;
  if (list.ListItems().Count() > 0 && list.SelectedItem()) remembered = list.SelectedItem()->Index();
  list.ListItems().Clear();
  for (const auto& item : items) {
    auto row = list.ListItems().Add(0, {}, item->Name);
    fill(*row, *item);
    // The ID in the Tag is the key that cmdEdit_Click and cmdDel_Click use to find the item, so
    // neither depends on the row's position or text.
    row->SetTag(item->ID);
  }
  // The position may be gone after a deletion. With row 2 of 3 deleted, the former third row is
  // now at 2 and becomes current; with row 3 deleted, 3 exceeds the count of 2 and nothing is
  // selected here.
  if (remembered >= 1 && remembered <= list.ListItems().Count())
    list.SetSelectedItem(list.ListItems().Item(remembered));
}

}  // namespace

// Rebuilds the rows from the model instead of patching them, so it can be called after any change.
// CallByName offers it too, which lets a child builder refresh the list while it is open.
void frmClass::PropertiesList() {
  vb::Handler h("PropertiesList");
  h.Trap([&] {
    ListRefill(*lvProperties, *ObjRef(Class)->Properties(),
               [](ui::ListItem& row, const clsProperty& property) {
                 row.SetSubItems(1, property.datatype);
                 row.SetSubItems(2, property.AccessibleType);
               });
  });
}

void frmClass::MethodsList() {
  vb::Handler h("MethodsList");
  h.Trap([&] {
    ListRefill(*lvMethods, *ObjRef(Class)->Methods(), [](ui::ListItem& row, clsProcedure& method) {
      int32_t start = 0;
      row.SetSubItems(1, method.ReturnValueType);
      row.SetSubItems(2, method.AccessibleType);
      row.SetSubItems(3, method.GetArgString(start));
    });
  });
}

void frmClass::List_DblClick(Items items) {
  vb::Handler h(items == Items::Properties ? "lvProperties_DblClick" : "lvMethods_DblClick");
  h.Trap([&] {
    // A double click on a row changes that item; one on the empty area starts a new one.
    if (dbl_click_)
      cmdEdit_Click(items);
    else
      cmdNew_Click(items);
    ui::ListView& list = ListOf(items);
    // The highlight is taken away afterwards, so that the Change and Delete buttons do not act on
    // this row until it is picked again.
    if (list.ListItems().Count() > 0 && list.SelectedItem()) list.SelectedItem()->SetSelected(false);
    dbl_click_ = false;
  });
}

// The caller sets or empties SelectedProperty or SelectedMethod beforehand, since both are offered
// to the builder through CallByName. init has to precede Show, because a modal Show returns only
// when the dialog closes. withOwner matters for the property builder alone; the procedure builder
// is shown with this form as owner either way.
void frmClass::BuilderShow(Items items, bool withOwner) {
  if (items == Items::Properties) {
    auto builder = LateBound::FormNamed("frmProperty");
    ui::CallByName(builder, "init", {shared_from_this(), vb::Trim(txtClassName->Text())});
    builder->Show(ModalFlag, withOwner ? this : nullptr);
  } else {
    auto builder = LateBound::FormNamed("frmProcedure");
    ui::CallByName(builder, "init", {true});
    builder->Show(ModalFlag, this);
  }
}

void frmClass::cmdNew_Click(Items items) {
  vb::Handler h(items == Items::Properties ? "cmdNewProp_Click" : "cmdNewMethod_Click");
  h.Trap([&] {
    // Emptied first, so that an item from an earlier change is not still on offer when the builder
    // opens for a new one.
    if (items == Items::Properties)
      SelectedProperty.reset();
    else
      SelectedMethod.reset();
    BuilderShow(items, true);
    changed_ = true;
  });
}

void frmClass::cmdEdit_Click(Items items) {
  vb::Handler h(items == Items::Properties ? "cmdEditProp_Click" : "cmdEditMethod_Click");
  h.Trap([&] {
    ui::ListView& list = ListOf(items);
    if (list.ListItems().Count() == 0) return;
    auto row = list.SelectedItem();
    // A list can have a current row that is not highlighted, which is how List_DblClick leaves it;
    // such a row is not opened.
    if (!row || !row->Selected()) return;
    if (items == Items::Properties)
      SelectedProperty = Class->Properties()->Item(row->Tag());
    else
      SelectedMethod = Class->Methods()->Item(row->Tag());
    BuilderShow(items, false);
    if (list.ListItems().Count() > 0) changed_ = true;
  });
}

void frmClass::cmdDel_Click(Items items) {
  vb::Handler h(items == Items::Properties ? "cmdDelProp_Click" : "cmdDelMethod_Click");
  h.Trap([&] {
    ui::ListView& list = ListOf(items);
    if (list.ListItems().Count() == 0) return;
    auto row = list.SelectedItem();
    if (row && row->Selected()) {
      // Answering No leaves before the refill and before changed_ is set.
      if (ui::MsgBox("Delete '" + row->Text() + "'?", ui::vbYesNo + ui::vbQuestion) == ui::vbNo) return;
      if (items == Items::Properties)
        Class->Properties()->Remove(row->Tag());
      else
        Class->Methods()->Remove(row->Tag());
    }
    // The list is refilled from the collection, not shortened by one row, so it shows what the
    // model now holds.
    if (items == Items::Properties)
      PropertiesList();
    else
      MethodsList();
    changed_ = true;
  });
}

void frmClass::cmdCreate_Click() {
  vb::Handler h("cmdCreate_Click");
  h.Trap([&] {
    if (!import_fields_.empty() && !import_methods_made_) {
      // Set before the methods are made: a refused name below keeps the dialog open, and the next
      // press of OK must not add the same methods again.
      import_methods_made_ = true;
      MethodsFromTable(import_fields_, import_properties_);
    }
    // No two components share a name in any case, so the project's components are asked without it.
    const std::vector<basGlobal::NameSource> components = {
        [](std::string_view name) { return basGlobal::ComponentExists(std::string(name)); }};
    // Returns false when OK has to stop. The callers return at once in that case, because a Cancel
    // answer has already started unloading the form; the other refusals put the focus back on the
    // box that needs another name.
    auto accepted = [&](ui::TextBox& box) {
      const int32_t answer = basGlobal::CheckNewNameIsOK(vb::Trim(box.Text()), false, false, components);
      if (answer == ui::vbCancel) {
        ui::Unload(*this);
        return false;
      }
      if (answer == ui::vbNo || answer == basGlobal::errNameMissing) {
        vb::TryCall([&] { box.SetFocus(); });
        return false;
      }
      // The IDE names a module as a person types it, 40 characters long at most; VB would take more.
      const std::string name = vb::Trim(box.Text());
      if (const std::string why = ide::WhyNotALegalName(name, ide::kMaxTypedNameLength); !why.empty()) {
        ui::MsgBox(name + " is no name the IDE gives a class module (" + why + "): give it another name.",
                   ui::vbOKOnly | ui::vbExclamation);
        vb::TryCall([&] { box.SetFocus(); });
        return false;
      }
      return true;
    };
    if (!accepted(*txtClassName)) return;
    // The collection's name is checked only when a collection class is wanted, and after the class
    // name, so the developer settles one box at a time.
    if (chkMakeColClass->Value() == ui::vbChecked) {
      if (!accepted(*txtColClassName)) return;
      // The class is not made yet, so no check above sees the two names clash.
      if (vb::TextEquals(vb::Trim(txtColClassName->Text()), vb::Trim(txtClassName->Text()))) {
        ui::MsgBox("The collection class cannot have the name of its class, " +
                       vb::Trim(txtClassName->Text()) + ": give it another name.",
                   ui::vbOKOnly | ui::vbExclamation);
        vb::TryCall([&] { txtColClassName->SetFocus(); });
        return;
      }
    }
    // A class that could not be written keeps the dialog open, its model whole, for another try.
    if (!Class->Create(ObjRef(VBInstance)->ActiveVBProject())) return;
    // Set before Unload, because Form_QueryUnload would otherwise ask about unsaved changes to a
    // class that has just been written.
    created_ = true;
    ui::Unload(*this);
  });
}

vb::Variant frmClass::CallByName(std::string_view member, ui::Args& args) {
  using ui::Arg;
  // Built once for all instances, so each entry is handed the form. The txtClassName and lvMethods
  // entries return the control itself, not its text or rows, and the caller goes on from there.
  static const auto table =
      ui::DispatchTable<frmClass>()
          .Add("Class", 0, [](frmClass& f, ui::Args&) { return vb::Variant(f.Class); })
          .Property("SelectedProperty", &frmClass::SelectedProperty)
          .Property("SelectedMethod", &frmClass::SelectedMethod)
          .Add("init", &frmClass::init)
          .Add("PropertiesList", &frmClass::PropertiesList)
          .Add("MethodsList", &frmClass::MethodsList)
          .Add("txtClassName", 0, [](frmClass& f, ui::Args&) { return vb::Variant(f.txtClassName); })
          .Add("lvMethods", 0, [](frmClass& f, ui::Args&) { return vb::Variant(f.lvMethods); });
  return table.Call(*this, member, args);
}
