#pragma once

class Bicycle_code;

// The bicycle once its rider has been thrown off: nobody balances it any
// more, so it tips over to the side it leans to and lies there, instead of
// standing on its own wheels with an empty saddle.
class BicycleFall {
 public:
  explicit BicycleFall(Bicycle_code& bike) : bike_(bike) {}

  // Every physics step; does nothing until the bicycle is crashed, and
  // starts afresh once it is not.
  void Step();

 private:
  Bicycle_code& bike_;
  bool falling_ = false;
  float side_ = 1;  // +1 tips to the right, -1 to the left
};
