// quillo: opens VB6 projects in the emulated IDE, connects the add-in and runs its commands.
#include <iostream>
#include <string_view>

namespace {

constexpr std::string_view kUsage =
    "usage: quillo <command> [options]\n"
    "\n"
    "commands:\n"
    "  --help, help     show this text\n"
    "  --version        show the version\n";

}  // namespace

int main(int argc, char** argv) {
  std::string_view command = argc > 1 ? argv[1] : "--help";
  if (command == "--version" || command == "version") {
    std::cout << "quillo " << QUILLO_VERSION << '\n';
    return 0;
  }
  if (command == "--help" || command == "help" || command == "-h") {
    std::cout << "quillo " << QUILLO_VERSION << " - a productivity add-in for the VB6 IDE, run on an emulated IDE\n\n"
              << kUsage;
    return 0;
  }
  std::cerr << "quillo: unknown command '" << command << "'\n" << kUsage;
  return 2;
}
