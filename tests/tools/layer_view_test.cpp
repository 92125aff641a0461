// The hidden and locked categories of a world's view, and their text.
#include <gtest/gtest.h>

#include "tools/layer_view.h"

namespace tools {
namespace {

using storage::ItemType;

// The name is looked at before the type: "Custom3alt" is stored as Props and still belongs to
// Custom. Locking Custom therefore leaves ordinary items of type Blocks free.
TEST(LayerViewTest, CustomBlocksAreAGroupOfTheirOwn) {
  EXPECT_EQ(GroupOf("Custom3", ItemType::Blocks), LayerGroup::Custom);
  EXPECT_EQ(GroupOf("Custom3alt", ItemType::Props), LayerGroup::Custom);
  EXPECT_EQ(GroupOf("Soil Block", ItemType::Blocks), LayerGroup::Blocks);
  EXPECT_EQ(GroupOf("Barrel", ItemType::Props), LayerGroup::Props);
  EXPECT_EQ(GroupOf("Wire", ItemType::Wires), LayerGroup::Wires);
  LayerView view;
  view.locked[std::size_t(LayerGroup::Custom)] = true;
  EXPECT_TRUE(view.Locks("Custom1", ItemType::Blocks));
  EXPECT_FALSE(view.Locks("Soil Block", ItemType::Blocks));
}

// The text lists groups in a fixed order, whatever order they were read in, and a view with
// nothing set gives an empty text.
TEST(LayerViewTest, TheTextReadsBackAndUnknownNamesArePassedBy) {
  LayerView view;
  view.hidden[std::size_t(LayerGroup::Props)] = view.hidden[std::size_t(LayerGroup::Wires)] = true;
  view.locked[std::size_t(LayerGroup::Blocks)] = view.locked[std::size_t(LayerGroup::Custom)] = true;
  EXPECT_EQ(LayerViewText(view), "hidden=Props,Wires;locked=Blocks,Custom");
  EXPECT_EQ(ReadLayerView(LayerViewText(view)), view);
  EXPECT_EQ(LayerViewText(LayerView{}), "");
  struct Case {
    const char* text;
    const char* readsAs;
  };
  // Each text is read and written again, so readsAs is its normal form. In the second case Lava,
  // the empty name between two commas and the unknown part "shown" drop out, while Wires after
  // them still counts. Names are case-sensitive, so "locked=blocks" locks nothing.
  const Case cases[] = {
      {"", ""},
      {"locked=Blocks,Lava,,Wires;shown=Props", "locked=Blocks,Wires"},
      {"hidden=Custom,Specials", "hidden=Specials,Custom"},
      {"hidden;=;locked=blocks", ""},
      {"picture=shown;hidden=Props", "hidden=Props;picture=shown"},
      {"picture=all;picture=", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LayerViewText(ReadLayerView(c.text)), c.readsAs) << c.text;
}

}  // namespace
}  // namespace tools
