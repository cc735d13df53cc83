// Timer2's tick: the builder a statement command asked for, opened once that command has returned.
#include "addin/shell/frmTimer.h"
#include "addin/shell/globals.h"
#include "addin/shell/late_bound.h"
#include "platform/ui/dispatch.h"

void frmTimer::Timer2_Timer() {
  // The builder's own failures are reported by the builder; this reports one that could not be
  // reached, and the timer stops whatever happened, so a failure cannot repeat every 50 ms.
  vb::Handler h("frmTimer.Timer2_Timer");
  h.Trap([this] {
    if (mstrForm == "frmVar") {
      auto form = LateBound::FormNamed("frmVar");
      if (mstrParam.empty())
        ui::CallByName(form, "init", {std::string(), false, false, true});
      else
        ui::CallByName(form, "init", {mstrParam, true, false, true});
      form->Show(ModalFlag);
    } else if (mstrForm == "frmCodeLineTLI") {
      auto form = LateBound::FormNamed("frmCodeLineTLI");
      ui::CallByName(form, "init", {mstrParam, true});
      form->Show(ModalFlag);
    }
  });
  Timer2->SetInterval(0);
}
