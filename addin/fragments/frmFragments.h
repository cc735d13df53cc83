#pragma once
// The Fragment Builder: the library's folders in a tree, the current folder's fragments in a list, the
// chosen fragment in a coloured preview with its fixed placeholders expanded. Tab walks the preview's
// {fields}, each filled from a pick list, a typed text or a new variable or constant; Insert puts the
// text at the caret of the active code pane, or spreads it over the procedure there at its markers.
// New and Edit open the fragment editor; Delete, an in-place rename and two pop-up menus (a fragment
// copied, a shortcut to it pasted into a folder) keep the library.
#include <cstdint>
#include <memory>
#include <string>

#include "addin/fragments/clsSplitter.h"
#include "addin/fragments/fragment_store.h"
#include "addin/model/clsScanProc.h"
#include "addin/model/project_model.h"
#include "addin/services/clsFile.h"
#include "addin/services/clsHtmlHelpForForm.h"
#include "platform/ui/button.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/label.h"
#include "platform/ui/listview.h"
#include "platform/ui/menu.h"
#include "platform/ui/richtextbox.h"
#include "platform/ui/treeview.h"

class frmFragments : public ui::Form {
 public:
  frmFragments();
  // The shared dialog, reached by name.
  static void Register();

  std::shared_ptr<ui::ImageList> ilIcons = Add<ui::ImageList>("ilIcons");
  std::shared_ptr<ui::TreeView> tvFiles = Add<ui::TreeView>("tvFiles");
  std::shared_ptr<ui::Image> imgSplitter = Add<ui::Image>("imgSplitter");
  std::shared_ptr<ui::ListView> lvList = Add<ui::ListView>("lvList");
  std::shared_ptr<ui::Image> imgSplitter2 = Add<ui::Image>("imgSplitter2");
  std::shared_ptr<ui::RichTextBox> rtxtContent = Add<ui::RichTextBox>("rtxtContent");
  std::shared_ptr<ui::PictureBox> picSplitter = Add<ui::PictureBox>("picSplitter");
  std::shared_ptr<ui::PictureBox> picSplitter2 = Add<ui::PictureBox>("picSplitter2");
  std::shared_ptr<ui::Frame> fraButtons2 = Add<ui::Frame>("fraButtons2");
  std::shared_ptr<ui::CommandButton> cmdNew = Add<ui::CommandButton>("cmdNew", fraButtons2.get());
  std::shared_ptr<ui::CommandButton> cmdEdit = Add<ui::CommandButton>("cmdEdit", fraButtons2.get());
  std::shared_ptr<ui::CommandButton> cmdDel = Add<ui::CommandButton>("cmdDel", fraButtons2.get());
  std::shared_ptr<ui::Frame> fraButtons = Add<ui::Frame>("fraButtons");
  std::shared_ptr<ui::CommandButton> cmdOK = Add<ui::CommandButton>("cmdOK", fraButtons.get());
  std::shared_ptr<ui::CommandButton> cmdCancel = Add<ui::CommandButton>("cmdCancel", fraButtons.get());
  std::shared_ptr<ui::CommandButton> cmdHelp = Add<ui::CommandButton>("cmdHelp", fraButtons.get());
  std::shared_ptr<ui::Menu> mnuLvPopUp = Add<ui::Menu>("mnuLvPopUp");
  std::shared_ptr<ui::Menu> mnuCopyForShortcut = Add<ui::Menu>("mnuCopyForShortcut", mnuLvPopUp.get());
  std::shared_ptr<ui::Menu> mnuLvSep1 = Add<ui::Menu>("mnuLvSep1", mnuLvPopUp.get());
  std::shared_ptr<ui::Menu> mnuRename = Add<ui::Menu>("mnuRename", mnuLvPopUp.get());
  std::shared_ptr<ui::Menu> mnuLvSep2 = Add<ui::Menu>("mnuLvSep2", mnuLvPopUp.get());
  std::shared_ptr<ui::Menu> mnuDelete = Add<ui::Menu>("mnuDelete", mnuLvPopUp.get());
  std::shared_ptr<ui::Menu> mnuTvPopUp = Add<ui::Menu>("mnuTvPopUp");
  std::shared_ptr<ui::Menu> mnuCreateShortcut = Add<ui::Menu>("mnuCreateShortcut", mnuTvPopUp.get());

