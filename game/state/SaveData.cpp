/*
 * Builds the single shared SaveData on the first Instance() call.
 */
#include "game/state/SaveData.h"

SaveData& SaveData::Instance() {
  static SaveData instance;
  return instance;
}
