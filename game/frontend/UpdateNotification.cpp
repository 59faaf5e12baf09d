/*
 * On start, compares this build's version with the stored one and opens the panel if the stored
 * one is higher and showing is allowed. Both answers close the panel through Later.
 */
#include "game/frontend/UpdateNotification.h"

#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "game/services/remote_config/RemoteConfigManager.h"

void UpdateNotification::Start() {
  if (isShown || !RemoteConfigManager::Instance()) return;
  // With nothing stored, both reads give 0, so allowed is false.
  int newest = engine::KeyValueStore::GetInt(kVersionKey, 0);
  bool allowed = engine::KeyValueStore::GetInt(kAllowedKey, 0) == 1;
  if (appCurrentVersion < newest && allowed) {
    if (updatePanel) updatePanel->SetActive(true);
    isShown = true;
  }
}

std::string UpdateNotification::StoreAddress() {
  return std::string(kStorePage) + engine::Application::identifier();
}

void UpdateNotification::UpdateNow() {
  engine::Application::OpenURL(StoreAddress());
  Later();
}

void UpdateNotification::Later() {
  if (updatePanel) updatePanel->SetActive(false);
}
