/*
 * Keeps the game's remote switches up to date and answers typed lookups on them. One manager
 * registers itself and survives scene changes; duplicates are destroyed. Its start routine loads
 * the stored values, brings up the service when online, subscribes, and then requests a fetch. The
 * service's notification copies the fetched values into the list and saves them, so they become
 * the starting values of the next run. If any step fails, the values already loaded stay in use.
 */
#include "game/services/remote_config/RemoteConfigManager.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"

using engine::KeyValueStore;
using sdk::RemoteConfigService;

// Gives nullptr when no engine is current, as well as when no manager is registered, so callers
// must test the result.
RemoteConfigManager* RemoteConfigManager::Instance() {
  if (!engine::Engine::HasCurrent()) return nullptr;
  return engine::Registry::Get<RemoteConfigManager>();
}

void RemoteConfigManager::Awake() {
  RemoteConfigManager* current = Instance();
  if (current && current != this) {
    engine::Destroy(gameObject());
    return;
  }
  engine::Registry::Set<RemoteConfigManager>(this);
  engine::DontDestroyOnLoad(gameObject());
}

void RemoteConfigManager::Start() {
  // A duplicate rejected in Awake may still get here before its destruction takes effect; it must
  // not start a second sequence.
  if (Instance() != this) return;
  StartRoutine(StartSequence(), "StartSequence");
}

void RemoteConfigManager::OnDestroy() {
  // The service keeps handlers until they are removed by id. A rejected duplicate has no ids, so
  // the loop does nothing for it.
  for (int id : subscriptions_)
    RemoteConfigService::RemoveFetchCompleted(id);
  subscriptions_.clear();
  engine::Registry::Clear<RemoteConfigManager>(this);
}

void RemoteConfigManager::InitializeAfterInternet() {
  StartRoutine(StartSequence());
}

// The waits poll frame by frame: g++ 12 destroys a closure that captures a
// shared_ptr twice when it sits inside a co_await expression (Until(...)).
engine::Routine RemoteConfigManager::StartSequence() {
  // Before the first wait, so the previous run's values hold from the
  // moment the manager has started.
  LoadSavedValues();
  // Offline, setup and sign-in are skipped but the fetch is still requested: the service can
  // answer it from a document fetched earlier in this run.
  if (RemoteConfigService::CheckForInternetConnection()) {
    sdk::Operation core = RemoteConfigService::InitializeAsync();
    while (!core->done)
      co_await engine::NextFrame();
    // Ending here leaves the loaded values in place, with no subscription made and no fetch
    // requested.
    if (core->failed) co_return;
    if (!RemoteConfigService::IsSignedIn()) {
      sdk::Operation signIn = RemoteConfigService::SignInAnonymouslyAsync();
      while (!signIn->done)
        co_await engine::NextFrame();
      if (signIn->failed) co_return;
    }
  }
  engine::Ref<RemoteConfigManager> self(this);
  // Subscribing must come before the fetch, since the service notifies its handlers while
  // completing the operation, before `done` turns true. The handler goes through a reference
  // because the service may hold it longer than this manager lives.
  subscriptions_.push_back(
      RemoteConfigService::AddFetchCompleted([self](const sdk::ConfigResponse& response) {
        if (RemoteConfigManager* m = self.get()) m->ApplyRemoteConfig(response);
      }));
  sdk::Operation fetch = RemoteConfigService::FetchConfigsAsync(userAttributes{}, appAttributes{});
  // The result is not examined: a failed fetch calls no handler, so the list simply keeps its
  // values.
  while (!fetch->done)
    co_await engine::NextFrame();
}

