/*
 * Holds the one table of backgrounds, built on the first call and shared by later callers.
 */
#include "tools/world_backgrounds.h"

namespace tools {

std::span<const WorldBackgroundArt> WorldBackgroundList() {
  static const std::vector<WorldBackgroundArt> list = {
      {"Day", {{"Day Sky", 0.95f}, {"Day Hills", 0.7f}, {"Day Meadow", 0.4f}}},
      {"Dusk", {{"Dusk Sky", 0.95f}, {"Dusk Mountains", 0.75f}, {"Dusk Hills", 0.45f}}},
      {"Night", {{"Night Sky", 0.98f}, {"Night Hills", 0.6f}}},
      {"Caves", {{"Cave Wall", 0.8f}, {"Cave Rocks", 0.5f}}},
      {"Snow", {{"Snow Sky", 0.95f}, {"Snow Peaks", 0.75f}, {"Snow Forest", 0.45f}}},
      {"Desert", {{"Desert Sky", 0.95f}, {"Desert Mesas", 0.7f}, {"Desert Dunes", 0.4f}}},
  };
  // The span only views the list, which is static and so outlives the call.
  return list;
}

}  // namespace tools
