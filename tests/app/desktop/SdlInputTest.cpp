/*
 * Feeds hand-built SDL events to an SdlInput and checks the InputState that comes out. Events go
 * in through Handle, and Read fills a fresh InputState, so whatever carries over between readings
 * is held by SdlInput. Reading uses up a quick tap or a lifted finger, so the number and order of
 * Read calls matter as much as the events.
 */
#include <gtest/gtest.h>

#include "app/desktop/SdlInput.h"

using desktop::SdlInput;
using engine::InputState;
using engine::KeyCode;

namespace {

// Only the scancode is set, so the mapping has to work from the key's place on the keyboard and
// not from keysym.sym, which stays zero.
SDL_Event Key(Uint32 type, SDL_Scancode code) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  return e;
}
SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
InputState Read(SdlInput& in) {
  InputState s;
  in.Fill(s);
  return s;
}

TEST(SdlInput, QuickTapsLastOneReadingAndHeldKeysStay) {
  SdlInput in;
  // Down and up between two readings: seen once, then released.
  in.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
  in.Handle(Key(SDL_KEYUP, SDL_SCANCODE_SPACE));
  EXPECT_TRUE(Read(in).Key(KeyCode::Space));
  EXPECT_FALSE(Read(in).Key(KeyCode::Space));
  // Held across readings until released.
  in.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_UP));
  EXPECT_TRUE(Read(in).Key(KeyCode::UpArrow));
  EXPECT_TRUE(Read(in).Key(KeyCode::UpArrow));
  in.Handle(Key(SDL_KEYUP, SDL_SCANCODE_UP));
  EXPECT_FALSE(Read(in).Key(KeyCode::UpArrow));

  // The table of keys the game names.
  struct Case {
    SDL_Scancode sdl;
    KeyCode key;
  };
  // Keypad Enter shares Return with the main key, and a key the game has no name for, here caps
  // lock, gives None.
  const Case cases[] = {{SDL_SCANCODE_A, KeyCode::A},
                        {SDL_SCANCODE_Z, KeyCode::Z},
                        {SDL_SCANCODE_0, KeyCode::Alpha0},
                        {SDL_SCANCODE_2, KeyCode::Alpha2},
                        {SDL_SCANCODE_F11, KeyCode::F11},
                        {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
                        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
                        {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
                        {SDL_SCANCODE_CAPSLOCK, KeyCode::None}};
  for (const Case& c : cases)
    EXPECT_EQ(SdlInput::KeyFor(c.sdl), c.key) << c.sdl;
}

TEST(SdlInput, MouseIsPointerZeroAndFingersAreFurtherPointers) {
  SdlInput in;
  in.SetWindowSize(1280, 720, 640, 360);  // a high-density screen: 2 pixels a unit
  in.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
  in.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 50));
  // Kept in s because the click shows in this reading only; the next Read already has pressed
  // false.
  InputState s = Read(in);
  ASSERT_NE(s.FindPointer(0), nullptr);
  EXPECT_TRUE(s.FindPointer(0)->pressed);  // a click inside one frame still lands
  // x is 100 * 2 = 200; y is flipped after scaling, 720 - 50 * 2 = 620.
  EXPECT_EQ(s.FindPointer(0)->position, engine::Vector2(200, 620));  // origin bottom-left
  EXPECT_TRUE(s.Key(KeyCode::Mouse0));
  EXPECT_FALSE(Read(in).FindPointer(0)->pressed);

  in.Handle(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
  in.Handle(Finger(SDL_FINGERDOWN, 91, 0.25f, 1.0f));
  s = Read(in);
  ASSERT_NE(s.FindPointer(1), nullptr);
  ASSERT_NE(s.FindPointer(2), nullptr);
  // Finger positions are fractions of the window counted from the top: 0.25 * 1280 = 320, and 1.0
  // is the bottom edge, so y is 0.
  EXPECT_EQ(s.FindPointer(2)->position, engine::Vector2(320, 0));
  in.Handle(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  s = Read(in);
  ASSERT_NE(s.FindPointer(1), nullptr);
  EXPECT_FALSE(s.FindPointer(1)->pressed);  // lifted: seen released once
  s = Read(in);
  EXPECT_EQ(s.FindPointer(1), nullptr);  // then gone
  // Finger 91 keeps pointer 2 although pointer 1 is gone: ids do not move up.
  EXPECT_TRUE(s.FindPointer(2)->pressed);
  // A new finger takes the free id again.
  in.Handle(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
  EXPECT_NE(Read(in).FindPointer(1), nullptr);
}

}  // namespace
