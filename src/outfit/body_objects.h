#pragma once
// The character's fixed objects, numbered for the equip rules: the male and
// the female base body, three ghost bodies, four replacement bodies for
// each gender, and the twelve bases at the feet. Numbers are laid out by
// arithmetic (gender or set, then part), so a few numbers name no object;
// BodyObjectName tells which do. The catalogue's visuals are numbered after
// them, from kBodyIds.
#include <string>

namespace outfit {

enum class Part {
  Head, Torso, TopArm, TopArmShoot, BotArm, Legs, Pupils1, Pupils2, Eyeballs, Eyebrows, Eyelash,
  Undergarment, Shirt, Cute, HoldBreath, Dumb, DumbPupils1, DumbPupils2
};
inline constexpr int kPartCount = 18;

enum class Ghost { ghost, blueGhost, purpleGhost };
inline constexpr int kGhostCount = 3;
// Replacement bodies: mannequin, green fullsuit, shadowsuit, lightsuit.
enum class Suit { m, gf, ss, ls };
inline constexpr int kSuitCount = 4;

enum class Base {
  normalBase, specialBase, rollerBase, frostBase, bouncerBase, cybernaticBase, birdTribeBase, roboChickBase,
  mountBase, spaceWarriorBase, magicEggBase, roboRoosterBase
};
inline constexpr int kBaseCount = 12;

inline constexpr int kGhostIds = 2 * kPartCount;
inline constexpr int kSuitIds = kGhostIds + kGhostCount * kPartCount;
inline constexpr int kBaseIds = kSuitIds + kSuitCount * 2 * kPartCount;
inline constexpr int kBodyIds = kBaseIds + kBaseCount;

constexpr int GenderPart(bool female, Part part) { return (female ? kPartCount : 0) + int(part); }
constexpr int GhostPart(Ghost set, Part part) { return kGhostIds + int(set) * kPartCount + int(part); }
constexpr int SuitPart(Suit set, bool female, Part part) {
  return kSuitIds + (int(set) * 2 + (female ? 1 : 0)) * kPartCount + int(part);
}
constexpr int BaseObject(Base base) { return kBaseIds + int(base); }

const char* PartName(Part part);
const char* BaseName(Base base);
// The object's name as the character's builder names it ("maleHead",
// "blueGhostTopArmShoot", "gffemaleLegs", "frostBase"), or "" for a number
// that names no object.
std::string BodyObjectName(int id);
// Which part a body number stands for (bases have none).
bool BodyPartOf(int id, Part* part);

}  // namespace outfit
