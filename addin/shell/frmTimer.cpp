#include "addin/shell/frmTimer.h"

#include "addin/shell/basErrHandler.h"

frmTimer::frmTimer() : ui::Form("frmTimer") {
  Timer3->Tick.Connect([this] { Timer3_Timer(); });
}

void frmTimer::Design() {
  Timer3->SetInterval(0);
}

void frmTimer::Timer3_Timer() {
  if (basErrHandler::ImmediatePrint("", true)) Timer3->SetInterval(0);
}
