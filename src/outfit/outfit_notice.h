#pragma once
// The outfit screen's notice line: a text shown for a few seconds, below
// the character, over the hint. A later text takes the line and its time.
#include <string>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace platform {
class Text;
}  // namespace platform

namespace outfit {

class OutfitNotice final : public platform::Component {
 public:
  static constexpr double kSeconds = 3;

  // The label, under this component's object.
  platform::Text* label = nullptr;

  void Tell(std::string text);

 private:
  platform::Routine HideLater(int shown);

  int shown_ = 0;
};

}  // namespace outfit