void RemoteConfigManager::ApplyRemoteConfig(const sdk::ConfigResponse& configResponse) {
  // Marks that a fetch has been answered, from a new document or a cached one. Loading stored
  // values does not set it.
  isInitialized = true;
  for (RemoteConfigVariable& v : remoteConfigVariables) {
    std::string key(ToString(v.placeholderName));
    switch (v.variableType) {
      case RemoteConfigVariableType::BoolType:
        // The response carries no values, so they are read from the service. A key the document
        // lacks, or holds with the wrong type, becomes false here, and zero or empty in the other
        // cases; it does not keep its previous value.
        v.boolValue = RemoteConfigService::GetBool(key, false);
        break;
      case RemoteConfigVariableType::IntegerType:
        v.integerValue = RemoteConfigService::GetInt(key, 0);
        break;
      case RemoteConfigVariableType::FloatType:
        v.floatValue = RemoteConfigService::GetFloat(key, 0.0f);
        break;
      case RemoteConfigVariableType::StringType:
        v.stringValue = RemoteConfigService::GetString(key, "");
        break;
    }
  }
  SaveValues();
  engine::Log::Info("RemoteConfigInIt");
}

// Each current value serves as the default, so a key that was never stored keeps what the scene
// gave it. InterstitialCappingTime with 30 in the scene stays 30 on a first run, and reads 45 once
// a fetch has stored 45.
void RemoteConfigManager::LoadSavedValues() {
  for (RemoteConfigVariable& v : remoteConfigVariables) {
    std::string key(ToString(v.placeholderName));
    switch (v.variableType) {
      case RemoteConfigVariableType::BoolType:
        v.boolValue =
            ConvertIntegerToBool(KeyValueStore::GetInt(key, ConvertBoolToInteger(v.boolValue)));
        break;
      case RemoteConfigVariableType::IntegerType:
        v.integerValue = KeyValueStore::GetInt(key, v.integerValue);
        break;
      case RemoteConfigVariableType::FloatType:
        v.floatValue = KeyValueStore::GetFloat(key, v.floatValue);
        break;
      case RemoteConfigVariableType::StringType:
        v.stringValue = KeyValueStore::GetString(key, v.stringValue);
        break;
    }
  }
}

// Mirrors LoadSavedValues: keys, types and the 1/0 form of booleans must match in both, or a
// stored value will not be read back.
void RemoteConfigManager::SaveValues() {
  for (const RemoteConfigVariable& v : remoteConfigVariables) {
    std::string key(ToString(v.placeholderName));
    switch (v.variableType) {
      case RemoteConfigVariableType::BoolType:
        KeyValueStore::SetInt(key, ConvertBoolToInteger(v.boolValue));
        break;
      case RemoteConfigVariableType::IntegerType:
        KeyValueStore::SetInt(key, v.integerValue);
        break;
      case RemoteConfigVariableType::FloatType:
        KeyValueStore::SetFloat(key, v.floatValue);
        break;
      case RemoteConfigVariableType::StringType:
        KeyValueStore::SetString(key, v.stringValue);
        break;
    }
  }
  // One save after the loop covers every key set above.
  KeyValueStore::Save();
}

// The first match wins if a key is listed twice. The pointer is into the vector, so it must not be
// kept across changes to the list.
const RemoteConfigVariable* RemoteConfigManager::Find(AD_Placeholders placeholder) const {
  for (const RemoteConfigVariable& v : remoteConfigVariables)
    if (v.placeholderName == placeholder) return &v;
  return nullptr;
}

// A key without an entry reads as off / zero / empty: the safe answer for a
// switch nobody configured.
bool RemoteConfigManager::GetRemoteConfigBoolValue(AD_Placeholders placeholder) const {
  // The entry's type is not checked, so the getter must match it. An integer entry such as
  // InterstitialCappingTime would answer true here, because its unused boolValue keeps the
  // struct's default.
  const RemoteConfigVariable* v = Find(placeholder);
  return v && v->boolValue;
}
int RemoteConfigManager::GetRemoteConfigIntegerValue(AD_Placeholders placeholder) const {
  const RemoteConfigVariable* v = Find(placeholder);
  return v ? v->integerValue : 0;
}
float RemoteConfigManager::GetRemoteConfigFloatValue(AD_Placeholders placeholder) const {
  const RemoteConfigVariable* v = Find(placeholder);
  return v ? v->floatValue : 0.0f;
}
std::string RemoteConfigManager::GetRemoteConfigStringValue(AD_Placeholders placeholder) const {
  const RemoteConfigVariable* v = Find(placeholder);
  return v ? v->stringValue : std::string();
}
