// If and loop skeletons at the caret, from the string table's keywords, with the caret left where the
// condition or the loop variable goes.
#include <string>
#include <vector>

#include "addin/codegen/line_insertion.h"
#include "addin/codegen/statement_commands.h"
#include "addin/model/code_pane.h"
#include "addin/statements/basQuillo.h"
#include "platform/ui/keys.h"
#include "platform/ui/user.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/resources.h"

namespace basQuillo {

namespace {

// Keyword lines at the block's indentation, each body line one unit deeper and empty.
class Block {
 public:
  Block() : pad_(vb::Space(basGlobal::CurrentIndentGet())), unit_(basGlobal::TabIndentGet()) {}
  int32_t Indent() const { return vb::Len(pad_); }
  Block& Keyword(int32_t id) {
    lines_.push_back(pad_ + win::LoadResString(id));
    return *this;
  }
  Block& Body() {
    lines_.push_back(pad_ + unit_);
    return *this;
  }
  // In place of a blank caret line or below the caret line; the caret on the first line, then one
  // blank typed so the developer goes on from there.
  void Place(int32_t caretColumn) const {
    basGlobal::CurrentLineReplace(vb::Join(lines_, "\r\n"), caretColumn);
    ui::SendKeys(" ");
  }

 private:
  std::string pad_, unit_;
  std::vector<std::string> lines_;
};

struct Loop {
  const char* command;
  int32_t first, last, caretAfter;  // the caret goes that many characters past the indentation
};

constexpr Loop kLoops[] = {
    {Statement::DoLoopWhile, 309, 311, 9}, {Statement::DoLoopUntil, 310, 311, 9},
    {Statement::ForEachNext, 312, 314, 9}, {Statement::ForNext, 313, 314, 4},
    {Statement::While, 315, 316, 6},
};

}  // namespace

void IfCodeInsert(const std::string& command) {
  vb::Handler h("basQuillo.IfCodeInsert");
  h.Trap([&] {
    Block block;
    block.Keyword(301).Body();
    if (command == Statement::IfThenElseIf || command == Statement::IfThenElseIfElse) {
      auto answer = ui::InputBox("Number of 'ElseIf'", command);
      if (!answer) return;
      // VB's Val, then CInt: halves to the even number, past 16 bits an overflow.
      const int16_t count = vb::CInt(vb::Val(*answer));
      for (int16_t i = 1; i <= count; ++i) block.Keyword(303).Body();
    }
    if (command == Statement::IfThenElse || command == Statement::IfThenElseIfElse) block.Keyword(302).Body();
    block.Keyword(304);
    block.Place(block.Indent() + 3);
  });
}

void LoopCodeInsert(const std::string& command) {
  for (const auto& loop : kLoops) {
    if (command != loop.command) continue;
    Block block;
    block.Keyword(loop.first).Body().Keyword(loop.last);
    block.Place(block.Indent() + loop.caretAfter);
    return;
  }
}

}  // namespace basQuillo
