/*
 * Keeps flags in the device preferences as 1 or 0; a missing key reads as false.
 */
#include "persistence/GDPRData.h"

#include "platform/Preferences.h"

namespace corvanta {

bool GDPRData::GetBool(std::string_view key) { return CurrentPreferences().GetInt(key, 0) == 1; }
void GDPRData::SetBool(std::string_view key, bool value) { CurrentPreferences().SetInt(key, value ? 1 : 0); }

}  // namespace corvanta
