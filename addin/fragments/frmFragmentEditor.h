#pragma once
// The fragment editor: the fragment's text on the left, the placeholders and markers the templates
// know on the right behind a splitter; Insert puts the chosen one at the caret (a typed field after
// a pick list of types and, when named, an input box). One shared instance, opened by the Fragment
// Builder's New and Edit; its size and splitter position are kept while the add-in is loaded.
#include <cstdint>
#include <memory>
#include <string>

#include "addin/fragments/clsSplitter.h"
#include "addin/services/ComDlg.h"
#include "addin/services/clsHtmlHelpForForm.h"
#include "platform/ui/button.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/label.h"
#include "platform/ui/listbox.h"
#include "platform/ui/richtextbox.h"

class frmFragmentEditor : public ui::Form {
 public:
  frmFragmentEditor();
  // The shared instance, reached by name.
  static void Register();

  std::shared_ptr<ui::RichTextBox> txtContent = Add<ui::RichTextBox>("txtContent");
  std::shared_ptr<ui::Image> imgSplitter = Add<ui::Image>("imgSplitter");
  std::shared_ptr<ui::PictureBox> picSplitter = Add<ui::PictureBox>("picSplitter");
  std::shared_ptr<ui::ListBox> lstList = Add<ui::ListBox>("lstList");
  std::shared_ptr<ui::CommandButton> cmdSave = Add<ui::CommandButton>("cmdSave");
  std::shared_ptr<ui::CommandButton> cmdClose = Add<ui::CommandButton>("cmdClose");
  std::shared_ptr<ui::CommandButton> cmdHelp = Add<ui::CommandButton>("cmdHelp");
  std::shared_ptr<ui::CommandButton> cmdInsert = Add<ui::CommandButton>("cmdInsert");

  // strFile with its extension to edit that fragment of the folder strPath; "" for a new fragment to
  // be saved there. Errors are passed over.
  void init(const std::string& strPath, const std::string& strFile);
  // The splitter calls it after each resize; nothing to do here.
  void AfterSplitting() {}

  void cmdInsert_Click();
  void cmdSave_Click();

  vb::Variant CallByName(std::string_view member, ui::Args& args) override;

 protected:
  void Design() override;

 private:
  void Form_Load();
  void Form_Resize();
  void Form_Activate();
  void Form_Unload();

  std::string path_;  // the fragment being edited; "" for a new one, also after its Save As
  std::unique_ptr<ComDlg> dialog_;
  std::unique_ptr<clsSplitter> splitter_;
  std::unique_ptr<clsHtmlHelpForForm> help_;
  // From the design: the height below the text box, and from the Close button's top to the bottom.
  int32_t text_gap_ = 0, button_gap_ = 0;
  int16_t scale_mode_ = ui::vbTwips;
  // Kept at each closing for the next opening, in twips; 0 until the first closing.
  int32_t kept_width_ = 0, kept_height_ = 0, kept_splitter_ = 0;
};
