/*
 * Plain record of one promoted game, filled once by its constructor; strings are moved in, while
 * the icon is just a reference to a sprite owned elsewhere.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/Texture.h"

// One promoted game of the packaged list.
struct Games {
  std::string Name;
  engine::Ref<engine::Sprite> Icon;
  std::string BundleID;
  std::string AppID;

  Games(std::string name, engine::Ref<engine::Sprite> icon, std::string bundleId, std::string appId)
      : Name(std::move(name)), Icon(icon), BundleID(std::move(bundleId)), AppID(std::move(appId)) {}
};
