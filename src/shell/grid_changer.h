#pragma once
// Lays a scrolling list out for the platform at start-up: on the desktop it
// wraps into rows and scrolls down; on phones it is one row scrolling
// sideways. Sits on the list's content element; finds its grid, size
// fitter, rectangle and the scroll view around it there.
#include "platform/core/component.h"

namespace platform {
class ContentSizeFitter;
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace platform

namespace shell {

class GridChanger final : public platform::Component {
 public:
  platform::GridLayoutGroup* layout = nullptr;
  platform::ContentSizeFitter* size = nullptr;
  platform::ScrollRect* rect = nullptr;
  platform::RectTransform* rectTransform = nullptr;

  void Start() override;
};

}  // namespace shell
