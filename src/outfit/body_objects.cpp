/*
 * Turns a body number back into its part and its name by undoing the header's arithmetic. With 18
 * parts to a block, gender bodies take 0 to 35, ghosts 36 to 89, suits 90 to 233 and bases 234 to
 * 245. The Has functions mark the numbers inside those blocks that have no object.
 */
#include "outfit/body_objects.h"

namespace outfit {

namespace {

bool MaleHas(Part part) { return part != Part::Eyelash && part != Part::Shirt; }

bool GhostHas(Part part) {
  return part != Part::Legs && part != Part::Eyelash && part != Part::Undergarment && part != Part::Shirt;
}

bool SuitHas(Part part) {
  return part == Part::Torso || part == Part::TopArm || part == Part::TopArmShoot || part == Part::BotArm ||
         part == Part::Legs;
}

const char* GhostName(int set) {
  static constexpr const char* kNames[kGhostCount] = {"ghost", "blueGhost", "purpleGhost"};
  return kNames[set];
}

const char* SuitName(int set) {
  static constexpr const char* kNames[kSuitCount] = {"m", "gf", "ss", "ls"};
  return kNames[set];
}

}  // namespace

const char* PartName(Part part) {
  // Indexed by the enum's value, so the order must follow Part exactly.
  static constexpr const char* kNames[kPartCount] = {
      "Head",   "Torso",      "TopArm",      "TopArmShoot", "BotArm",       "Legs",
      "Pupils1", "Pupils2",   "Eyeballs",    "Eyebrows",    "Eyelash",      "Undergarment",
      "Shirt",  "Cute",       "HoldBreath",  "Dumb",        "DumbPupils1",  "DumbPupils2"};
  return kNames[int(part)];
}

const char* BaseName(Base base) {
  // The same holds here for the order of Base.
  static constexpr const char* kNames[kBaseCount] = {
      "normalBase",     "specialBase",   "rollerBase",    "frostBase", "bouncerBase",      "cybernaticBase",
      "birdTribeBase",  "roboChickBase", "mountBase",     "spaceWarriorBase", "magicEggBase", "roboRoosterBase"};
  return kNames[int(base)];
}

// Also answers for numbers without an object, and leaves *part alone when it returns false.
bool BodyPartOf(int id, Part* part) {
  if (id < 0 || id >= kBaseIds) return false;
  const int offset = id < kGhostIds ? id : id < kSuitIds ? id - kGhostIds : id - kSuitIds;
  *part = Part(offset % kPartCount);
  return true;
}

std::string BodyObjectName(int id) {
  if (id < 0 || id >= kBodyIds) return {};
  if (id >= kBaseIds) return BaseName(Base(id - kBaseIds));
  Part part{};
  BodyPartOf(id, &part);
  if (id < kGhostIds) {
    const bool female = id >= kPartCount;
    if (!female && !MaleHas(part)) return {};
    return std::string(female ? "female" : "male") + PartName(part);
  }
  if (id < kSuitIds) {
    if (!GhostHas(part)) return {};
    return std::string(GhostName((id - kGhostIds) / kPartCount)) + PartName(part);
  }
  if (!SuitHas(part)) return {};
  // Blocks alternate male and female within each set. For 149: 59 / 18 is block 3, so set 1 and
  // female, and 59 % 18 = 5 is Legs, giving "gffemaleLegs".
  const int block = (id - kSuitIds) / kPartCount;
  return std::string(SuitName(block / 2)) + (block % 2 ? "female" : "male") + PartName(part);
}

}  // namespace outfit
