/*
 * Turns slot and cover values into the record's member spellings, using each enum value as a table
 * index.
 */
#include "outfit/wearables_data.h"

namespace outfit {

const char* SlotName(Slot slot) {
  // Must keep the order of Slot: back is 1 and body is 22, the last of 23.
  static constexpr const char* kNames[kSlotCount] = {
      "weapons", "back", "tail",  "bottom_Item", "gloves", "shirt", "pants",    "tights",
      "neck",    "shoes", "lens", "hat",         "hair",   "beard", "mask",     "nose",
      "ears",    "earrings", "eyebrows", "glasses", "teeth", "familiar", "body"};
  return kNames[int(slot)];
}

const char* CoverName(Cover part) {
  static constexpr const char* kNames[kCoverCount] = {"head", "torso", "topArm", "botArm",
                                                      "legs", "eyeball", "pupils", "underGarment"};
  return kNames[int(part)];
}

}  // namespace outfit
