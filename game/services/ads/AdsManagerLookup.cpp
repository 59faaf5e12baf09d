// The facade's lookups of the managers it forwards to.
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "game/services/ads/AdmobAdsInterface.h"
#include "game/services/ads/AdsConfigInterface.h"
#include "game/services/ads/MaxMediationInterface.h"

namespace {

// Finds the component for an interface, with the registry as the quick path. On a miss it searches
// the objects, then keeps and registers what it finds, so the next call need not search. Null
// means no engine or no such component.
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

// The first to claim wins. Claiming again with the same object succeeds, while a different one is
// destroyed and told false, after which its caller should do no more setup.
template <class T>
bool ClaimFor(T* self) {
  T* current = engine::Registry::Get<T>();
  if (current && current != self) {
    engine::Destroy(self);
    return false;
  }
  engine::Registry::Set<T>(self);
  return true;
}

// The engine check comes first because the registry is not to be asked without a running engine.
template <class T>
bool RegisteredFor(T* self) {
  return engine::Engine::HasCurrent() && engine::Registry::Get<T>() == self;
}

// Does nothing once the engine is gone, so a component destroyed late can still call it.
template <class T>
void UnregisterFor(T* self) {
  if (engine::Engine::HasCurrent()) engine::Registry::Clear<T>(self);
}

}  // namespace

AdmobAdsInterface* AdmobAdsInterface::Instance() {
  return Lookup<AdmobAdsInterface>();
}
// Sets the entry without looking at who holds it, unlike Claim.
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

bool AdmobAdsInterface::Claim() {
  return ClaimFor<AdmobAdsInterface>(this);
}
bool AdmobAdsInterface::IsRegistered() {
  return RegisteredFor<AdmobAdsInterface>(this);
}
void AdmobAdsInterface::Unregister() {
  UnregisterFor<AdmobAdsInterface>(this);
}

bool MaxMediationInterface::Claim() {
  return ClaimFor<MaxMediationInterface>(this);
}
bool MaxMediationInterface::IsRegistered() {
  return RegisteredFor<MaxMediationInterface>(this);
}
void MaxMediationInterface::Unregister() {
  UnregisterFor<MaxMediationInterface>(this);
}

bool AdsConfigInterface::Claim() {
  return ClaimFor<AdsConfigInterface>(this);
}
bool AdsConfigInterface::IsRegistered() {
  return RegisteredFor<AdsConfigInterface>(this);
}
void AdsConfigInterface::Unregister() {
  UnregisterFor<AdsConfigInterface>(this);
}
