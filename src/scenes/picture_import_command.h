#pragma once
// `quorvel-tools world import-picture PICTURE WORLD [options]`: a picture
// laid on a world file's grid, centred and standing on the base rows, by
// the same plan as a paste in the planner. WORLD is made when missing; a
// world open in the app is left alone. The file gets a fresh thumbnail and
// is replaced atomically.
//
//   --width N                          cells across (1 to 80)
//   --layer blocks|backgrounds|both    the items it may use
//   --dither                           mix items into in-between colours
//   --items N                          at most N different items
//   --lively                           items that animate or glow may be used
//   --custom-blocks                    the picture cut into custom blocks instead
#include <ostream>
#include <string>
#include <vector>

namespace scenes {

// `args` are the words after "import-picture". Returns 0, or 2 with one
// line on `err`; what it did goes to `out`.
int ImportPictureCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace scenes
