#pragma once
// Turns a manifest into the pictures that ship with the app: every item and
// every alternative, switch and animation picture, under the resource paths
// the planner looks them up by.
#include <filesystem>
#include <string>
#include <vector>

#include "canvas.h"
#include "manifest.h"

namespace assetgen {

struct Picture {
  std::string path;  // resource path without ".png"
  Canvas canvas;
  const ArtItem* item;
};

// Draws every picture. Throws ArtError for a mistake in the manifest or two
// pictures with the same path.
std::vector<Picture> DrawAll(const Manifest& manifest);

// The "sprites.json" that tells the engine's Resources about pictures whose
// pixels per unit or pivot differ from the defaults; keys in byte order.
std::string SpriteLooksJson(const std::vector<Picture>& pictures);

}  // namespace assetgen
