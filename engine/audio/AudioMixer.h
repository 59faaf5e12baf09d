#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Object.h"

namespace engine {

// A tree of groups under "Master" with named parameters in decibels, which
// settings screens drive (-80 dB is silence). Main thread only: the audio
// system reads the gains when it hands the mix its voices.
class AudioMixer : public Object {
 public:
  static std::shared_ptr<AudioMixer> Create(std::string name);
  ~AudioMixer() override;

  std::string name;

  // Makes `parameter` settable, at `defaultDb`.
  void ExposeParameter(const std::string& parameter, float defaultDb = 0.0f);
  // False (and nothing changes) for a parameter that is not exposed or a
  // value that is not a number; values are kept within [-80, 20] dB.
  bool SetFloat(const std::string& parameter, float dB);
  bool GetFloat(const std::string& parameter, float& dB) const;
  // Back to the exposed default.
  bool ClearFloat(const std::string& parameter);

  AudioMixerGroup* master() const { return groups_.front().get(); }
  // A group under `parent` (default Master); its volume parameter is exposed
  // at 0 dB when it is not yet.
  AudioMixerGroup* AddGroup(std::string groupName, std::string volumeParameter = {},
                            AudioMixerGroup* parent = nullptr);
  // Groups whose path is `subPath`, lies below it, or ends in it ("sfx"
  // finds "Master/sfx" and its children); empty: every group.
  std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;

  // Linear gain of one parameter (1 when not exposed).
  float ParameterGain(const std::string& parameter) const;

 private:
  AudioMixer() = default;
  struct Parameter {
    float value = 0;
    float defaultValue = 0;
  };
  std::map<std::string, Parameter, std::less<>> parameters_;
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
};

// 10^(dB/20), with -80 dB and below as silence.
float DecibelsToLinear(float dB);

}  // namespace engine
