#pragma once
// The app's look and the few builders every screen is made of, so the menu,
// the planner and the outfit designer share one style: dark slate panels,
// a warm accent, DejaVu text, buttons whose hover, pressed and disabled
// states show.
#include <string>

#include "platform/base/math.h"
#include "platform/ui/text_anchor.h"

namespace platform {
struct UiStyle;
class Button;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Slider;
class Text;
class Transform;
}  // namespace platform

namespace scenes {

struct Theme {
  platform::Color background = platform::Color::Rgb(24, 28, 38);
  platform::Color sidebar = platform::Color::Rgb(32, 38, 52);
  platform::Color panel = platform::Color::Rgb(40, 47, 64);
  platform::Color panelRaised = platform::Color::Rgb(52, 61, 82);
  platform::Color dim = platform::Color::Rgb(8, 10, 16, 190);
  platform::Color button = platform::Color::Rgb(64, 76, 104);
  platform::Color accent = platform::Color::Rgb(232, 160, 64);
  platform::Color danger = platform::Color::Rgb(196, 72, 64);
  platform::Color text = platform::Color::Rgb(236, 239, 244);
  platform::Color textMuted = platform::Color::Rgb(160, 170, 190);
  platform::Color textOnAccent = platform::Color::Rgb(30, 24, 16);
  platform::Color field = platform::Color::Rgb(22, 26, 36);
  int bodySize = 18;
  int labelSize = 20;
  int headingSize = 30;
  int titleSize = 64;
};

const Theme& AppTheme();
// The same look for screens built with the toolkit's factory.
const platform::UiStyle& AppUiStyle();

enum class ButtonKind { Normal, Accent, Danger, Flat };

// Placement inside the parent: anchors (fractions of the parent) and the
// offsets of the lower-left and upper-right corners from them, in canvas units.
void Place(platform::RectTransform& rect, platform::Vector2 anchorMin, platform::Vector2 anchorMax,
           platform::Vector2 offsetMin = {}, platform::Vector2 offsetMax = {});
// A fixed-size element whose pivot sits at `anchor` of the parent plus `position`.
void PlaceFixed(platform::RectTransform& rect, platform::Vector2 anchor, platform::Vector2 position,
                platform::Vector2 size, platform::Vector2 pivot = {0.5f, 0.5f});
void Stretch(platform::RectTransform& rect, float margin = 0);

// A screen-space canvas laid out for 1280 x 800 and scaled with the window.
platform::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
platform::GameObject* MakeEventSystem();
// An element with a rectangle and nothing drawn.
platform::GameObject* MakeGroup(const std::string& name, platform::Transform& parent);
platform::Image* MakePanel(const std::string& name, platform::Transform& parent, platform::Color color);
platform::Text* MakeText(const std::string& name, platform::Transform& parent, const std::string& text, int size,
                         platform::TextAnchor alignment = platform::TextAnchor::MiddleLeft,
                         platform::Color color = AppTheme().text);
// A button with a caption child named "Text".
platform::Button* MakeButton(const std::string& name, platform::Transform& parent, const std::string& caption,
                             ButtonKind kind = ButtonKind::Normal, int textSize = AppTheme().labelSize);
// A scrolling list laid out as a grid of cells: a clipping viewport over
// `parent` and the content object (returned) that holds the entries.
platform::GameObject* MakeScrollGrid(const std::string& contentName, platform::Transform& parent,
                                     platform::Vector2 cellSize, platform::Vector2 spacing);
platform::Slider* MakeProgressBar(const std::string& name, platform::Transform& parent);
// A one-line text field with a placeholder; its text child is named "Text".
platform::InputField* MakeInputField(const std::string& name, platform::Transform& parent,
                                     const std::string& placeholder);

}  // namespace scenes
