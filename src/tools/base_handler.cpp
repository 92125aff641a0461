/*
 * Lays three rows, one tile per column from startPosX up to but not including endPosX: 80 tiles,
 * -39 to 40, by default. An unset template leaves its row out.
 */
#include "tools/base_handler.h"

namespace tools {

void BaseHandler::Start() {
  FillRow(baseLava, startPosY);
  FillRow(baseMix, startPosY + 1);
  FillRow(baseBlock, startPosY + 2);
}

void BaseHandler::FillRow(const Template& tile, int y) {
  if (!tile) return;
  for (currentPosX = startPosX; currentPosX < endPosX; ++currentPosX) {
    platform::GameObject* object = tile(transform());
    object->transform().set_position({float(currentPosX), float(y), 0});
    currentobj = object;
  }
}

}  // namespace tools
