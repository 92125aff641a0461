#pragma once
// Pictures and texts that ship with the app, looked up by resource path:
// "Planner/Blocks/Soil Block" is the file "Planner/Blocks/Soil Block.png"
// below the resource root.
//
// The root is, in this order: the folder given to SetRoot; the environment
// variable QT_RESOURCES; the folder "resources" beside the running program;
// for an installed program, PREFIX/share/quorvel-tools/resources.
//
// Sprites are named after their file (without ".png"), point-filtered,
// 32 pixels per unit with the pivot in the centre unless the root's
// "sprites.json" (written by the picture generator) gives other values for
// that path. Loaded pictures are cached and shared: the same path gives the
// same SpritePtr until the root changes, so callers must not modify them.
//
// Resource paths are built from names found in world files, so a path is
// refused (as missing, with one log line) unless it stays below the root:
// segments separated by "/", none empty, "." or "..", no "\" and no control
// characters.
//
// Main thread only.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace platform {

class Resources {
 public:
  // An empty path goes back to the default root.
  static void SetRoot(const std::filesystem::path& root);
  static std::filesystem::path Root();

  // The sprite of root/path.png, or nullptr if there is none or it does not decode.
  static SpritePtr LoadSprite(std::string_view path);
  // Every ".png" standing directly in the folder, ordered by the byte values
  // of their names (so "Zinc" comes before "apple"); empty for a missing folder.
  static std::vector<SpritePtr> LoadAllSprites(std::string_view folder);
  // The texture of root/path.png, shared with its sprite, or nullptr.
  static TexturePtr LoadTexture(std::string_view path);
  // The text of root/path; a path whose last segment has no extension means
  // root/path.txt. Nothing for a missing file.
  static std::optional<std::string> LoadText(std::string_view path);

  static bool IsSafePath(std::string_view path);
  // Forgets every cached picture (the next load reads the files again).
  static void ClearCache();
};

}  // namespace platform
