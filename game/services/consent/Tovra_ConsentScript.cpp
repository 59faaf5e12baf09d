/*
 * Shows a yes/no consent dialog and moves on to the splash scene after either answer. Only Yes
 * stores anything, so Start shows the dialog again until that key is set.
 */
#include "game/services/consent/Tovra_ConsentScript.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"

void Tovra_ConsentScript::Start() {
  if (transform()->childCount() > 0) dialog_ = transform()->GetChild(0)->gameObject();
  if (engine::KeyValueStore::GetInt(kAnsweredKey, 0) != 0) {
    // A remembered yes leaves through No because No hides the dialog and loads the scene without
    // touching the stored answer.
    No();
    return;
  }
  if (dialog_) dialog_->SetActive(true);
}

void Tovra_ConsentScript::Yes() {
  engine::KeyValueStore::SetInt(kAnsweredKey, 1);
  engine::KeyValueStore::Save();
  if (dialog_) dialog_->SetActive(false);
  engine::SceneManager::LoadScene(SplashScreen);
}

void Tovra_ConsentScript::No() {
  if (dialog_) dialog_->SetActive(false);
  engine::SceneManager::LoadScene(SplashScreen);
}

void Tovra_ConsentScript::openPrivacyPolicy() {
  engine::Application::OpenURL(PrivacyPolicyLink);
}

void Tovra_ConsentScript::openTermPolicy() {
  engine::Application::OpenURL(TermConditionsLink);
}
