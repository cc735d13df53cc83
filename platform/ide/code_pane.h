#pragma once
// The code window of one module and the VBE's collection of those that are open.
#include <cstdint>
#include <memory>

#include "platform/ide/enums.h"
#include "platform/ide/fwd.h"
#include "platform/ui/keys.h"
#include "platform/vb/collection.h"

namespace ide {

// The tab widths the IDE's Options dialog takes; the editor reads another value in the registry as
// the default.
inline constexpr int32_t kMinTabWidth = 1;
inline constexpr int32_t kMaxTabWidth = 32;
inline constexpr int32_t kDefaultTabWidth = 4;

class CodePane : public std::enable_shared_from_this<CodePane> {
 public:
  explicit CodePane(std::weak_ptr<ide::CodeModule> module) : module_(std::move(module)) {}

  std::shared_ptr<ide::CodeModule> CodeModule() const { return module_.lock(); }
  std::shared_ptr<ide::Window> Window();
  std::shared_ptr<ide::VBE> VBE() const;

  // Lines and columns from 1; the end column is one past the last selected character.
  void GetSelection(int32_t& startLine, int32_t& startColumn, int32_t& endLine, int32_t& endColumn) const;
  // Positions outside the text are clamped; the pane scrolls so that the selection shows.
  void SetSelection(int32_t startLine, int32_t startColumn, int32_t endLine, int32_t endColumn);
  int32_t TopLine() const noexcept { return topLine_; }
  void SetTopLine(int32_t line);
  int32_t CountOfVisibleLines() const;
  vbext_CodePaneview CodePaneView() const noexcept { return vbext_cv_FullModuleView; }
  // Makes the pane visible and the active one.
  void Show();

  // A key typed while the pane's window has the focus. Characters replace the selection, Backspace
  // and Delete join lines at their ends, the caret keys move (up and down keep the wanted column),
  // Tab indents to the next tab stop (a selection of lines as a whole), Shift+Tab takes up to a tab
  // width of blanks off the front, F1 asks the IDE's help for the word at the caret. Every edit goes
  // through the code module.
  void KeyInput(const ui::KeyStroke& key);
  // The code module's side: lines were inserted at or deleted from `line`, and the selection keeps
  // to its text.
  void LinesInserted(int32_t line, int32_t count);
  void LinesDeleted(int32_t line, int32_t count);

 private:
  struct Position {
    int32_t line = 1;
    int32_t column = 1;
  };
  Position Clamp(int32_t line, int32_t column) const;
  // Key handling (code_pane_keys.cpp).
  std::string Line(int32_t line) const;
  void Put(int32_t line, const std::string& text);
  void EraseSelection();
  void Type(const std::string& text);
  void Move(int16_t keyCode, bool extend);
  void Indent(bool outdent);
  void Caret(Position at, bool keepWanted = false);

  std::weak_ptr<ide::CodeModule> module_;
  std::shared_ptr<ide::Window> window_;
  Position start_, end_;
  int32_t topLine_ = 1;
  int32_t wanted_ = 1;  // the column the up and down keys keep
};

class CodePanes {
 public:
  int32_t Count() const noexcept { return panes_.Count(); }
  std::shared_ptr<CodePane> Item(int32_t index) const { return panes_.Item(index); }
  auto begin() const { return panes_.begin(); }
  auto end() const { return panes_.end(); }
  std::shared_ptr<CodePane> Current() const { return current_.lock(); }
  void SetCurrent(const std::shared_ptr<CodePane>& pane) { current_ = pane; }

  // The IDE's side: a module's pane opens or closes.
  void Attach(std::shared_ptr<CodePane> pane) { panes_.Add(std::move(pane)); }
  void Detach(const std::shared_ptr<CodePane>& pane);

 private:
  vb::Collection<std::shared_ptr<CodePane>> panes_;
  std::weak_ptr<CodePane> current_;
};

}  // namespace ide
