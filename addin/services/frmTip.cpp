#include "addin/services/frmTip.h"

#include "addin/services/file_utilities.h"
#include "addin/services/modCodeFolders.h"
#include "addin/services/tip_switches.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/random.h"
#include "platform/win/fileio.h"

frmTip::frmTip() : ui::Form("frmTip") {
  cmdNextTip->Click.Connect([this] { DrawTip(); });
  cmdOK->Click.Connect([this] { ui::Unload(*this); });
  chkLoadTipsAtStartup->Click.Connect([this] { chkLoadTipsAtStartup_Click(); });
}

void frmTip::Design() {
  SetCaption("Tip of the Day");
  SetBorderStyle(ui::vbFixedDialog);
  lblDidYouKnow->SetCaption("Did you know...");
  lblTipText->SetCaption("");
  chkLoadTipsAtStartup->SetCaption("&Show Tips at Startup");
  cmdNextTip->SetCaption("&Next Tip");
  cmdOK->SetCaption("OK");
  cmdOK->SetDefault(true);
  cmdOK->SetCancel(true);
}

std::string frmTip::SetName(int32_t tipSet) {
  static const char* const names[] = {"Quillo_Startup",  "VarBuilder",  "CodeLineBuilder",
                                      "FragmentBuilder", "ProcBuilder", "ClassBuilder"};
  return tipSet >= 0 && tipSet <= 5 ? names[tipSet] : "";
}

void frmTip::SetTip_File(int32_t value) {
  tip_file_ = value;
  if (value >= 0 && value <= 5) set_name_ = SetName(value);
}

void frmTip::init(int32_t tipSet, bool force) {
  // Nothing is reported: a failing step is passed over and the next one runs.
  auto keep = weak_from_this().lock();
  tips_ = vb::Collection<std::string>();
  if (!TipShownFlags) TipShownFlags.emplace();
  vb::TryCall([&] { SetTip_File(tipSet); });
  bool builderSet = tipSet >= 1 && tipSet <= 5;
  if (builderSet && (*TipShownFlags)[static_cast<size_t>(tipSet)] && !force) {
    ui::Unload(*this);
    return;
  }
  double number = 0;
  vb::TryCall([&] {
    std::string text = TipSwitches::Read(tipSet == 0 ? TipSwitches::Startup : TipSwitches::BuilderOpen);
    number = vb::IsNumeric(text) ? vb::Val(text) : 0;
  });
  if (number == 0 && !force) {
    ui::Unload(*this);
    return;
  }
  vb::TryCall([&] { chkLoadTipsAtStartup->SetValue(number == 1 ? ui::vbChecked : ui::vbUnchecked); });
  vb::TryCall([] { vb::Randomize(); });
  bool ok = false;
  vb::TryCall([&] {
    LoadTips(modCodeFolders::BuildPath({modCodeFolders::AppFolder(), set_name_ + ".txt"}), ok);
  });
  if (!ok) {
    ui::Unload(*this);
    return;
  }
  // Set before the dialog closes: the builder that offered it is activated again as the dialog goes,
  // and must then find its set shown, or it would offer the tip once more.
  if (tipSet >= 0 && tipSet <= 5) (*TipShownFlags)[static_cast<size_t>(tipSet)] = true;
  vb::TryCall([&] { Show(ui::vbModal); });
}

void frmTip::LoadTips(const std::string& file, bool& ok) {
  if (file.empty() || !basGlobal::FileExists(file)) return;
  int16_t number = win::FreeFile();
  win::Open(file, win::OpenMode::Input, number);
  auto [read, error] = vb::TryCall([&] {
    while (!win::Eof(number)) tips_.Add(win::LineInput(number));
  });
  vb::TryCall([&] { win::Close(number); });
  if (!read) throw error;
  DrawTip();
  ok = true;
}

void frmTip::DrawTip() {
  current_tip_ = static_cast<int32_t>(vb::Rnd() * static_cast<float>(tips_.Count()) + 1);
  DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip() {
  if (tips_.Count() > 0) lblTipText->SetCaption(tips_.Item(current_tip_));
}

void frmTip::chkLoadTipsAtStartup_Click() {
  const char* key = set_name_ == SetName(0) ? TipSwitches::Startup : TipSwitches::BuilderOpen;
  vb::TryCall([&] { TipSwitches::Write(key, chkLoadTipsAtStartup->Value()); });
}

vb::Variant frmTip::CallByName(std::string_view member, ui::Args& args) {
  static const auto table =
      ui::DispatchTable<frmTip>()
          .Add("init", 2,
               [](frmTip& f, ui::Args& a) { f.init(vb::CLng(ui::Arg(a, 0)), vb::CBool(ui::Arg(a, 1))); })
          .Property("Tip_File", &frmTip::Tip_File, &frmTip::SetTip_File);
  return table.Call(*this, member, args);
}
