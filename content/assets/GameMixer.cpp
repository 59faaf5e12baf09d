/*
 * Keeps one audio mixer, built on first use, for the whole program and finds its groups by name.
 */
#include "content/assets/GameMixer.h"

#include <memory>
#include <string>

namespace content::assets {

engine::AudioMixer* GameMixer() {
  static const std::shared_ptr<engine::AudioMixer> mixer = [] {
    std::shared_ptr<engine::AudioMixer> m = engine::AudioMixer::Create("MasterMixer");
    for (const char* group : {"ui", "sfx", "bgm", "AiEngine"})
      m->AddGroup(group, group);
    return m;
  }();
  return mixer.get();
}

engine::AudioMixerGroup* GameMixerGroup(const char* name) {
  // The search may match more loosely, so the name is compared again.
  for (engine::AudioMixerGroup* g : GameMixer()->FindMatchingGroups(name))
    if (g->name == name) return g;
  return nullptr;
}

}  // namespace content::assets
