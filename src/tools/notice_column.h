#pragma once
// The planner's notices over the world (the save notice, what undo and redo
// did, the move-mode hint): each a label on a dark backing, stacked from the
// bottom of the column upward and wrapped to the column's width. A notice
// with no text hides its backing. The column sits inside the world's
// viewport, so its notices follow the viewport when the palette narrows it
// and are never half hidden behind the panels.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

namespace tools {

class NoticeColumn : public platform::Component {
 public:
  static constexpr float kPadding = 8;
  static constexpr float kGap = 6;

  // A notice: its label, a child of its backing, which is a child of the column.
  struct Notice {
    platform::Ref<platform::Text> label;
    platform::Ref<platform::RectTransform> backing;
    std::string shown;  // the text laid out last
  };
  // Bottom first.
  std::vector<Notice> notices;

  void Add(platform::Text& label, platform::RectTransform& backing);
  // After every Update, so a notice set this frame shows this frame.
  void LateUpdate() override;

 private:
  bool Changed() const;
  void Layout();

  float laidOutWidth_ = -1;
};

}  // namespace tools
