// The runner's dump shows the session state and the record as stored, so a
// script can check what a flow changed and what actually reached the disk.
#include "game/state/StateDiagnostics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Diagnostics.h"
#include "game/state/GameManager.h"
#include "game/state/SaveDataJson.h"
#include "game/state/SessionMembers.h"
#include "game/state/Tovra_SaveLoad.h"

namespace {

using json = nlohmann::ordered_json;

// Each field as the screens see it: enums by number, sprites by name.
struct DumpVisitor {
  json& o;
  template <class T>
  void Bool(const char* name, const T& field, session_members::Settable = {}) {
    o[name] = field;
  }
  template <class T>
  void Int(const char* name, const T& field, int, int, session_members::Settable = {}) {
    o[name] = field;
  }
  template <class T>
  void Text(const char* name, const T& field, session_members::Settable = {}) {
    o[name] = field;
  }
  template <class T>
  void Texts(const char* name, const T& field, session_members::Settable = {}) {
    o[name] = field;
  }
  template <class E>
  void Enum(const char* name, const E& field, const char*, session_members::Settable = {}) {
    o[name] = static_cast<int>(field);
  }
  void Sprite(const char* name, const engine::Ref<engine::Sprite>& field,
              session_members::Settable = {}) {
    o[name] = field ? json(field->name) : json(nullptr);
  }
};

}  // namespace

json GameSection() {
  json o = json::object();
  DumpVisitor v{o};
  session_members::Members(v, GameManager::Instance());
  return o;
}

json SaveSection() {
  std::string text = Tovra_SaveLoad::StoredText();
  if (text.empty()) return nullptr;
  std::optional<json> doc = SaveDataJson::Parse(text);
  return doc ? std::move(*doc) : json(nullptr);
}
