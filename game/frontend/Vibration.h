#pragma once

// The device's vibration motor as the game uses it: short buzzes on
// landings and hits, and only while the player has vibration switched on.
class Vibration {
 public:
  static constexpr int kDefaultMilliseconds = 100;

  // Buzzes for `milliseconds` unless the player switched vibration off.
  static void Vibrate(int milliseconds = kDefaultMilliseconds);
  // Every build the game ships is a phone build; the desktop stands in.
  static bool isAndroid() { return true; }

  Vibration() = delete;
};
