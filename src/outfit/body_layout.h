#pragma once
// Where the character's pictures stand and in which order they are drawn.
//
// The character is drawn on a frame of 48 x 56 art pixels (x to the right,
// y downward from the top-left corner). Every picture belongs to one body
// anchor, a fixed rectangle of that frame, and is drawn exactly over it: a
// picture's anchor is the folder of its resource path ("Outfit/Hat/Red Cap"
// stands on the Hat anchor), and the art generator draws it at the anchor's
// size. Layers put the body behind its clothes and the clothes in the order
// the game stacks them.
#include <optional>
#include <string_view>

#include "outfit/body_objects.h"
#include "outfit/wearables_data.h"

namespace outfit {

inline constexpr int kFrameWidth = 48;
inline constexpr int kFrameHeight = 56;

struct Anchor {
  std::string_view name;
  int x, y, width, height;
};

// The anchor named so, or nothing.
std::optional<Anchor> AnchorNamed(std::string_view name);
// The anchor of a picture path "Outfit/<Anchor>/<name>", or nothing.
std::optional<Anchor> AnchorOfPicture(std::string_view path);
// The picture path of a body object ("Outfit/Character/<Anchor>/maleHead").
std::string BodyPicture(int id);
std::optional<Anchor> BodyAnchor(int id);

// Sorting order of a body object, and of a visual of a record.
int BodyLayer(int id);
int VisualLayer(const WearablesData& wd, const Visual& visual);

}  // namespace outfit
