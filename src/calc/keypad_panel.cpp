/*
 * Runs a calculator panel: it keeps the texts of the count fields in shape and leaves the sum to
 * Cal of the derived class. Start checks the wiring, gathers the fields of all kinds into counts_
 * and attaches the listeners; Update then lays out, mends, marks and calculates; OnDestroy
 * detaches. Keypad presses and typing meet in counts_, where the keypad finds its field by name
 * and the typing listeners by index, so the list must keep its order after Start.
 */
#include "calc/keypad_panel.h"

#include <algorithm>

#include "calc/field_upkeep.h"
#include "calc/totals.h"
#include "calc/typed_count.h"
#include "calc/unit_values.h"
#include "platform/services/application.h"
#include "platform/core/game_object.h"
#include "platform/base/log.h"
#include "platform/services/safe_area.h"

namespace calc {
namespace {

using platform::Button;
using platform::InputField;

// Indexed by Key.
constexpr std::array<Button* KeypadPanel::*, 14> kKeyButtons{
    &KeypadPanel::btn0, &KeypadPanel::btn1, &KeypadPanel::btn2,  &KeypadPanel::btn3,  &KeypadPanel::btn4,
    &KeypadPanel::btn5, &KeypadPanel::btn6, &KeypadPanel::btn7,  &KeypadPanel::btn8,  &KeypadPanel::btn9,
    &KeypadPanel::btn00, &KeypadPanel::btnC, &KeypadPanel::btnAC, &KeypadPanel::btnDel};
constexpr std::array<void (KeypadPanel::*)(), 14> kKeyClicks{
    &KeypadPanel::Click0, &KeypadPanel::Click1, &KeypadPanel::Click2,  &KeypadPanel::Click3,  &KeypadPanel::Click4,
    &KeypadPanel::Click5, &KeypadPanel::Click6, &KeypadPanel::Click7,  &KeypadPanel::Click8,  &KeypadPanel::Click9,
    &KeypadPanel::Click00, &KeypadPanel::ClickC, &KeypadPanel::ClickAC, &KeypadPanel::ClickDel};

platform::Vector2 AnchoredPositionOf(const Button* button) { return button->rectTransform()->anchoredPosition; }

}  // namespace

// Keypad::Press edits every field whose name matches, so two fields of one name would change
// together.
std::string_view KeypadPanel::FieldCounts::Name(std::size_t i) const { return fields[i]->gameObject().name(); }

void KeypadPanel::Press(Key key) { keypad_.Press(key, counts_); }

void KeypadPanel::OnInput(InputField& field) {
  field.readOnly = false;
  field.ActivateInputField();
}

void KeypadPanel::OffInput(InputField& field) {
  field.readOnly = true;
  field.DeactivateInputField();
}

void KeypadPanel::InputReset() { calc::InputReset(counts_); }

void KeypadPanel::LastInput() { keypad_.LastInput(counts_); }

void KeypadPanel::InputCap() { calc::InputCap(counts_); }

// Returns an empty span for an unknown list. The span views the kind's own fields, so it is valid
// only while kinds stays unchanged.
std::span<InputField* const> KeypadPanel::Fields(std::string_view list) const {
  auto kind = std::ranges::find(kinds, list, &Kind::list);
  if (kind == kinds.end()) return {};
  return kind->fields;
}

Button* KeypadPanel::KeyButton(Key key) const { return this->*kKeyButtons[static_cast<int>(key)]; }

Button*& KeypadPanel::KeyButton(Key key) { return this->*kKeyButtons[static_cast<int>(key)]; }

void KeypadPanel::Start() {
  if (!Wired()) {
    platform::Log::Error("Calculator panel \"" + gameObject().name() + "\" is missing parts; it stays off");
    set_enabled(false);
    return;
  }
  counts_.fields.clear();
  // The flat order is kind by kind: the third field of the second kind has index kClassCount + 2.
  for (const Kind& kind : kinds) counts_.fields.insert(counts_.fields.end(), kind.fields.begin(), kind.fields.end());
  BindKeypad();
  WatchTyping();
}

// The order matters: empty fields are filled and long ones cut before the carets, tints and Cal
// read the texts, and LastInput runs before MarkTarget so the mark follows the field edited in
// this frame.
void KeypadPanel::Update() {
  Layout();
  InputReset();
  LastInput();
  InputCap();
  KeepCaretsAtTheEnd();
  TintFieldsThatAreNotNumbers();
  MarkTarget();
  Cal();
}

// The listeners capture this, so they must be gone before the panel is. After a Start that found
// parts missing both lists are empty and nothing happens.
void KeypadPanel::OnDestroy() {
  for (auto [button, id] : bindings_) button->onClick.RemoveListener(id);
  bindings_.clear();
  for (auto [field, id] : typing_) field->onValueChanged.RemoveListener(id);
  typing_.clear();
}

// Layout and BindKeypad rely on these parts being present. targetMark and keypadArea are optional
// and left out here; their users test them.
bool KeypadPanel::Wired() const {
  auto wired = [](const auto* part) { return part != nullptr; };
  if (!grid || !total || !kindPanel || !kindGrid || !WiredOwnParts()) return false;
  if (!std::ranges::all_of(kAllKeys, [this](Key key) { return KeyButton(key) != nullptr; })) return false;
  if (!std::ranges::all_of(kindIcons, wired)) return false;
  return std::ranges::all_of(kinds, [&](const Kind& kind) {
    return kind.fields.size() == kClassCount && std::ranges::all_of(kind.fields, wired) &&
           std::ranges::all_of(kind.grids, wired);
  });
}

void KeypadPanel::BindKeypad() {
  for (Key key : kAllKeys) {
    Button* button = KeyButton(key);
    auto click = kKeyClicks[static_cast<int>(key)];
    bindings_.emplace_back(button, button->onClick.AddListener([this, click] { (this->*click)(); }));
  }
}

void KeypadPanel::WatchTyping() {
  shownTexts_.clear();
  for (std::size_t i = 0; i < counts_.fields.size(); ++i) {
    InputField* field = counts_.fields[i];
    // The text before the next edit, at the same index as its field; MendTyped compares against
    // it.
    shownTexts_.push_back(field->text());
    typing_.emplace_back(field, field->onValueChanged.AddListener([this, i](const std::string& text) { MendTyped(i, text); }));
  }
}

void KeypadPanel::MendTyped(std::size_t index, const std::string& text) {
  InputField* field = counts_.fields[index];
  std::string mended = TypedCount(shownTexts_[index], text);
  // Written back without notifying, since a normal set could call this listener again from within
  // itself.
  if (mended != text) field->SetTextWithoutNotify(mended);
  shownTexts_[index] = std::move(mended);
  if (field->isFocused()) field->set_caretPosition(field->text().size());
}

// Carets stay at the end, so typing adds to and deletes from the end of the number, as the keypad
// does.
void KeypadPanel::KeepCaretsAtTheEnd() {
  for (InputField* field : counts_.fields)
    if (field->isFocused() && field->caretPosition() != field->text().size())
      field->set_caretPosition(field->text().size());
}

void KeypadPanel::MarkTarget() {
  if (!targetMark) return;
  InputField* target = nullptr;
  // The loop does not run until a field was edited, which leaves the mark hidden.
  for (std::size_t i = 0; i < counts_.size() && lastActive(); ++i)
    if (counts_.Name(i) == *lastActive()) target = counts_.fields[i];
  if (targetMark->gameObject().activeSelf() != (target != nullptr)) targetMark->gameObject().SetActive(target != nullptr);
  if (!target || targetMark->transform().parent() == &target->transform()) return;
  targetMark->transform().SetParent(&target->transform(), false);
  targetMark->SetAnchors({0, 0}, {1, 1});
  targetMark->anchoredPosition = {0, 0};
  targetMark->sizeDelta = {0, 0};
}

void KeypadPanel::Layout() {
  const platform::Rect safe = platform::SafeArea::Get();
  const KeypadLayout layout = ComputeKeypadLayout({safe.width, safe.height}, platform::Application::IsPhone());
  grid->cellSize = {layout.cell, layout.cell};
  grid->SetLayout();
  btn00->rectTransform()->sizeDelta = layout.doubleZeroSize;
  FitIcons(layout.icons);
  // Read after SetLayout, so that the three keys already stand where the new cell size puts them.
  btn00->rectTransform()->anchoredPosition =
      DoubleZeroPosition(AnchoredPositionOf(btn8), AnchoredPositionOf(btn9), AnchoredPositionOf(btn0));

  FitKeypadIntoItsArea();

  const float panelWidth = kindPanel->rect().width;
  kindGrid->cellSize = {panelWidth, kKindBlockHeight};
  const float column = ColumnWidth(panelWidth);
  for (Kind& kind : kinds) {
    kind.grids[0]->cellSize = {column, kCaptionRowHeight};
    kind.grids[1]->cellSize = {column, kCountRowHeight};
  }
}

void KeypadPanel::FitIcons(IconFit fit) {
  if (fit == IconFit::AsDesigned) return;
  for (std::size_t i = 0; i < kindIcons.size(); ++i) {
    platform::GameObject& icon = kindIcons[i]->gameObject();
    if (fit == IconFit::Hidden) {
      icon.SetActive(false);
      continue;
    }
    platform::RectTransform* rect = kindIcons[i]->rectTransform();
    const IconPose pose = HalvedIconPose(static_cast<int>(i), rect->rect().width);
    icon.transform().set_localScale(pose.scale);
    rect->anchoredPosition = pose.anchoredPosition;
  }
}

void KeypadPanel::FitKeypadIntoItsArea() {
  if (!keypadArea) return;
  const platform::Rect area = keypadArea->rect();
  const float width = grid->preferredWidth(), height = grid->preferredHeight();
  if (width <= 0 || height <= 0) return;
  // Shrinks to the tighter side and never enlarges: a 400 x 500 grid in a 300 x 400 area gives
  // min(1, 0.75, 0.8) = 0.75. A negative area would mirror the keys, so the scale stops at 0.
  const float scale = std::max(0.f, std::min({1.f, area.width / width, area.height / height}));
  grid->transform().set_localScale({scale, scale, 1});
}

void KeypadPanel::TintFieldsThatAreNotNumbers() {
  // A field without a target graphic is passed over and keeps its look.
  for (InputField* field : counts_.fields)
    if (platform::Graphic* background = field->target())
      background->color = ParseCount(field->text()) ? fieldColor : errorColor;
}

}  // namespace calc
