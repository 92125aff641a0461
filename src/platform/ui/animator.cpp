/*
 * Plays one tween at a time on the object's RectTransform and Graphic. Start records the start
 * values in playing_, Apply blends from them to the clip's targets, and Update adds the frame time
 * and drops the clip once it has reached its end. Start and each unfinished Update request another
 * engine frame, which keeps frames coming while a clip runs.
 */
#include "platform/ui/animator.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace platform {

float ApplyEase(Ease ease, float t) {
  // Halfway through (t = 0.5), EaseIn gives 0.25, EaseOut 0.75 and EaseInOut 0.5; every curve
  // still runs from 0 to 1.
  t = Clamp(t, 0, 1);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::EaseIn: return t * t;
    case Ease::EaseOut: return 1 - (1 - t) * (1 - t);
    case Ease::EaseInOut: return t * t * (3 - 2 * t);
  }
  return t;
}

void Animator::SetBool(const std::string& name, bool value) {
  bool& slot = parameters_[name];
  // Reacts to the change from false to true, so setting true again does not restart the clip. A
  // name not seen before is inserted as false, so its first true counts as a change.
  const bool turnedOn = value && !slot;
  slot = value;
  if (!turnedOn) return;
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (clips[i].parameter == name) {
      Start(static_cast<int>(i));
      return;
    }
}

bool Animator::GetBool(const std::string& name) const {
  auto it = parameters_.find(name);
  return it != parameters_.end() && it->second;
}

void Animator::Play(std::string_view clipName) {
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == clipName) {
      Start(static_cast<int>(i));
      return;
    }
}

bool Animator::IsPlaying(std::string_view clipName) const {
  return playing_->clip >= 0 && clips[playing_->clip].name == clipName;
}

float Animator::normalizedTime() const {
  if (playing_->clip < 0) return 1;
  const float d = clips[playing_->clip].duration;
  // A clip without a positive duration counts as finished, which avoids dividing by zero and makes
  // Apply jump straight to the targets.
  return d > 0 ? Clamp(playing_->elapsed / d, 0, 1) : 1;
}

void Animator::Start(int index) {
  Playing& p = playing_.value;
  const AnimationClip& clip = clips[index];
  const RectTransform* rt = gameObject().GetComponent<RectTransform>();
  const Graphic* graphic = gameObject().GetComponent<Graphic>();
  p.clip = index;
  p.elapsed = 0;
  Engine::Current().RequestFrame();
  // Without a `from` value the element's present state is the start, so a clip that interrupts
  // another continues without a jump.
  p.position = clip.fromPosition.value_or(rt ? rt->anchoredPosition : Vector2{});
  p.size = clip.fromSize.value_or(rt ? rt->sizeDelta : Vector2{});
  p.alpha = clip.fromAlpha.value_or(graphic ? graphic->color.a : 1);
  Apply();
}

void Animator::Apply() {
  const Playing& p = playing_.value;
  const AnimationClip& clip = clips[p.clip];
  const float t = ApplyEase(clip.ease, normalizedTime());
  if (auto* rt = gameObject().GetComponent<RectTransform>()) {
    // Properties without a target are left alone, so a `from` value has no effect unless its `to`
    // value is set too.
    if (clip.toPosition) rt->anchoredPosition = {Lerp(p.position.x, clip.toPosition->x, t), Lerp(p.position.y, clip.toPosition->y, t)};
    if (clip.toSize) rt->sizeDelta = {Lerp(p.size.x, clip.toSize->x, t), Lerp(p.size.y, clip.toSize->y, t)};
  }
  if (auto* graphic = gameObject().GetComponent<Graphic>(); graphic && clip.toAlpha)
    graphic->color.a = Lerp(p.alpha, *clip.toAlpha, t);
}

void Animator::Update() {
  Playing& p = playing_.value;
  const Time& time = Engine::Current().time;
  // Updates stop while the object is inactive, so a gap means it was switched on again.
  const bool enabledAgain = p.lastFrame != time.frameCount - 1;
  // lastFrame begins at -2, so even an Update in frame 0, which compares it with -1, counts as
  // switched on.
  p.lastFrame = time.frameCount;
  if (enabledAgain) {
    for (std::size_t i = 0; i < clips.size(); ++i)
      if (clips[i].playOnEnable) {
        Start(static_cast<int>(i));
        // The clip has just been applied at time 0; its time starts to advance with the next
        // Update.
        return;
      }
  }
  if (p.clip < 0) return;
  p.elapsed += static_cast<float>(time.deltaTime);
  Apply();
  // Tested after Apply, so the exact targets are written before the clip is dropped.
  if (normalizedTime() >= 1)
    p.clip = -1;
  else
    Engine::Current().RequestFrame();
}

}  // namespace platform
