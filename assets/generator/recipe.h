#pragma once
// Runs the drawing steps of a manifest on a canvas. Steps are looked up by
// their first word (the list is in assets/README.md); $variables are
// replaced first ($k is the frame or switch number, others come from "use"),
// then {expressions}.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"
#include "manifest.h"

namespace assetgen {

class Recipe {
 public:
  // Noise and scatter seeds start from the item's name, so two items drawn
  // with the same steps still differ, and every picture of one item matches.
  Recipe(const Manifest& manifest, std::string_view itemName);

  // Throws ArtError naming the step's file and line.
  void Draw(const std::vector<OpLine>& ops, int number, Canvas& canvas) const;

 private:
  using Variables = std::map<std::string, std::string, std::less<>>;
  void DrawSteps(const std::vector<OpLine>& ops, const Variables& variables, int depth, Canvas& canvas) const;
  void DrawStep(const OpLine& op, const Variables& variables, int depth, Canvas& canvas) const;

  const Manifest& manifest_;
  std::uint64_t seed_;
};

}  // namespace assetgen
