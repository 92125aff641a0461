#pragma once
// Empties the whole world after a confirmation: the clear button, or the
// key N while the item search is not taking text, shows the panel (the key
// rests while the planner's menu or statistics panel is open, and gives way
// to a hot key bound to N, so one press never does two things); "yes"
// destroys every object below the placement root, "no" or a press outside
// the dialog box and its two buttons closes it (that press is used up and
// paints nothing). Clearing is one undo step ("clear, N items"), after the
// steps recorded before it. A restore point of the world is written first
// too, so a clear stays recoverable once the history is gone; when it cannot
// be written, nothing is cleared and the save notice says why. In a window
// the restore point is drawn, encoded and written off the main thread and
// the world is cleared in the frame that sees it written (with what was
// placed meanwhile, which the undo step brings back too); a second "yes"
// meanwhile does nothing more. Items of a locked category stay, and the
// prompt names those categories.
#include <functional>
#include <string>

#include "placement/planner_modes.h"
#include "platform/core/component.h"
#include "platform/input/key_code.h"
#include "platform/base/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/task_runner.h"

namespace platform {
class Button;
class GameObject;
class InputField;
class RectTransform;
class Text;
}  // namespace platform

namespace placement {

struct Items;
struct RestorePointResult;
class UndoRedo;
class XMLManager;

class Clearer : public platform::Component {
 public:
  platform::Ref<platform::Button> btn;
  platform::Ref<platform::GameObject> placeholder;  // the placement root
  platform::Ref<platform::InputField> searchField;
  platform::Ref<platform::Button> yesBtn;
  platform::Ref<platform::Button> noBtn;
  platform::Ref<platform::GameObject> panel;
  platform::Ref<platform::RectTransform> prompt;  // the dialog box
  // Writes the restore point before clearing; none: clearing needs none.
  platform::Ref<XMLManager> xml;
  // Takes the clear as one step; none: it is not recorded.
  platform::Ref<UndoRedo> undoRedo;
  // Told when a press outside the dialog closed it; its open panels rest the key.
  PlannerModes* modes = nullptr;
  // Whether a hot key is bound to a key; unset: none is.
  std::function<bool(platform::KeyCode)> hotKeyOn;
  // Whether a placed item is locked, so kept; unset: none is.
  std::function<bool(const Items&)> locked;
  // The locked categories' names ("Blocks, Props"), "" when none is.
  std::function<std::string()> lockedNames;
  // The prompt's question, which names what stays.
  platform::Ref<platform::Text> question;

  void Start() override;
  void Update() override;

  void OpenPanel();
  void Yes();
  void No() { ClosePanel(); }

 private:
  void ClosePanel();
  bool PanelShown() const;
  bool KeyOpensPanel() const;
  bool PointerOnDialog(platform::Vector2 pointer) const;
  platform::Routine ClearOnceWritten(platform::Task<RestorePointResult> restorePoint);
  // Clears, unless the restore point before it was not written (`error`).
  void ClearUnlessFailed(const std::string& error);
  void ClearWorld();

  bool clearing_ = false;
  std::string question_;
};

}  // namespace placement
