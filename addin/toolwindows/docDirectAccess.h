#pragma once
// The "Shortcuts and Search" window. Its Shortcuts page lists the commands of "DirectAccess.txt" in
// the add-in's folder (builders, fragment folders, the Line of Code Builder, statement commands) as
// far as the IDE's context allows them, and runs one on a double-click or Enter. Its Search page finds
// library members, project procedures and fragments by words. The window watches the IDE with its own
// timer and hides itself while no project is open.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "addin/model/Ky_ProcDef.h"
#include "addin/services/clsFile.h"
#include "addin/toolwindows/clsDirectAccess.h"
#include "platform/ide/windows.h"
#include "platform/ui/button.h"
#include "platform/ui/controlarray.h"
#include "platform/ui/label.h"
#include "platform/ui/listbox.h"
#include "platform/ui/tabstrip.h"
#include "platform/ui/textbox.h"
#include "platform/ui/timer.h"
#include "platform/ui/user_document.h"
#include "platform/vb/collection.h"

class clsFolder;

class docDirectAccess : public ui::UserDocument, public ide::ToolDocument {
 public:
  // The item data of a search result: the kind's base plus the result's position.
  enum SearchResultBase : int32_t {
    kLibraryMember = 1000000,
    kProjectProcedure = 2000000,
    kFragment = 3000000
  };

  docDirectAccess();
  // The document class under its ProgID, for the IDE's CreateToolWindow.
  static void Register();

  std::shared_ptr<ui::TabStrip> tabMode = Add<ui::TabStrip>("tabMode");
  ui::ControlArray<ui::Frame> fraMode{*this, "fraMode"};
  ui::Frame& page0_ = *fraMode.Add(0);
  ui::Frame& page1_ = *fraMode.Add(1);
  std::shared_ptr<ui::ListBox> lstDirectAccess = Add<ui::ListBox>("lstDirectAccess", &page0_);
  std::shared_ptr<ui::ComboBox> cboSearchData = Add<ui::ComboBox>("cboSearchData", &page1_);
  std::shared_ptr<ui::CommandButton> cmdSearch = Add<ui::CommandButton>("cmdSearch", &page1_);
  std::shared_ptr<ui::ListBox> lstSearchResult = Add<ui::ListBox>("lstSearchResult", &page1_);
  std::shared_ptr<ui::CommandButton> cmdShowInfo = Add<ui::CommandButton>("cmdShowInfo", &page1_);
  std::shared_ptr<ui::TextBox> txtInfo = Add<ui::TextBox>("txtInfo", &page1_);
  std::shared_ptr<ui::Timer> Timer1 = Add<ui::Timer>("Timer1");

  // The IDE's context: 0 a project is open; 1 a visible code pane is active and the active window is
  // a code window or this one; 2 besides, the caret is inside a procedure.
  static int32_t ShortcutLevel();
  // The lowest level at which a shortcut is listed.
  static int32_t VisibilityOf(const clsDirectAccess& shortcut);
  // The shortcuts listed at the level, in file order.
  void ListFill(int32_t level);
  // The IDE's own help (F1) for the selected library member, asked through a temporary module.
  void InfoGet();

  vb::Variant CallByName(std::string_view member, ui::Args& args) override;

  // The events.
  void Timer1_Timer();
  void tabMode_Click();
  void lstDirectAccess_DblClick();
  void cmdSearch_Click();
  void lstSearchResult_Click();
  void lstSearchResult_DblClick();
  void cmdShowInfo_Click();

 protected:
  void Design() override;

 private:
  void UserDocument_Initialize();
  void UserDocument_Resize();
  void UserDocument_Show();
  void UserDocument_Hide();

  // The shortcut file read into mcolShortcuts; False when it gave no line.
  bool ShortcutsRead(const std::string& path);

  // Search.
  void SearchHistoryAdd();
  void SearchInCollection(const Ky_ProcDefs::Items_& procedures, const std::vector<std::string>& words,
                          bool isCurrentProject);
  void FragmentsSearch(const std::vector<std::string>& words);
  void FragmentsGet(vb::Collection<std::shared_ptr<clsFile>>& results, const clsFolder& folder,
                    const std::vector<std::string>& words);
  void FragmentInfoGet();
  // The selected result row's item data; 0 when no row is selected.
  int32_t SelectedResult() const;

  vb::Collection<std::shared_ptr<clsDirectAccess>> mcolShortcuts;
  int32_t mlngLevel = 100;
  bool mblnShown = false;

  std::shared_ptr<Ky_ProcDefs> mobjResults = std::make_shared<Ky_ProcDefs>();
  std::shared_ptr<vb::Collection<std::shared_ptr<clsFile>>> mcolFragmentResults =
      std::make_shared<vb::Collection<std::shared_ptr<clsFile>>>();
  bool mblnBusy = false;
};
