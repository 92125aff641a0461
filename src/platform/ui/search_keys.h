#pragma once
// The keys of a search field over its list of results, the same in every
// search of the app: Up and Down move a mark through the results (the
// first is marked whenever the results change), Enter takes the marked
// result as a click on it would, Escape empties the field and keeps the
// focus in it, and Escape in an empty field lets the focus go.
//
// Its owner calls Update from LateUpdate, once every component has had its
// Update in the frame: a screen that reads Escape in its Update (to open a
// menu, to close a panel) has then seen the field still focused, so a key
// the field takes acts on nothing else; and the field itself has ended its
// editing on Return by then, which is how Enter is told from a press
// elsewhere.
#include <cstddef>
#include <span>

#include "platform/ui/button.h"
#include "platform/ui/input_field.h"

namespace platform {

class SearchKeys {
 public:
  // The face of the marked result; it shows in full, as under the pointer.
  Color markColor = Color::White();

  // `results` in rank order; `changed`: they are not the ones of the last call.
  void Update(InputField& field, std::span<Button* const> results, bool changed);
  std::size_t marked() const { return marked_; }

 private:
  void Mark(std::span<Button* const> results, std::size_t index);

  std::size_t marked_ = 0;
  Button* markedButton_ = nullptr;
  Color restingTint_, restingFace_;
  bool wasFocused_ = false;
};

}  // namespace platform
