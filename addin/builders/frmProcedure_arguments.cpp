// The Procedure Builder's argument list: shown in argument order, a new one from the Argument Builder,
// one deleted, one moved up or down.
#include "addin/builders/frmArgument.h"
#include "addin/builders/frmProcedure.h"
#include "addin/codegen/list_helpers.h"
#include "addin/services/globals.h"
#include "platform/ui/user.h"

namespace {

// Looks up by Number, not by ID or place in the collection, because a row of lstArguments stands
// for a number: row 0 is number 1. An unknown number raises an error, so callers use the result
// without a null test.
std::shared_ptr<clsArgument> NumberedAs(colArguments& arguments, int32_t number) {
  for (const auto& argument : arguments)
    if (argument->Number == number) return argument;
  vb::Raise(vb::errSubscript, "frmProcedure", "No argument has the number " + std::to_string(number));
}

}  // namespace

void frmProcedure::ArgumentsList(int32_t& index) {
  vb::Handler h("frmProcedure.ArgumentsList");
  h.Trap([&] {
    lstArguments->Clear();
    for (const auto& argument : Procedure->ArgumentsInOrder())
      lstArguments->AddItem(argument->ArgumentString());
    // An index outside the rows selects nothing: once the sole argument is deleted, index 0 fails
    // against a count of 0.
    if (index >= 0 && index < lstArguments->ListCount()) Select(*lstArguments, index);
  });
}

void frmProcedure::cmdNewArg_Click() {
  vb::Handler h("frmProcedure.cmdNewArg_Click");
  h.Trap([&] {
    // Made on the first press and then kept, so the type list is copied into it once, each text
    // with its ItemData.
    if (!argument_builder_) {
      auto builder = std::make_shared<frmArgument>();
      builder->SetParentForm(shared_from_this());
      ui::Load(*builder);
      for (int32_t i = 0; i < cboReturnValueType->ListCount(); ++i)
        basGlobal::ListItemsAdd(*builder->cboDataType, cboReturnValueType->List(i),
                                cboReturnValueType->ItemData(i));
      builder->cboDataType->SetText("String");
      argument_builder_ = builder;
    }
    argument_builder_->Show(ModalFlag, this);
  });
  vb::TryCall([&] { lstArguments->SetFocus(); });
}

void frmProcedure::cmdDelArg_Click() {
  const int32_t index = lstArguments->ListIndex();
  if (lstArguments->ListCount() == 0 || index < 0) return;
  if (ui::MsgBox("Delete '" + lstArguments->List(index) + "'?", ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
    return;
  vb::Handler h("frmProcedure.cmdDelArg_Click");
  h.Trap([&] {
    auto& arguments = *Procedure->Arguments();
    const auto deleted = NumberedAs(arguments, index + 1);
    arguments.Remove(deleted->ID);
    // Closes the gap, since rows become numbers by adding 1: when 2 of 1, 2, 3 goes, the old 3
    // must become 2 or row 1 would find no argument.
    Procedure->ArgumentsRenumber(deleted->Number);
    int32_t first = 0;
    ArgumentsList(first);
  });
  vb::TryCall([&] { lstArguments->SetFocus(); });
}

void frmProcedure::ArgumentMove(int32_t step) {
  const int32_t count = lstArguments->ListCount();
  const int32_t index = lstArguments->ListIndex();
  if (count == 0 || index < 0 || index + step < 0 || index + step >= count) return;
  vb::Handler h(step < 0 ? "frmProcedure.cmdUpArg_Click" : "frmProcedure.cmdDownArg_Click");
  h.Trap([&] {
    auto& arguments = *Procedure->Arguments();
    const int32_t number = index + 1;
    const auto moved = NumberedAs(arguments, number);
    // Both lookups come before either write, so a missing number leaves the order as it was.
    // Moving row 2 up turns number 3 into 2 and the neighbour's 2 into 3.
    const auto neighbour = NumberedAs(arguments, number + step);
    moved->Number = number + step;
    neighbour->Number = number;
    int32_t first = 0;
    ArgumentsList(first);
    // ArgumentsList has just selected row 0; the selection goes back to the moved argument so that
    // another press moves it further.
    Select(*lstArguments, index + step);
  });
  vb::TryCall([&] { lstArguments->SetFocus(); });
}
