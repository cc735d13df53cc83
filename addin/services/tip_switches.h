#pragma once
// The two per-user switches of the automatic tips, kept in the per-user settings store as the text of
// a check box's value ("1" on, "0" off). The tip dialog reads them; it and the settings dialog write them.
#include <string>

namespace TipSwitches {

inline constexpr const char* AppName = "Quillo";
inline constexpr const char* Section = "Quillo";
inline constexpr const char* Startup = "Show Tips at Startup";
inline constexpr const char* BuilderOpen = "Show Tips at Builder Open";

// The switch's text; a missing switch reads as the setting "View Tip Of The Day" as a whole number ("-1" or
// "0").
std::string Read(const char* key);
void Write(const char* key, int16_t checkValue);

}  // namespace TipSwitches
