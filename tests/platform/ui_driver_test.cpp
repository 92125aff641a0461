// The scene tests' driver clicks an element where the screen draws it, also
// when the frame's own layout missed it.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/ui_factory.h"
#include "support/ui_driver.h"

namespace platform {
namespace {

TEST(UiDriver, ClicksARowListedAfterTheLayoutWhereItIsDrawn) {
  Engine engine;
  engine.screen = {1280, 800};
  UiFactory ui;
  Canvas* canvas = ui.CreateCanvas("Canvas");
  ui.CreateEventSystem();
  GameObject* rows = ui.CreateScrollGrid("rows", &canvas->transform(), {400, 100}, {0, 10});
  std::string clicked;
  auto addRow = [&](const std::string& name) {
    ui.CreateButton(name, &rows->transform(), name)->onClick.AddListener([&clicked, name] { clicked = name; });
  };
  addRow("first");
  testsupport::UiDriver driver{engine};
  driver.Frames(1);
  addRow("second");
  addRow("third");

  driver.Click("third");

  EXPECT_EQ(clicked, "third");
}

}  // namespace
}  // namespace platform
