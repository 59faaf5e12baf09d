/*
 * Holds one shared table from method name and component kind to a receiver, and Send runs those
 * whose method matches, whatever their kind.
 */
#include "game/frontend/OfferMessages.h"

#include <map>
#include <utility>
#include <vector>

namespace {

using Key = std::pair<std::string, std::string>;

// Built on first use, so registering during another file's static initialisation finds a ready
// table.
std::map<Key, OfferMessages::Receiver>& Receivers() {
  static std::map<Key, OfferMessages::Receiver> receivers;
  return receivers;
}

}  // namespace

void OfferMessages::AddReceiver(const std::string& method, const std::string& kind,
                                Receiver receiver) {
  Receivers()[Key(method, kind)] = std::move(receiver);
}

void OfferMessages::Send(engine::GameObject* target, const std::string& method) {
  if (!target || method.empty()) return;
  // A copy: a receiver may register more.
  std::vector<Receiver> found;
  for (const auto& [key, receiver] : Receivers())
    if (key.first == method) found.push_back(receiver);
  for (const Receiver& r : found)
    r(target);
}
