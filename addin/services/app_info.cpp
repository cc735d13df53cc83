#include "addin/services/app_info.h"

#include "platform/win/app.h"

namespace basGlobal {

std::string AppTitleGet() {
  return "Quillo";
}

std::string AppVersionGet() {
  return std::to_string(win::App::Major) + "." + std::to_string(win::App::Minor) + "." +
         std::to_string(win::App::Revision);
}

std::string AboutCaptionGet() {
  return AppTitleGet() + " v." + AppVersionGet();
}

}  // namespace basGlobal
