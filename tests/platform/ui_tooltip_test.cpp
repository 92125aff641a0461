// Which words a tooltip says over an element: the nearest TooltipText on it
// or its parents, else the tooltip's own textFor.
#include "platform/ui/tooltip.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/tooltip_text.h"

namespace platform {
namespace {

// Three nested objects: bar holds button, button holds icon. The members must stay in this order,
// as each is created with the one before it as parent.
class TooltipWordsTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject* bar = GameObject::Create("bar");
  GameObject* button = GameObject::Create("button", &bar->transform());
  GameObject* icon = GameObject::Create("icon", &button->transform());
};

TEST_F(TooltipWordsTest, TheNearestTooltipTextOnTheElementOrAParentSpeaks) {
  EXPECT_EQ(TooltipText::For(icon), "");
  TooltipText::Give(*bar, [] { return std::string("The bar"); });
  EXPECT_EQ(TooltipText::For(icon), "The bar");
  TooltipText::Give(*button, [] { return std::string("Select (L)"); });
  // The button is one step from the icon and the bar two, so the button's words win, while the bar
  // keeps its own.
  EXPECT_EQ(TooltipText::For(icon), "Select (L)");
  EXPECT_EQ(TooltipText::For(bar), "The bar");
  TooltipText* first = button->GetComponent<TooltipText>();
  // Give returns the component it filled; the same address shows that no second one was added
  // beside it.
  EXPECT_EQ(&TooltipText::Give(*button, [] { return std::string("Select (K)"); }), first)
      << "giving again replaces the words";
  EXPECT_EQ(TooltipText::For(icon), "Select (K)");
  EXPECT_EQ(TooltipText::For(nullptr), "");
}

TEST_F(TooltipWordsTest, TheTooltipsOwnWordsSpeakWhereNoTooltipTextDoes) {
  auto* tooltip = GameObject::Create("layer")->AddComponent<Tooltip>();
  // The handler can be given a null object, so it checks before asking for the name.
  tooltip->textFor = [](const GameObject* object) { return object ? object->name() + " slot" : std::string(); };
  EXPECT_EQ(tooltip->TextFor(icon), "icon slot");
  TooltipText::Give(*button, [] { return std::string("Select (L)"); });
  // A TooltipText on the parent goes before the tooltip's own textFor.
  EXPECT_EQ(tooltip->TextFor(icon), "Select (L)");
  // An empty textFor must yield no words and not be called.
  tooltip->textFor = nullptr;
  EXPECT_EQ(tooltip->TextFor(bar), "");
}

}  // namespace
}  // namespace platform
