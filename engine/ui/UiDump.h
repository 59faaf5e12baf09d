#pragma once

#include <nlohmann/json.hpp>

namespace engine::ui {

// What the player sees of the UI right now, for the automation dump:
//   visible:      names of active objects with an enabled graphic, in draw order
//   text:         name -> plain shown text of each active Text and InputField
//   interactable: name -> whether each active control can be used
nlohmann::ordered_json DumpUi();

}  // namespace engine::ui
