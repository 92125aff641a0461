#pragma once
// Small tweens of an interface element, started by boolean parameters:
// a clip plays when its parameter turns true (SetBool("Open", true)), or,
// with playOnEnable, whenever the object becomes active again. A clip moves
// the element's anchored position, size delta and its graphic's alpha from
// their values when it starts (or from the clip's `from` values) to its
// targets over `duration` seconds with an easing curve. One clip plays at a
// time; a newly started clip takes over from the values reached.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/base/transient.h"

namespace platform {

enum class Ease { Linear, EaseIn, EaseOut, EaseInOut };

float ApplyEase(Ease ease, float t);

struct AnimationClip {
  std::string name;
  std::string parameter;  // plays when this turns true
  bool playOnEnable = false;
  float duration = 0.25f;
  Ease ease = Ease::EaseInOut;
  std::optional<Vector2> fromPosition, toPosition;  // anchoredPosition
  std::optional<Vector2> fromSize, toSize;          // sizeDelta
  std::optional<float> fromAlpha, toAlpha;          // the Graphic's colour alpha
};

class Animator final : public Component {
 public:
  std::vector<AnimationClip> clips;

  void AddClip(AnimationClip clip) { clips.push_back(std::move(clip)); }
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;

  // Starts a clip by name (nothing for an unknown name).
  void Play(std::string_view clipName);
  bool IsPlaying() const { return playing_->clip >= 0; }
  bool IsPlaying(std::string_view clipName) const;
  // Progress of the playing clip, 0 ... 1 (1 when none plays).
  float normalizedTime() const;

  void Update() override;

 private:
  struct Playing {
    int clip = -1;
    float elapsed = 0;
    Vector2 position, size;
    float alpha = 1;
    std::int64_t lastFrame = -2;
  };
  void Start(int clip);
  void Apply();

  std::map<std::string, bool, std::less<>> parameters_;
  Transient<Playing> playing_;
};

}  // namespace platform
