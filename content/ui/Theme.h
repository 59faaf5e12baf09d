#pragma once

#include "engine/math/Color.h"

// The look every screen shares. Screens take their colours and type from
// here, so a change of style is one edit.
namespace content::theme {

using engine::Color;

inline constexpr Color kBackground = Color::FromBytes(20, 28, 44);
inline constexpr Color kPanel = Color::FromBytes(34, 46, 70);
inline constexpr Color kPanelLight = Color::FromBytes(246, 246, 242);
inline constexpr Color kAccent = Color::FromBytes(255, 143, 0);
inline constexpr Color kButton = Color::FromBytes(0, 137, 123);
inline constexpr Color kButtonQuiet = Color::FromBytes(84, 110, 122);
inline constexpr Color kLink = Color::FromBytes(30, 136, 229);
inline constexpr Color kText = Color::FromBytes(250, 250, 250);
inline constexpr Color kTextDark = Color::FromBytes(33, 33, 33);
inline constexpr Color kBarBack = Color::FromBytes(55, 71, 79);
inline constexpr Color kBarFill = Color::FromBytes(255, 193, 7);

// The menus' game look: cards over the scenery, a loud play button, gold
// for coins and red for what cannot be undone.
inline constexpr Color kCard = Color::FromBytes(28, 38, 62);
inline constexpr Color kCardEdge = Color::FromBytes(255, 255, 255, 36);
inline constexpr Color kDim = Color::FromBytes(8, 10, 20, 190);
inline constexpr Color kPlay = Color::FromBytes(255, 122, 0);
inline constexpr Color kGold = Color::FromBytes(255, 202, 40);
inline constexpr Color kDanger = Color::FromBytes(229, 57, 53);
inline constexpr Color kOn = Color::FromBytes(67, 160, 71);
inline constexpr Color kOff = Color::FromBytes(96, 108, 122);
inline constexpr Color kShadow = Color::FromBytes(0, 0, 0, 110);

inline constexpr const char* kFont = "DejaVuSans";
inline constexpr const char* kFontBold = "DejaVuSans-Bold";

inline constexpr int kTitleSize = 80;
inline constexpr int kHeadingSize = 52;
inline constexpr int kBodySize = 34;
inline constexpr int kButtonTextSize = 40;
inline constexpr int kSmallSize = 28;

}  // namespace content::theme
