#include "content/assets/ShopBicycleLooks.h"

using engine::Color;

namespace content {

const std::vector<BicycleLook>& ShopBicycleLooks() {
  static const std::vector<BicycleLook> looks = [] {
    BicycleLook bmx;
    bmx.name = "BMX";
    // Chrome with red grips and tyres that grip the ramp lips.
    bmx.frameColor = Color(0.78f, 0.80f, 0.84f);
    bmx.accentColor = Color(0.90f, 0.12f, 0.12f);
    bmx.tireColor = Color(0.10f, 0.10f, 0.10f);
    bmx.rimColor = Color(0.20f, 0.20f, 0.22f);
    bmx.saddleColor = Color(0.85f, 0.10f, 0.10f);
    bmx.wheelRadius = 0.27f;
    bmx.tireThickness = 0.045f;
    bmx.tubeRadius = 0.028f;
    bmx.spokes = 36;

    BicycleLook fat;
    fat.name = "Fat";
    // Snow-bike colours, and tyres as wide as a fist.
    fat.frameColor = Color(0.05f, 0.55f, 0.60f);
    fat.accentColor = Color(0.98f, 0.60f, 0.10f);
    fat.tireColor = Color(0.14f, 0.13f, 0.12f);
    fat.rimColor = Color(0.12f, 0.12f, 0.13f);
    fat.saddleColor = Color(0.08f, 0.08f, 0.08f);
    fat.wheelRadius = 0.38f;
    fat.tireThickness = 0.10f;
    fat.tubeRadius = 0.03f;
    fat.spokes = 32;
    return std::vector<BicycleLook>{bmx, fat};
  }();
  return looks;
}

}  // namespace content
