// The facade's lookups of the managers it forwards to.
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "game/services/ads/AdmobAdsInterface.h"
#include "game/services/ads/AdsConfigInterface.h"
#include "game/services/ads/MaxMediationInterface.h"

namespace {

template <class T>
T* Lookup() {
  if (!engine::Engine::HasCurrent()) return nullptr;
  if (T* registered = engine::Registry::Get<T>()) return registered;
  T* found = engine::FindObjectOfType<T>();
  if (!found) return nullptr;
  engine::DontDestroyOnLoad(found->gameObject());
  engine::Registry::Set<T>(found);
  return found;
}

}  // namespace

AdmobAdsInterface* AdmobAdsInterface::Instance() {
  return Lookup<AdmobAdsInterface>();
}
void AdmobAdsInterface::Register() {
  engine::Registry::Set<AdmobAdsInterface>(this);
}

MaxMediationInterface* MaxMediationInterface::Instance() {
  return Lookup<MaxMediationInterface>();
}
void MaxMediationInterface::Register() {
  engine::Registry::Set<MaxMediationInterface>(this);
}

AdsConfigInterface* AdsConfigInterface::Instance() {
  return Lookup<AdsConfigInterface>();
}
void AdsConfigInterface::Register() {
  engine::Registry::Set<AdsConfigInterface>(this);
}
