/*
 * Turns named decibel parameters into linear gains and multiplies them up a tree of groups. The
 * mixer owns the groups in a flat list whose first entry is the master, and a new group is linked
 * to a parent already in that list, so parents come before their children. Gains are worked out
 * afresh on each request, so a changed parameter takes effect at the next read.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

float DecibelsToLinear(float dB) {
  // Written as a negation so that NaN is silence too. -20 dB gives 10^-1 = 0.1, while -80 gives
  // exactly 0 and not 0.0001.
  if (!(dB > -80.0f)) return 0.0f;
  return std::pow(10.0f, dB / 20.0f);
}

std::string AudioMixerGroup::path() const {
  return parent_ ? parent_->path() + "/" + name : name;
}

float AudioMixerGroup::gain() const {
  float g = mixer_ && !volumeParameter.empty() ? mixer_->ParameterGain(volumeParameter) : 1.0f;
  return parent_ ? g * parent_->gain() : g;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
  std::shared_ptr<AudioMixer> m(new AudioMixer());
  m->name = std::move(name);
  auto master = std::make_unique<AudioMixerGroup>();
  master->name = "Master";
  master->mixer_ = m.get();
  m->groups_.push_back(std::move(master));
  return m;
}

AudioMixer::~AudioMixer() {
  // Children first, so no group outlives the one above it.
  while (!groups_.empty())
    groups_.pop_back();
}

void AudioMixer::ExposeParameter(const std::string& parameter, float defaultDb) {
  if (parameter.empty()) return;
  // Exposing a name again overwrites its current value as well as its default, so a level already
  // set is lost.
  parameters_[parameter] = Parameter{defaultDb, defaultDb};
}

bool AudioMixer::SetFloat(const std::string& parameter, float dB) {
  auto it = parameters_.find(parameter);
  // NaN has to be refused here, because std::clamp would let it through.
  if (it == parameters_.end() || std::isnan(dB)) return false;
  it->second.value = std::clamp(dB, -80.0f, 20.0f);
  return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& dB) const {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) return false;
  dB = it->second.value;
  return true;
}

bool AudioMixer::ClearFloat(const std::string& parameter) {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) return false;
  it->second.value = it->second.defaultValue;
  return true;
}

float AudioMixer::ParameterGain(const std::string& parameter) const {
  auto it = parameters_.find(parameter);
  return it == parameters_.end() ? 1.0f : DecibelsToLinear(it->second.value);
}

AudioMixerGroup* AudioMixer::AddGroup(std::string groupName, std::string volumeParameter,
                                      AudioMixerGroup* parent) {
  // A parent from another mixer would tie this group to gains and a lifetime that this mixer does
  // not control, so it falls back to Master.
  if (!parent || parent->mixer_ != this) parent = master();
  auto g = std::make_unique<AudioMixerGroup>();
  g->name = std::move(groupName);
  g->volumeParameter = std::move(volumeParameter);
  g->mixer_ = this;
  g->parent_ = parent;
  // Groups may share a parameter; the test keeps the value it already has.
  if (!g->volumeParameter.empty() && !parameters_.count(g->volumeParameter))
    ExposeParameter(g->volumeParameter, 0.0f);
  groups_.push_back(std::move(g));
  return groups_.back().get();
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
  std::vector<AudioMixerGroup*> out;
  for (const auto& g : groups_) {
    if (subPath.empty()) {
      out.push_back(g.get());
      continue;
    }
    // Walk up: the group matches when it or one of its ancestors is named by
    // the query, as a whole path or as the path's tail.
    for (const AudioMixerGroup* a = g.get(); a; a = a->parent()) {
      const std::string p = a->path();
      // The slash test matches whole names only: "fx" does not find "Master/sfx", as the character
      // before the tail is 's'. The strict size test keeps the index from going below zero.
      bool tail = p.size() > subPath.size() && p.ends_with(subPath) &&
                  p[p.size() - subPath.size() - 1] == '/';
      if (p == subPath || tail) {
        out.push_back(g.get());
        break;
      }
    }
  }
  return out;
}

}  // namespace engine
