#pragma once

namespace content {

// The scene the game opens with: the privacy consent prompt.
inline constexpr const char* kConsentScene = "MyConsentScreen";
inline constexpr const char* kPrivacyUrl = "https://spokes-game.example/privacy";
inline constexpr const char* kTermsUrl = "https://spokes-game.example/terms";

}  // namespace content
