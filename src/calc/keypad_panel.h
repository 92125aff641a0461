#pragma once
// What the two calculator panels share: the keypad, which writes into the
// count field edited last; the per-frame refresh (layout from the safe area,
// then InputReset, LastInput, InputCap and the panel's own Cal); and the
// field events that switch typing on and off; typed counts follow the
// keypad's rule, with the caret kept at the end. Fields whose text is not a
// number are tinted with errorColor while the totals wait for them, and the
// keypad's target carries targetMark (an outline) until another is chosen.
//
// Every reference is wired by the screen builder before the first frame.
// Beyond the layout rules, the keypad is scaled down to fit keypadArea (when
// set): the cell sizes follow the safe area in pixels, while the panel is
// measured in canvas units, which a scaled canvas makes larger.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/count_fields.h"
#include "calc/keypad.h"
#include "calc/keypad_layout.h"
#include "platform/ui/button.h"
#include "platform/core/component.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

namespace calc {

class KeypadPanel : public platform::Component {
 public:
  // One species or gem kind: its five count fields (class 1 first) and the
  // two five-column row grids of its block (captions, then the fields).
  struct Kind {
    std::string list;
    std::vector<platform::InputField*> fields;
    std::array<platform::GridLayoutGroup*, 2> grids{};
  };

  KeypadPanel() = default;
  KeypadPanel(const KeypadPanel&) = delete;

  platform::GridLayoutGroup* grid = nullptr;
  platform::RectTransform* keypadArea = nullptr;
  platform::Button* btnAC = nullptr;
  platform::Button* btnC = nullptr;
  platform::Button* btnDel = nullptr;
  platform::Button* btn1 = nullptr;
  platform::Button* btn2 = nullptr;
  platform::Button* btn3 = nullptr;
  platform::Button* btn4 = nullptr;
  platform::Button* btn5 = nullptr;
  platform::Button* btn6 = nullptr;
  platform::Button* btn7 = nullptr;
  platform::Button* btn8 = nullptr;
  platform::Button* btn9 = nullptr;
  platform::Button* btn0 = nullptr;
  platform::Button* btn00 = nullptr;
  platform::Text* total = nullptr;
  platform::RectTransform* kindPanel = nullptr;  // the area holding the kind blocks
  platform::GridLayoutGroup* kindGrid = nullptr;  // one cell per kind block
  std::vector<platform::Image*> kindIcons;
  std::vector<Kind> kinds;  // in the order of the panel's value table
  platform::Color fieldColor = platform::Color::White();
  platform::Color errorColor = platform::Color::Rgb(205, 80, 70);
  // Laid over the target field; hidden while there is none.
  platform::RectTransform* targetMark = nullptr;

  void Click0() { Press(Key::Zero); }
  void Click1() { Press(Key::One); }
  void Click2() { Press(Key::Two); }
  void Click3() { Press(Key::Three); }
  void Click4() { Press(Key::Four); }
  void Click5() { Press(Key::Five); }
  void Click6() { Press(Key::Six); }
  void Click7() { Press(Key::Seven); }
  void Click8() { Press(Key::Eight); }
  void Click9() { Press(Key::Nine); }
  void Click00() { Press(Key::DoubleZero); }
  void ClickC() { Press(Key::Clear); }
  void ClickAC() { Press(Key::AllClear); }
  void ClickDel() { Press(Key::Delete); }
  void Press(Key key);

  void OnInput(platform::InputField& field);
  void OffInput(platform::InputField& field);

  void InputReset();
  void LastInput();
  void InputCap();
  virtual void Cal() = 0;

  const std::optional<std::string>& lastActive() const { return keypad_.lastActive(); }
  // The count fields of one list ("carp"), class 1 first; empty for a list the panel lacks.
  std::span<platform::InputField* const> Fields(std::string_view list) const;
  platform::Button* KeyButton(Key key) const;
  platform::Button*& KeyButton(Key key);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  const CountFields& counts() const { return counts_; }
  virtual bool WiredOwnParts() const = 0;

 private:
  class FieldCounts final : public CountFields {
   public:
    std::size_t size() const override { return fields.size(); }
    std::string_view Name(std::size_t i) const override;
    std::string_view Text(std::size_t i) const override { return fields[i]->text(); }
    void SetText(std::size_t i, std::string text) override { fields[i]->set_text(std::move(text)); }
    bool IsEditing(std::size_t i) const override { return fields[i]->isFocused() && !fields[i]->readOnly; }

    std::vector<platform::InputField*> fields;
  };

  bool Wired() const;
  void BindKeypad();
  void Layout();
  void FitIcons(IconFit fit);
  void FitKeypadIntoItsArea();
  void TintFieldsThatAreNotNumbers();
  void WatchTyping();
  void MendTyped(std::size_t index, const std::string& text);
  void KeepCaretsAtTheEnd();
  void MarkTarget();

  Keypad keypad_;
  FieldCounts counts_;
  std::vector<std::string> shownTexts_;  // per field, what it showed after the last change
  std::vector<std::pair<platform::Button*, platform::ListenerId>> bindings_;
  std::vector<std::pair<platform::InputField*, platform::ListenerId>> typing_;
};

}  // namespace calc
