#pragma once
// Keys of the remote settings and the fixed facts of the game that the code's structure relies on.

#include <array>
#include <string_view>

namespace corvanta::GameConstants {

// Remote configuration keys; an absent key reads as empty text.
inline constexpr std::string_view PrivacyUrlKey = "PrivacyUrl";
inline constexpr std::string_view TermsUrlKey = "TermsUrl";
inline constexpr std::string_view FeedbackEmailKey = "FeedbackEmail";
inline constexpr std::array<std::string_view, 3> RemoteKeys{PrivacyUrlKey, TermsUrlKey, FeedbackEmailKey};

inline constexpr int LocationCount = 12;
inline constexpr int LinesPerLocation = 30;
// Line numbers that start blocked; prestige re-blocks exactly these.
inline constexpr std::array<int, 5> BlockedLines{6, 11, 16, 21, 26};

constexpr bool IsBlockedLine(int lineNumber) {
  for (int n : BlockedLines) {
    if (n == lineNumber) return true;
  }
  return false;
}

}  // namespace corvanta::GameConstants