  // Public members, in slot order.
  std::string mstrFilePredefined;  // a row to select at the next init, consumed there
  std::string mstrFile;            // the row last previewed since the last init
  std::shared_ptr<VariableCollection> ModuleVars;
  std::shared_ptr<ConstantCollection> ModuleConsts;
  std::shared_ptr<ProcCollection> ModuleProcs;  // stays unset
  std::shared_ptr<EnumCollection> ModuleEnums;
  std::shared_ptr<TypeCollection> ModuleTypes;
  std::shared_ptr<VariableCollection> ProcVars;  // Nothing outside a procedure
  std::shared_ptr<ConstantCollection> ProcConsts;

  // (Re)loads the library and selects a folder (absolute or below the root) and a row; both may be "".
  void init(const std::string& vstrSelectedDir = {}, const std::string& vstrSelectedFragment = {});
  // The list's one column follows the list's width.
  void AfterSplitting();
  // What a variable or constant builder opened from a field reports (errors passed over).
  void AddNewConst(const std::shared_ptr<clsConstant>& robjConst, bool vblnModuleLevel);
  void AddNewVar(const std::shared_ptr<clsVariable>& robjVar, bool vblnModuleLevel);
  // The value in place of the selected placeholder, every occurrence; the caret right after it.
  void ArgInsert(const std::string& vstrVar, const std::string& vType = {}, int32_t vlngArgumentIndent = 0,
                 bool vfUseQuotes = false);

  void tvFiles_NodeClick(const std::shared_ptr<ui::Node>& node);
  void lvList_ItemClick(const std::shared_ptr<ui::ListItem>& row);
  void cmdOK_Click();

  // Library maintenance.
  void cmdNew_Click();
  void cmdEdit_Click();
  void cmdDel_Click();
  void mnuRename_Click();
  void lvList_AfterLabelEdit(int16_t& Cancel, std::string& NewString);
  void lvList_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
  void tvFiles_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
  void mnuCopyForShortcut_Click();
  void mnuCreateShortcut_Click();

  // The placeholder step: selects the field around the caret and opens its pick list.
  void CurrentWord(int16_t keyAscii);
  // The field after (or before) the selection; start is the caret offset inside it.
  void NextWordBounds(int32_t& start, int32_t& end, bool backward, bool& found);

  // The library in memory, which the maintenance handlers and the fragment editor work on too.
  FragmentStore& Store() noexcept { return store_; }

  vb::Variant CallByName(std::string_view member, ui::Args& args) override;

 protected:
  void Design() override;

 private:
  void Form_Load();
  void Form_Resize();
  void Form_Activate();
  void Form_Deactivate();
  void Form_Unload();
  void ButtonsEnable();
  // The editor's shared instance over this form, shown with ModalFlag.
  void EditorShow(const std::string& folder, const std::string& file);
  // The paste item for the tree's selected folder and the copied fragment.
  void TreeMenuPrepare();
  void PreviewClear();

  void rtxtContent_KeyDown(int16_t& keyCode, int16_t shift);
  void rtxtContent_GotFocus();
  void rtxtContent_LostFocus();
  void rtxtContent_MouseUp();
  void ShowList(const std::string& placeholder);
  void ListTabKey(int16_t keyCode, int16_t shift);
  void ListKeyPress(int16_t keyCode, const std::string& chosen);
  // Tab's key-down handling; true when the caret moved into a field.
  bool TabMove(bool backward, bool collapseWhenNone);

  FragmentStore store_;
  std::string mstrFolder;
  std::shared_ptr<clsFile> mobjFile;
  std::shared_ptr<clsScanProc> mobjProcScan;
  std::shared_ptr<ui::ListItem> mobjLastItem;
  std::shared_ptr<clsFile> mobjShortcutSource;  // the fragment copied for a shortcut
  bool mblnForce = false;
  bool mblnRestoreLast = false;
  std::unique_ptr<clsSplitter> splitter_, splitter2_;
  std::unique_ptr<clsHtmlHelpForForm> mobjHelp;
  // From the design: the right group's distances from the right and bottom edges, the height the
  // preview leaves free, the scale mode.
  int32_t right_margin_ = 0, bottom_margin_ = 0, height_free_ = 0;
  int16_t scale_mode_ = ui::vbTwips;

  // Placeholder filling.
  bool mblnSkipStep = false;
  bool mblnListEscaped = false;
  bool mblnListOpen = false;
  bool mblnDialogOpen = false;
  std::string mvarNewVarDefault;
};
