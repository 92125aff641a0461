/*
 * Works out which numbered pictures of the character are shown and with which material, without
 * touching the scene. A press enters through EquipThis, which rebuilds the bare body, runs a
 * section for each slot the record takes, then hides covered parts, picks the base at the feet and
 * colours what is drawn. Sections take an old record off through UnequipCheck, which frees its
 * slots and repeats the rebuilding. Slots and materials are pointers into the catalogue (or to
 * baseMat_), so the catalogue must outlive this object. In break mode most slots are emptied after
 * a press, and the shown flags tell what is on.
 */
#include "outfit/equip_rules.h"

#include <algorithm>
#include <initializer_list>

namespace outfit {

namespace {

using S = Slot;

// The order in which EquipThis runs its sections.
constexpr std::array<Slot, kSlotCount> kSectionOrder = {
    S::weapons, S::back,  S::tail,  S::bottom_Item, S::gloves, S::shirt,    S::pants,    S::tights,
    S::neck,    S::shoes, S::lens,  S::hat,         S::hair,   S::beard,    S::mask,     S::nose,
    S::glasses, S::ears,  S::earrings, S::eyebrows, S::teeth,  S::familiar, S::body};

// The slots that cover body parts, give materials and are forgotten in
// break mode: all but nose, earrings and body.
constexpr std::array<Slot, 20> kDressSlots = {
    S::weapons, S::back,  S::tail, S::bottom_Item, S::gloves, S::shirt, S::pants,    S::tights,   S::neck,
    S::shoes,   S::lens,  S::hat,  S::hair,        S::beard,  S::mask,  S::ears,     S::eyebrows, S::glasses,
    S::teeth,   S::familiar};

// In the order of the Ghost enum, because GhostRingSet returns the index and ShowGhost casts it to
// a Ghost.
constexpr std::array<const char*, kGhostCount> kRingNames = {"Ghost Ring", "Blue Ghost Ring", "Purple Ghost Ring"};
// In the order of the Suit enum, for the same kind of cast in ShowSuit. The names are looked for
// in the body slot.
constexpr std::array<const char*, kSuitCount> kSuitNames = {"Mannequin Mask", "Green Fullsuit", "Shadowsuit",
                                                             "Lightsuit"};
// Masks under which BaseParts hides the base body's eyebrows.
constexpr std::array<const char*, 6> kBrowlessMasks = {"Dark Sprite Mask", "Pixel Head",      "Turtle Mask",
                                                        "Skull Mask",       "Bunnynator Mask", "Flaming Mask"};
// Cleared by BaseParts before a ring's ghost is drawn. Legs are left out, since ShowGhost shows
// none.
constexpr std::array<Part, 12> kGhostBodyParts = {Part::Head,     Part::Torso,    Part::TopArm,  Part::TopArmShoot,
                                                  Part::BotArm,   Part::Pupils1,  Part::Pupils2, Part::Eyeballs,
                                                  Part::Eyebrows, Part::Dumb,     Part::DumbPupils1,
                                                  Part::DumbPupils2};
constexpr std::array<Part, 5> kSuitParts = {Part::Torso, Part::TopArm, Part::TopArmShoot, Part::BotArm, Part::Legs};
// Parts that take the skin material. Eyebrows are coloured apart, and ColorChanger leaves the eyes
// and the undergarment alone.
constexpr std::array<Part, 9> kSkinParts = {Part::Head,  Part::Cute,   Part::HoldBreath,  Part::Dumb, Part::Torso,
                                            Part::TopArm, Part::TopArmShoot, Part::BotArm, Part::Legs};

// Footwear with a base of its own. With needsMount set the name alone is not enough: the record
// must have its mount flag too.
struct SpecialShoes {
  const char* name;
  bool needsMount;
  Base base;
};
constexpr std::array<SpecialShoes, 9> kSpecialShoes = {{
    {"Green Bouncer Shoes", false, Base::bouncerBase},
    {"Frost Skates", false, Base::frostBase},
    {"Black Roller Blades", false, Base::rollerBase},
    {"Cybernatic Pants", false, Base::cybernaticBase},
    {"Bird Tribe Legs", false, Base::birdTribeBase},
    {"Robochick Suit", false, Base::roboChickBase},
    {"Roborooster Suit", false, Base::roboRoosterBase},
    {"Space Warrior Jet", true, Base::spaceWarriorBase},
    {"Magic Egg", true, Base::magicEggBase},
}};

// True for the pair in either order, so it does not matter which of the two was put on first.
bool IsBrownBagAndDragon(const WearablesData& a, const WearablesData& b) {
  return (a.name == "Brown Paper Bag" && b.name == "Dragon Hybrid Mask") ||
         (a.name == "Dragon Hybrid Mask" && b.name == "Brown Paper Bag");
}

// First of the visuals the record has, or an absent one.
const Visual& FirstOf(std::initializer_list<const Visual*> choices) {
  // Static because the function returns a reference, which must stay valid after the call.
  static const Visual kAbsent;
  for (const Visual* v : choices)
    if (*v) return *v;
  return kAbsent;
}

}  // namespace

EquipRules::EquipRules(const WearablesList& catalogue, platform::Material baseMat)
    : catalogue_(catalogue), baseMat_(std::move(baseMat)) {
  // Even an empty catalogue leaves room for the fixed body: 36 gender parts, 54 ghost parts, 144
  // suit parts and 12 bases make 246 numbers.
  const int count = std::max(kBodyIds, catalogue.visualCount);
  shown_.assign(count, 0);
  parent_.assign(count, -1);
  material_.assign(count, &baseMat_);
  // The start state as the scene is authored: the male body and the normal
  // base shown; of the catalogue only the idle looks and named parts, which
  // wait under their hidden main visuals.
  for (Part part : {Part::Head, Part::Torso, Part::TopArm, Part::BotArm, Part::Legs, Part::Pupils1, Part::Pupils2,
                    Part::Eyeballs, Part::Eyebrows, Part::Undergarment})
    shown_[GenderPart(false, part)] = 1;
  shown_[BaseObject(Base::normalBase)] = 1;
  for (int i = 0; i < WearablesList::kListCount; ++i)
    for (const WearablesData& wd : catalogue.List(i)) {
      // ewpr and dumb get no parent, because the sections show them while the main visual is
      // hidden.
      for (const Visual* v : {&wd.idle, &wd.shoot, &wd.fIdle, &wd.fShoot, &wd.hairHat, &wd.fhairHat})
        if (*v) parent_[v->id] = wd.baseObj.id;
      if (wd.idle) shown_[wd.idle.id] = 1;
      // The position in this list is what Save writes for a slot, so it depends on the order of
      // the lists and of their records.
      records_.push_back(&wd);
      // Guns, shirts and gloves are also kept apart, so GunHeld and ArmPose need not walk the
      // whole catalogue.
      if (wd.weapons && wd.gun) guns_.push_back(&wd);
      if (wd.shirt) shirts_.push_back(&wd);
      if (wd.gloves) gloves_.push_back(&wd);
      for (const NamedPart& part : wd.parts) {
        parent_[part.visual.id] = wd.baseObj.id;
        shown_[part.visual.id] = 1;
        parts_.push_back(&part);
      }
    }
}

const WearablesData* EquipRules::RecordAt(int index) const {
  return index >= 0 && index < int(records_.size()) ? records_[index] : nullptr;
}

// Null and a record from elsewhere both give -1, which Load reads back as an empty slot.
int EquipRules::IndexOf(const WearablesData* wd) const {
  const auto it = std::find(records_.begin(), records_.end(), wd);
  return wd && it != records_.end() ? int(it - records_.begin()) : -1;
}

bool EquipRules::AnythingShown() const {
  return std::any_of(records_.begin(), records_.end(), [this](const WearablesData* wd) { return LookShown(*wd); });
}

// A record held in a slot counts even while its look is hidden.
bool EquipRules::OnCharacter(const WearablesData& wd) const {
  return LookShown(wd) || std::find(slots_.begin(), slots_.end(), &wd) != slots_.end();
}

RulesState EquipRules::Save() const {
  RulesState state{female, breakMe, {}, shown_};
  for (int s = 0; s < kSlotCount; ++s) state.slots[s] = IndexOf(slots_[s]);
  return state;
}

// Checks the whole state before the first assignment, so a refused one leaves the outfit as it
// was. A different number of flags means another catalogue, and each slot must be empty (-1) or
// name a record that fits it. Materials are not part of the state; ColorChanger works them out
// again from the slots.
bool EquipRules::Load(const RulesState& state) {
  if (state.shown.size() != shown_.size()) return false;
  for (int s = 0; s < kSlotCount; ++s)
    if (state.slots[s] != -1 && (!RecordAt(state.slots[s]) || !Takes(*RecordAt(state.slots[s]), Slot(s))))
      return false;
  female = state.female;
  breakMe = state.breakMe;
  for (int s = 0; s < kSlotCount; ++s) slots_[s] = RecordAt(state.slots[s]);
  shown_ = state.shown;
  ColorChanger();
  return true;
}

// A negative number is ignored, here and in Hide and SetMaterial. Any other must be below the
// count set in the constructor.
void EquipRules::Show(int id) {
  if (id >= 0) shown_[id] = 1;
}

void EquipRules::Hide(int id) {
  if (id >= 0) shown_[id] = 0;
}

void EquipRules::SetMaterial(int id, const platform::Material& mat) {
  if (id >= 0) material_[id] = &mat;
}

// Outside break mode the weapons slot decides. In break mode that slot is emptied after a press,
// so a gun counts as held when either of its two pictures is shown.
bool EquipRules::GunHeld() const {
  if (!breakMe) return Worn(S::weapons) && Worn(S::weapons)->gun;
  return std::any_of(guns_.begin(), guns_.end(),
                     [this](const WearablesData* gun) { return shown(gun->baseObj) || shown(gun->ewpr); });
}

bool EquipRules::WornOrDrawn(const WearablesData& wd, Slot s) const {
  return Worn(s) == &wd || (breakMe && shown(wd.baseObj));
}
bool EquipRules::DumbHatWorn() const { return Worn(S::hat) && Worn(S::hat)->dumbHead; }

// Rings are looked for in the gloves slot. The index found is also the ghost to draw; -1 means no
// ring is worn.
int EquipRules::GhostRingSet() const {
  for (int set = 0; set < kGhostCount; ++set)
    if (Named(S::gloves, kRingNames[set])) return set;
  return -1;
}

int EquipRules::SuitSet() const {
  for (int set = 0; set < kSuitCount; ++set)
    if (Named(S::body, kSuitNames[set])) return set;
  return -1;
}

// Gives the body without regard to what clothes cover; hiding covered parts is left to
// PartsRemover.
void EquipRules::Start() {
  BaseParts();
  ShowOnlyBase(Base::normalBase);
}

// The male parts are shown from the constructor on, and BaseParts handles only the current
// gender's, so they would stay visible behind a female body if not hidden here. A male body needs
// nothing.
void EquipRules::ChangeGender() {
  if (!female) return;
  for (Part part : {Part::Legs, Part::Torso, Part::Head, Part::TopArm, Part::BotArm, Part::Undergarment,
                    Part::Eyeballs, Part::Pupils1, Part::Pupils2, Part::Eyebrows})
    Hide(GenderPart(false, part));
}

// Returns the mode from before the switch: true when break mode has just been turned off.
bool EquipRules::BreakAll() {
  breakMe = !breakMe;
  return !breakMe;
}

// ---- Putting on and taking off ----

void EquipRules::EquipThis(const WearablesData& wd) {
  BaseParts();
  ShowOnlyBase(Base::normalBase);
  // In break mode the picture itself tells whether the record is on, and pressing it again just
  // hides it.
  if (breakMe && shown(wd.baseObj)) {
    Hide(wd.baseObj);
  } else {
    // A record may take several slots, and the section that takes it off must end the press:
    // UnequipCheck has emptied its other slots too, so a later section would find its slot free
    // and put the record on again. UnequipCheck has also done the rebuilding that is skipped by
    // returning.
    for (Slot s : kSectionOrder)
      if (Takes(wd, s) && RunSection(s, wd) == Outcome::TookOff) return;
    // With its slot emptied, this record is not taken off by the next one of its kind, so two hats
    // can be drawn together.
    if (breakMe)
      for (Slot s : kDressSlots) slots_[int(s)] = nullptr;
  }
  // Covers are worked out from the final slots. Colours come last because clothes get a material
  // only where they are drawn.
  PartsRemover();
  BaseChanger();
  EKestraWeaponChanger();
  ColorChanger();
}

// Frees every slot the record holds, then rebuilds body, base and colours without it. It does not
// hide the record's own pictures; the sections do that before calling.
void EquipRules::UnequipCheck(const WearablesData& wd) {
  for (auto& held : slots_)
    if (held == &wd) held = nullptr;
  PartsRemover();
  BaseChanger();
  ColorChanger();
  EKestraWeaponChanger();
}

// Slots with no extra looks to choose between, such as back, pants and shoes, fall through to
// PlainSection.
EquipRules::Outcome EquipRules::RunSection(Slot s, const WearablesData& wd) {
  switch (s) {
    case S::weapons: return WeaponsSection(wd);
    case S::gloves: return GlovesSection(wd);
    case S::shirt: return ShirtSection(wd);
    case S::hat: return HatSection(wd);
    case S::hair: return HairSection(wd);
    case S::mask: return MaskSection(wd);
    case S::lens: case S::beard: case S::nose: case S::glasses: case S::ears: case S::earrings:
    case S::eyebrows: case S::teeth:
      return FaceSection(s, wd);
    default: return PlainSection(s, wd);
  }
}

// The pattern of all sections: the same record comes off, a different one in the slot is taken off
// and replaced, and an empty slot is simply filled. The others add the handling of their own
// looks.
EquipRules::Outcome EquipRules::PlainSection(Slot s, const WearablesData& wd) {
  const WearablesData* old = Worn(s);
  if (old == &wd) {
    Hide(wd.baseObj);
    slots_[int(s)] = nullptr;
    UnequipCheck(wd);
    return Outcome::TookOff;
  }
  if (old) {
    Hide(old->baseObj);
    UnequipCheck(*old);
  }
  Show(wd.baseObj);
  slots_[int(s)] = &wd;
  return Outcome::Continue;
}

// dumb replaces the main visual under a hat with dumbHead. Either may be showing, so both are
// hidden when the record comes off.
EquipRules::Outcome EquipRules::FaceSection(Slot s, const WearablesData& wd) {
  const WearablesData* old = Worn(s);
  if (old == &wd) {
    Hide(wd.baseObj);
    Hide(wd.dumb);
    slots_[int(s)] = nullptr;
    UnequipCheck(wd);
    return Outcome::TookOff;
  }
  // The paper bag and the dragon mask are worn together: the old one stays
  // as it is and only this slot passes to the new one.
  const bool shared = old && s != S::lens && s != S::earrings && IsBrownBagAndDragon(*old, wd);
  if (old && !shared) {
    Hide(old->baseObj);
    Hide(old->dumb);
    UnequipCheck(*old);
  }
  // The hat section runs before all of these but lens, so a record that is both hat and beard
  // already finds itself in the hat slot here.
  if (DumbHatWorn() && wd.dumb) Show(wd.dumb);
  else Show(wd.baseObj);
  slots_[int(s)] = &wd;
  return Outcome::Continue;
}

// Hides all four looks, then shows the most fitting one the shirt has. On a female body with a
// gun, fShoot is used only if the shirt has fIdle too; a shirt with just idle and shoot gives
// shoot, and one with idle and fIdle stays at fIdle.
void EquipRules::ShirtPose(const WearablesData& shirt, bool gun) {
  for (const Visual* v : {&shirt.idle, &shirt.shoot, &shirt.fIdle, &shirt.fShoot}) Hide(*v);
  if (female && gun) {
    if (shirt.fIdle && shirt.fShoot) Show(shirt.fShoot);
    else Show(FirstOf({&shirt.fIdle, &shirt.shoot, &shirt.idle}));
  } else if (female) {
    Show(FirstOf({&shirt.fIdle, &shirt.idle}));
  } else if (gun) {
    Show(FirstOf({&shirt.shoot, &shirt.idle}));
  } else {
    Show(shirt.idle);
  }
}

// Gloves without a shooting picture leave the raised hand bare rather than
// draw the hanging hand's glove beside it.
void EquipRules::GlovesPose(const WearablesData& gloves, bool gun) {
  if (gun) {
    Hide(gloves.idle);
    Show(gloves.shoot);
  } else {
    Show(gloves.idle);
    Hide(gloves.shoot);
  }
}

// Walks the lists of shirts and gloves instead of reading two slots, because in break mode several
// can be drawn at once while their slots are empty.
void EquipRules::ArmPose() {
  const bool gun = GunHeld();
  for (const WearablesData* shirt : shirts_)
    if (WornOrDrawn(*shirt, S::shirt)) ShirtPose(*shirt, gun);
  for (const WearablesData* gloves : gloves_)
    if (WornOrDrawn(*gloves, S::gloves)) GlovesPose(*gloves, gun);
}

// The arms, the sleeves and the gloves take their pose from the weapon when
// the body is assembled again (ArmPose), after every press.
EquipRules::Outcome EquipRules::WeaponsSection(const WearablesData& wd) {
  const WearablesData* old = Worn(S::weapons);
  if (old == &wd) {
    Hide(wd.baseObj);
    Hide(wd.ewpr);
    slots_[int(S::weapons)] = nullptr;
    UnequipCheck(wd);
    return Outcome::TookOff;
  }
  if (old) {
    Hide(old->baseObj);
    Hide(old->ewpr);
    UnequipCheck(*old);
  }
  Show(wd.baseObj);
  slots_[int(S::weapons)] = &wd;
  const WearablesData* shirt = Worn(S::shirt);
  // Covers a weapon put on over such a shirt. EKestraWeaponChanger makes the same choice when the
  // shirt changes later.
  if (shirt && shirt->isEKestra && wd.ewpr) {
    Show(wd.ewpr);
    Hide(wd.baseObj);
  }
  return Outcome::Continue;
}

EquipRules::Outcome EquipRules::GlovesSection(const WearablesData& wd) {
  const WearablesData* old = Worn(S::gloves);
  if (old == &wd) {
    // Leaves idle flagged and shoot cleared, as the constructor and the hanging pose have them,
    // waiting under the main visual that is hidden next.
    GlovesPose(wd, false);
    Hide(wd.baseObj);
    // This also empties the slot, which the section does not do itself.
    UnequipCheck(wd);
    return Outcome::TookOff;
  }
  if (old) {
    GlovesPose(*old, false);
    Hide(old->baseObj);
    UnequipCheck(*old);
  }
  Show(wd.baseObj);
  GlovesPose(wd, GunHeld());
  slots_[int(S::gloves)] = &wd;
  return Outcome::Continue;
}

EquipRules::Outcome EquipRules::ShirtSection(const WearablesData& wd) {
  const WearablesData* old = Worn(S::shirt);
  if (old == &wd) {
    ShirtPose(wd, false);
    Hide(wd.baseObj);
    UnequipCheck(wd);
    return Outcome::TookOff;
  }
  if (old) {
    // The old shirt may be in any of its poses, so all its looks go; ShirtPose chooses again if it
    // is put back on.
    for (const Visual* v : {&old->idle, &old->shoot, &old->fIdle, &old->fShoot, &old->baseObj}) Hide(*v);
    UnequipCheck(*old);
  }
  Show(wd.baseObj);
  ShirtPose(wd, GunHeld());
  slots_[int(S::shirt)] = &wd;
  return Outcome::Continue;
}

EquipRules::Outcome EquipRules::HatSection(const WearablesData& wd) {
  const WearablesData* old = Worn(S::hat);
  const WearablesData* hair = Worn(S::hair);
  if (old == &wd) {
    // Gives the hair its full look back. On a female body, hair with neither under-hat look never
    // changed for the hat, so neither branch runs.
    if (hair) {
      if (female && hair->fhairHat) {
        Hide(hair->fhairHat);
        Show(hair->fIdle);
      } else if (!female || hair->hairHat) {
        Hide(hair->hairHat);
        Show(hair->idle);
      }
    }
    Hide(wd.baseObj);
    UnequipCheck(wd);
    return Outcome::TookOff;
  }
  if (old) {
    Hide(old->baseObj);
    UnequipCheck(*old);
  }
  // The new hat decides the hair's look afresh: a noRemove hat leaves the hair whole, another one
  // switches to the under-hat look if there is one. Replacing an ordinary hat with a noRemove one
  // thus takes male hair from hairHat back to idle.
  if (hair) {
    if (female && hair->fhairHat) {
      if (wd.noRemove) {
        Hide(hair->fhairHat);
        Show(hair->fIdle);
      } else {
        Show(hair->fhairHat);
        Hide(hair->fIdle);
      }
    } else if (hair->hairHat) {
      if (wd.noRemove) {
        Hide(hair->hairHat);
        Show(hair->idle);
      } else {
        Show(hair->hairHat);
        Hide(hair->idle);
      }
    }
  }
  Show(wd.baseObj);
  slots_[int(S::hat)] = &wd;
  return Outcome::Continue;
}

void EquipRules::HideHair(const WearablesData& hair) {
  for (const Visual* v : {&hair.idle, &hair.hairHat, &hair.fIdle, &hair.fhairHat, &hair.baseObj}) Hide(*v);
  UnequipCheck(hair);
}

EquipRules::Outcome EquipRules::HairSection(const WearablesData& wd) {
  const WearablesData* old = Worn(S::hair);
  if (old == &wd) {
    HideHair(wd);
    return Outcome::TookOff;
  }
  if (old) HideHair(*old);
  // The constructor flags idle as shown, so hair that also has fIdle would otherwise show both on
  // a female body.
  Hide(wd.idle);
  Show(wd.baseObj);
  const WearablesData* hat = Worn(S::hat);
  // A hat without noRemove calls for an under-hat look, and a female body tries fhairHat before
  // hairHat. Hair with only idle and hairHat shows hairHat under such a hat on either gender, and
  // idle when bare-headed. Hair with no under-hat look is drawn as it is without a hat.
  if (female && hat && wd.fhairHat && !hat->noRemove) Show(wd.fhairHat);
  else if (female && hat && !wd.fhairHat && wd.hairHat) Show(hat->noRemove ? wd.idle : wd.hairHat);
  else if (female) Show(FirstOf({&wd.fIdle, &wd.idle}));
  else if (hat && !hat->noRemove && wd.hairHat) Show(wd.hairHat);
  else Show(wd.idle);
  slots_[int(S::hair)] = &wd;
  return Outcome::Continue;
}

EquipRules::Outcome EquipRules::MaskSection(const WearablesData& wd) {
  const WearablesData* old = Worn(S::mask);
  // Done before the test for the same record, since taking off and replacing both need it.
  if (old) {
    Hide(old->idle);
    Hide(old->fIdle);
  }
  if (old == &wd) {
    Hide(wd.baseObj);
    Hide(wd.dumb);
    UnequipCheck(wd);
    return Outcome::TookOff;
  }
  if (old) {
    Hide(old->baseObj);
    Hide(old->dumb);
    UnequipCheck(*old);
  }
  Show(wd.baseObj);
  slots_[int(S::mask)] = &wd;
  // The reference stays valid, as it names a look inside the record or FirstOf's static absent
  // one.
  const Visual& idleLook = female ? FirstOf({&wd.fIdle, &wd.idle}) : wd.idle;
  Show(idleLook);
  // A mask without a dumb picture keeps its main visual even under a dumbHead hat.
  if (DumbHatWorn() && wd.dumb) {
    Show(wd.dumb);
    Hide(wd.baseObj);
    Show(idleLook);
  } else if (!DumbHatWorn()) {
    Hide(wd.dumb);
  }
  return Outcome::Continue;
}

// ---- The body ----

void EquipRules::ShowBaseBody() {
  // The raised arm and the Dumb, Cute and HoldBreath heads are left out: they are alternatives
  // that later steps bring in.
  for (Part part : {Part::Head, Part::Torso, Part::TopArm, Part::BotArm, Part::Legs, Part::Pupils1, Part::Pupils2,
                    Part::Eyeballs, Part::Eyebrows, Part::Undergarment})
    Show(G(part));
  if (female) {
    Show(G(Part::Eyelash));
    Show(G(Part::Shirt));
  }
}

// Exchanges two sets of three, a head and its pupils, so that one set is shown and the other
// hidden. It takes numbers so that the base body and the ghosts can share it.
void EquipRules::SetDumbHead(int dumb, int dumbPupils1, int dumbPupils2, int head, int pupils1, int pupils2,
                             bool dumbHead) {
  for (int id : {dumb, dumbPupils1, dumbPupils2}) dumbHead ? Show(id) : Hide(id);
  for (int id : {head, pupils1, pupils2}) dumbHead ? Hide(id) : Show(id);
}

void EquipRules::HideBaseBody() {
  for (int part = 0; part < kPartCount; ++part) Hide(G(Part(part)));
}

// Draws torso, arms and legs only; BaseParts then hides the base body, its head included.
void EquipRules::ShowSuit(int set) {
  const Suit suit = Suit(set);
  for (Part part : {Part::Torso, Part::BotArm, Part::Legs}) Show(SuitPart(suit, female, part));
  Show(SuitPart(suit, female, GunHeld() ? Part::TopArmShoot : Part::TopArm));
}

void EquipRules::ShowGhost(int set) {
  const Ghost ghost = Ghost(set);
  auto id = [ghost](Part part) { return GhostPart(ghost, part); };
  for (Part part : {Part::Head, Part::Torso, Part::TopArm, Part::BotArm, Part::Pupils1, Part::Pupils2,
                    Part::Eyeballs, Part::Eyebrows})
    Show(id(part));
  // The raised arm replaces the hanging one. Without a gun it is already hidden, because BaseParts
  // cleared the ghosts first.
  if (GunHeld()) {
    Hide(id(Part::TopArm));
    Show(id(Part::TopArmShoot));
  }
  if (Worn(S::beard) && Worn(S::beard)->diffHead) {
    Hide(id(Part::Head));
    Show(id(Part::Cute));
  } else {
    Show(id(Part::Head));
    Hide(id(Part::Cute));
  }
  // Without a hat the dumb parts stay as BaseParts left them, hidden.
  if (Worn(S::hat))
    SetDumbHead(id(Part::Dumb), id(Part::DumbPupils1), id(Part::DumbPupils2), id(Part::Head), id(Part::Pupils1),
                id(Part::Pupils2), DumbHatWorn());
}

// Assembles the body from nothing, as if no clothes covered it: suits and ghosts are cleared, the
// base body is shown, arm and head are chosen, and a suit or ghost may then take its place. Parts
// hidden by clothes come back here, so PartsRemover has to hide them again afterwards.
void EquipRules::BaseParts() {
  for (int set = 0; set < kSuitCount; ++set)
    for (bool isFemale : {false, true})
      for (Part part : kSuitParts) Hide(SuitPart(Suit(set), isFemale, part));
  for (int set = 0; set < kGhostCount; ++set)
    for (Part part : kGhostBodyParts) Hide(GhostPart(Ghost(set), part));
  ShowBaseBody();
  if (GunHeld()) {
    Hide(G(Part::TopArm));
    Show(G(Part::TopArmShoot));
  } else {
    Hide(G(Part::TopArmShoot));
  }
  ArmPose();
  SetDumbHead(G(Part::Dumb), G(Part::DumbPupils1), G(Part::DumbPupils2), G(Part::Head), G(Part::Pupils1),
              G(Part::Pupils2), DumbHatWorn());
  // The suit is tested first, so with both a suit and a ring worn the suit is drawn and the ghost
  // is not.
  if (const int suit = SuitSet(); suit >= 0) {
    ShowSuit(suit);
    HideBaseBody();
  } else if (const int ring = GhostRingSet(); ring >= 0) {
    ShowGhost(ring);
    HideBaseBody();
  }
  // The female body's own Shirt part gives way to a worn shirt.
  if (female && Worn(S::shirt)) Hide(G(Part::Shirt));
  const bool browless = std::any_of(kBrowlessMasks.begin(), kBrowlessMasks.end(),
                                    [this](const char* name) { return Named(S::mask, name); });
  if (browless || Named(S::hat, "Alien In Head")) Hide(G(Part::Eyebrows));
}

// Does not ask which body is showing, but hides the part on the base body, the ghosts and the
// suits alike. Legs skip the ghosts and heads skip the suits, because ShowGhost and ShowSuit draw
// none.
void EquipRules::HideCovered(const std::array<bool, kCoverCount>& covered) {
  auto isCovered = [&covered](Cover part) { return covered[int(part)]; };
  auto hideEverywhere = [this](Part part, bool ghosts, bool suits) {
    Hide(G(part));
    if (ghosts)
      for (int set = 0; set < kGhostCount; ++set) Hide(GhostPart(Ghost(set), part));
    if (suits)
      for (int set = 0; set < kSuitCount; ++set) Hide(SuitPart(Suit(set), female, part));
  };
  if (isCovered(Cover::head)) {
    hideEverywhere(Part::Head, true, false);
    hideEverywhere(Part::Dumb, true, false);
  }
  if (isCovered(Cover::torso)) hideEverywhere(Part::Torso, true, true);
  // Both arm poses go, so a covered arm stays hidden with or without a gun.
  if (isCovered(Cover::topArm)) {
    hideEverywhere(Part::TopArm, true, true);
    hideEverywhere(Part::TopArmShoot, true, true);
  }
  if (isCovered(Cover::botArm)) hideEverywhere(Part::BotArm, true, true);
  if (isCovered(Cover::legs)) hideEverywhere(Part::Legs, false, true);
  if (isCovered(Cover::eyeball)) Hide(G(Part::Eyeballs));
  if (isCovered(Cover::pupils))
    for (Part part : {Part::Pupils1, Part::Pupils2, Part::DumbPupils1, Part::DumbPupils2}) Hide(G(part));
  if (isCovered(Cover::underGarment)) {
    Hide(G(Part::Undergarment));
    if (female) Hide(G(Part::Shirt));
  }
}

// Picks the extra face that a beard asks for: Cute for diffHead, HoldBreath for hbHead, with
// diffHead winning if both are set. Under a ghost ring neither is shown, as the base body is
// hidden and ShowGhost draws its own Cute.
void EquipRules::SetFaces() {
  const WearablesData* beard = Worn(S::beard);
  const bool ring = GhostRingSet() >= 0;
  if (!beard) {
    Hide(G(Part::Cute));
    Hide(G(Part::HoldBreath));
  } else if (beard->diffHead) {
    if (!ring) {
      Show(G(Part::Cute));
      Hide(G(Part::HoldBreath));
    }
  } else if (beard->hbHead) {
    if (!ring) {
      Show(G(Part::HoldBreath));
      Hide(G(Part::Cute));
    }
  } else {
    Hide(G(Part::Cute));
    Hide(G(Part::HoldBreath));
  }
}

// Starts from the uncovered body each time and joins the covers of all dress slots. If two
// garments cover the torso and one comes off, the other still hides it.
void EquipRules::PartsRemover() {
  BaseParts();
  std::array<bool, kCoverCount> covered{};
  for (Slot s : kDressSlots)
    if (const WearablesData* wd = Worn(s))
      for (int part = 0; part < kCoverCount; ++part) covered[part] = covered[part] || Covers(*wd, Cover(part));
  HideCovered(covered);
  SetFaces();
  const int ring = GhostRingSet();
  // A male body loses its ghost ring once torso or legs are covered. UnequipCheck calls
  // PartsRemover again, but the gloves slot is empty by then, so the inner pass finds no ring and
  // the recursion ends.
  if (!female && ring >= 0 && (covered[int(Cover::torso)] || covered[int(Cover::legs)])) {
    const WearablesData& ringRecord = *Worn(S::gloves);
    Hide(ringRecord.baseObj);
    UnequipCheck(ringRecord);
  }
  if (DumbHatWorn()) {
    // Asked again, because the ring may just have come off.
    if (GhostRingSet() < 0) {
      for (Part part : {Part::Dumb, Part::DumbPupils1, Part::DumbPupils2}) Show(G(part));
      if (const WearablesData* beard = Worn(S::beard); beard && (beard->diffHead || beard->hbHead))
        Hide(G(Part::Dumb));
      // BaseParts hid the dumb head for these suits and the lines above have shown it again, so it
      // is hidden once more.
      if (Named(S::body, "Green Fullsuit") || Named(S::body, "Mannequin Mask"))
        for (Part part : {Part::Dumb, Part::DumbPupils1, Part::DumbPupils2}) Hide(G(part));
    }
  } else {
    Hide(G(Part::DumbPupils1));
    Hide(G(Part::DumbPupils2));
  }
  // Repeated after HideCovered, since the branch for dumb hats may have shown the pupils again.
  if (covered[int(Cover::pupils)]) {
    Hide(G(Part::DumbPupils1));
    Hide(G(Part::DumbPupils2));
  }
}

void EquipRules::ShowOnlyBase(Base base) {
  for (int b = 0; b < kBaseCount; ++b) Hide(BaseObject(Base(b)));
  Show(BaseObject(base));
}

// Later choices replace earlier ones: the shirt picks the special or normal base, then the shoes
// may override it. "Magic Egg" with its mount flag gives magicEggBase, other mounted shoes not in
// the table give mountBase, and plain shoes keep the shirt's choice.
void EquipRules::BaseChanger() {
  const WearablesData* shirt = Worn(S::shirt);
  ShowOnlyBase(shirt && shirt->isEKestra ? Base::specialBase : Base::normalBase);
  const WearablesData* shoes = Worn(S::shoes);
  if (!shoes) return;
  for (const SpecialShoes& special : kSpecialShoes)
    if (shoes->name == special.name && (!special.needsMount || shoes->mount)) return ShowOnlyBase(special.base);
  if (shoes->mount) ShowOnlyBase(Base::mountBase);
}

// Run after every change, so weapon and shirt may go on in either order. With the weapons slot
// empty, as after putting something on in break mode, the pictures stay as the sections left them.
void EquipRules::EKestraWeaponChanger() {
  const WearablesData* weapon = Worn(S::weapons);
  if (!weapon) return;
  const WearablesData* shirt = Worn(S::shirt);
  if (shirt && shirt->isEKestra) {
    Hide(weapon->baseObj);
    Show(weapon->ewpr);
  } else {
    Show(weapon->baseObj);
    Hide(weapon->ewpr);
  }
}

// ---- Materials ----

template <class Fn>
void EquipRules::ForEachDrawnPart(std::string_view name, Fn&& fn) const {
  for (const NamedPart* part : parts_)
    if (part->name == name && drawn(part->visual)) fn(part->visual.id);
}

template <class Fn>
void EquipRules::ForEachDrawnRenderer(const WearablesData& wd, Fn&& fn) const {
  // Looks under a hidden main visual are skipped with it and keep the material they had.
  if (!drawn(wd.baseObj)) return;
  fn(wd.baseObj.id);
  for (const Visual* v : {&wd.idle, &wd.shoot, &wd.fIdle, &wd.fShoot, &wd.hairHat, &wd.fhairHat})
    if (drawn(*v)) fn(v->id);
  for (const NamedPart& part : wd.parts)
    if (drawn(part.visual)) fn(part.visual.id);
}

void EquipRules::ColourSkin(const platform::Material& mat) {
  for (Part part : kSkinParts) SetMaterial(G(part), mat);
}

void EquipRules::ColourEars(const platform::Material& mat) {
  for (const char* name : {"ear_taunter_top", "ear_taunter_bottom"})
    ForEachDrawnPart(name, [this, &mat](int id) { SetMaterial(id, mat); });
}

void EquipRules::ColorChanger() {
  const platform::Material *skin = nullptr, *eyebrows = nullptr, *skinOnly = nullptr;
  // For each kind of material the last slot in kDressSlots that has one wins: a hat's colorSkin
  // beats a shirt's, because the hat comes later in that order.
  for (Slot s : kDressSlots)
    if (const WearablesData* wd = Worn(s)) {
      if (wd->colorSkin) skin = &*wd->colorSkin;
      if (wd->colorEyebrows) eyebrows = &*wd->colorEyebrows;
      if (wd->skinOnly) skinOnly = &*wd->skinOnly;
    }
  // Everything goes back to the base material first, so a colour does not linger after the record
  // that gave it comes off.
  ColourSkin(baseMat_);
  SetMaterial(G(Part::Eyebrows), baseMat_);
  const bool darkSprite = Named(S::mask, "Dark Sprite Mask");
  if (darkSprite) ColourEars(baseMat_);
  CanBeTextured(baseMat_);
  if (skin) {
    ColourSkin(*skin);
    CanBeTextured(*skin);
  }
  if (eyebrows) SetMaterial(G(Part::Eyebrows), *eyebrows);
  // Applied last, so it overrides both other colours on skin and eyebrows. Clothes are not touched
  // and keep the material from colorSkin.
  if (skinOnly) {
    SetMaterial(G(Part::Eyebrows), *skinOnly);
    ColourSkin(*skinOnly);
    if (darkSprite) ColourEars(*skinOnly);
  }
}

// Worn records without the canBeTextured flag are set to the base material, whatever is passed in.
void EquipRules::CanBeTextured(const platform::Material& mat) {
  for (Slot s : kDressSlots)
    if (const WearablesData* wd = Worn(s)) {
      const platform::Material& chosen = wd->canBeTextured ? mat : baseMat_;
      ForEachDrawnRenderer(*wd, [this, &chosen](int id) { SetMaterial(id, chosen); });
    }
}

// Holds certain named parts at the base material after ColorChanger may have coloured them. It
// returns true only if a material really changed, so the caller, which asks on every update,
// seldom has to apply materials again.
bool EquipRules::FixedMaterials() {
  bool changed = false;
  auto pin = [this, &changed](const char* name) {
    ForEachDrawnPart(name, [this, &changed](int id) {
      changed = changed || material_[id] != &baseMat_;
      material_[id] = &baseMat_;
    });
  };
  if (Named(S::mask, "Alien Snout")) {
    pin("beard_TrunkNose_mouthSquare");
  } else if (Named(S::mask, "Dragon Hybrid Mask")) {
    for (const char* name : {"deepOne_eye", "deepOne_eye1", "eyeballs_deepOne"}) pin(name);
  }
  // Tested apart from the masks, since teeth sit in their own slot and can be worn with either.
  if (Named(S::teeth, "Orc Teeth")) pin("mouth_orc_happy");
  return changed;
}

}  // namespace outfit
