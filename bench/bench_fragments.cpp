// The fragment library: colouring a long fragment in the preview (drawing off, one repaint), and
// loading and listing the root of a generated library of fragments, folders and shortcuts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "addin/fragments/Colorize.h"
#include "addin/fragments/fragment_store.h"
#include "addin/services/modIniVarsQuillo.h"
#include "bench/bench_support.h"
#include "platform/com/shell_link.h"
#include "platform/ui/form.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/listview.h"
#include "platform/ui/messages.h"
#include "platform/ui/richtextbox.h"
#include "platform/ui/treeview.h"
#include "platform/ui/window.h"
#include "platform/win/app.h"
#include "platform/win/paths.h"
#include "platform/win/resources.h"

namespace {

class frmBench : public ui::Form {
 public:
  frmBench() : ui::Form("frmBench") {}
  std::shared_ptr<ui::ImageList> ilIcons = Add<ui::ImageList>("ilIcons");
  std::shared_ptr<ui::RichTextBox> rtxtContent = Add<ui::RichTextBox>("rtxtContent");
  std::shared_ptr<ui::TreeView> tvFiles = Add<ui::TreeView>("tvFiles");
  std::shared_ptr<ui::ListView> lvList = Add<ui::ListView>("lvList");
};

// A fragment of `lines` lines: keywords, functions, strings, comments, fields and a REM line.
std::string LongFragment(int32_t lines) {
  static const char* kLines[] = {
      "dim {LONG:lngIndex} as long",
      "for {LONG:lngIndex} = 1 to ubound(varItems) ' walk the items",
      "    strText = left$(strText, 2) & \"{not a field}\" & mid(strLine, 3)",
      "    if isnull(varItem) then exit for",
      "rem a comment in the old style",
      "next {LONG:lngIndex}",
      "<cursor>",
  };
  std::string text;
  for (int32_t i = 0; i < lines; ++i) text.append(kLines[i % 7]).append("\r\n");
  return text;
}

void BM_ColorizeFragment(benchmark::State& state) {
  auto form = std::make_shared<frmBench>();
  ui::Load(*form);
  const std::string text = LongFragment(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    auto& box = *form->rtxtContent;
    box.SetText(text);
    const int32_t before = box.Paints();
    ui::SendMessageA(box.hWnd(), ui::WM_SETREDRAW, 0, 0);
    Colorize::ColorizeRichText(box);
    ui::SendMessageA(box.hWnd(), ui::WM_SETREDRAW, 1, 0);
    box.Refresh();
    if (box.Paints() != before + 1) state.SkipWithError("the preview was painted more than once");
  }
  ui::ResetUi();
}
BENCHMARK(BM_ColorizeFragment)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// `fragments` fragments in `folders` folders (a tenth of them below another), and `shortcuts` links
// into them from a Favourites folder, their targets in another copy of the library.
void MakeLibrary(const std::string& root, int32_t fragments, int32_t folders, int32_t shortcuts) {
  std::filesystem::remove_all(root);
  for (int32_t f = 0; f < folders; ++f) {
    std::string folder = root + "/Folder " + std::to_string(f % (folders - folders / 10));
    if (f >= folders - folders / 10) folder += "/Inner " + std::to_string(f);
    std::filesystem::create_directories(folder);
    for (int32_t n = f; n < fragments; n += folders)
      std::ofstream(folder + "/Fragment " + std::to_string(n) + ".bas", std::ios::binary)
          << "x = {LONG:lngX}\r\n";
  }
  std::filesystem::create_directories(root + "/Favourites");
  for (int32_t s = 0; s < shortcuts; ++s) {
    com::ShellLink link;
    link.targetPath = "C:\\Elsewhere\\Fragments\\Folder " + std::to_string(s % (folders - folders / 10)) +
                      "\\Fragment " + std::to_string(s % (folders - folders / 10)) + ".bas";
    std::ofstream(root + "/Favourites/Link " + std::to_string(s) + ".bas.lnk", std::ios::binary)
        << com::WriteShellLink(link);
  }
}

void BM_LoadAndListLibrary(benchmark::State& state) {
  const int32_t scale = static_cast<int32_t>(state.range(0));
  const std::string addin = bench::PrivateFolder() + "/addin" + std::to_string(scale);
  win::App::SetLinuxPath(addin);
  modIniVarsQuillo::SetDefaultValues();
  MakeLibrary(win::LinuxPath(FragmentStore::Root()), 2000 * scale, 100 * scale, 200 * scale);
  // The folder filter as shipped: every folder of the tree and of the list is checked against it.
  std::filesystem::copy_file(std::string(QUILLO_SOURCE) + "/examples/addin/qlorefra.ini",
                             addin + "/qlorefra.ini", std::filesystem::copy_options::overwrite_existing);
  win::SetResourceFolder(std::string(QUILLO_SOURCE) + "/addin/resources");
  auto form = std::make_shared<frmBench>();
  ui::Load(*form);
  for (const char* key : {"FolderClosed", "FolderOpen"})
    form->ilIcons->ListImages().Add(0, key,
                                    win::LoadResPicture(std::string("explorer_") + key, win::vbResBitmap));
  {
    // The first listing points the links at this copy and saves them, once; the rounds then time
    // the library as a person opens it every day, whatever the number of rounds.
    FragmentStore store;
    store.Load(*form->tvFiles, [&] { form->tvFiles->SetImageList(form->ilIcons); });
    store.ItemsAdd(FragmentStore::Root(), *form->lvList);
  }
  // The files just written go to disk now, not in the middle of the timed rounds.
  ::sync();
  for (auto _ : state) {
    auto store = std::make_unique<FragmentStore>();
    store->Load(*form->tvFiles, [&] { form->tvFiles->SetImageList(form->ilIcons); });
    store->ItemsAdd(FragmentStore::Root(), *form->lvList);
    if (form->lvList->ListItems().Count() != 2000 * scale) state.SkipWithError("rows missing");
    // A person opens the builder on an empty list with a new store: dropping the last round's is
    // the closing of the builder, not part of opening it.
    state.PauseTiming();
    store.reset();
    form->lvList->ListItems().Clear();
    state.ResumeTiming();
  }
  ui::ResetUi();
}
BENCHMARK(BM_LoadAndListLibrary)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
