#pragma once
// The outfit's rules as a plain model: what the character wears (one record
// per equip slot), which of the character's objects are shown, and which
// material each is drawn with. Objects are the numbers of body_objects.h
// and the catalogue's visuals; the EquipHandle component mirrors them onto
// the scene. Every operation keeps the names the design gives it.
//
// A visual's own flag is what a rule shows or hides. The pose visuals
// (idle, shoot, fIdle, fShoot, hairHat, fhairHat) and named parts stand
// under their record's main visual, so they are drawn only while it is
// shown too; ewpr and dumb stand beside it, since they are shown in its place.
//
// The catalogue must outlive the model; records are held by address, and an
// item is "already worn" by identity, never by name.
#include <array>
#include <string_view>
#include <vector>

#include "outfit/body_objects.h"
#include "outfit/wearables_list.h"

namespace outfit {

// Everything the rules hold, with records named by their place in the
// catalogue's walk (list by list), so it outlives the scene it was taken in
// while the catalogue stays the same.
struct RulesState {
  bool female = false;
  bool breakMe = false;
  std::array<int, kSlotCount> slots{};
  std::vector<char> shown;
  bool operator==(const RulesState&) const = default;
};

class EquipRules {
 public:
  EquipRules(const WearablesList& catalogue, platform::Material baseMat);
  EquipRules(const EquipRules&) = delete;
  EquipRules& operator=(const EquipRules&) = delete;

  // The character's first activation: BaseParts, and the normal base only.
  void Start();
  void EquipThis(const WearablesData& wd);
  void UnequipCheck(const WearablesData& wd);
  // Switches break mode; true when it was on and the outfit must be cleared
  // (the caller reloads the scene).
  bool BreakAll();
  // Hides the male body once the female character is chosen.
  void ChangeGender();

  void BaseParts();
  void PartsRemover();
  void BaseChanger();
  void EKestraWeaponChanger();
  void ColorChanger();
  void CanBeTextured(const platform::Material& mat);
  // The named sub-objects that keep the normal material every frame; true
  // when one of them had another.
  bool FixedMaterials();

  bool female = false;
  bool breakMe = false;

  RulesState Save() const;
  // False, changing nothing, for a state taken over another catalogue.
  bool Load(const RulesState& state);
  // The record at this place of the catalogue's walk, or nullptr; and the
  // place of a record, or -1.
  const WearablesData* RecordAt(int index) const;
  int IndexOf(const WearablesData* wd) const;
  // Whether any record's main visual or one standing in for it is shown:
  // something is drawn or worn.
  bool AnythingShown() const;
  // Whether the record is on the character: held in a slot (drawn or not:
  // a weapon without an armour look, a ring the body hides) or drawn by its
  // main look or one standing in for it (break mode draws without slots).
  bool OnCharacter(const WearablesData& wd) const;

  const WearablesData* slot(Slot s) const { return slots_[int(s)]; }
  const WearablesList& catalogue() const { return catalogue_; }
  // An object's own flag, and whether it is drawn (its own flag and, for a
  // visual under a main visual, that one's too).
  bool shown(int id) const { return id >= 0 && shown_[id]; }
  bool drawn(int id) const { return shown(id) && (parent_[id] < 0 || shown_[parent_[id]]); }
  bool shown(const Visual& v) const { return shown(v.id); }
  bool drawn(const Visual& v) const { return drawn(v.id); }
  const platform::Material& material(int id) const { return *material_[id]; }
  const platform::Material& baseMat() const { return baseMat_; }
  int objectCount() const { return int(shown_.size()); }

 private:
  enum class Outcome { Continue, TookOff };

  void Show(int id);
  void Hide(int id);
  void Show(const Visual& v) { Show(v.id); }
  void Hide(const Visual& v) { Hide(v.id); }
  void SetMaterial(int id, const platform::Material& mat);
  int G(Part part) const { return GenderPart(female, part); }

  const WearablesData* Worn(Slot s) const { return slots_[int(s)]; }
  bool LookShown(const WearablesData& wd) const { return shown(wd.baseObj) || shown(wd.ewpr) || shown(wd.dumb); }
  bool Named(Slot s, std::string_view name) const { return Worn(s) && Worn(s)->name == name; }
  // A gun is held when the weapon slot holds one; in break mode, when one
  // is drawn, since the slots forget what break mode draws.
  bool GunHeld() const;
  bool WornOrDrawn(const WearablesData& wd, Slot s) const;
  bool DumbHatWorn() const;
  // The worn ring's ghost set, or -1.
  int GhostRingSet() const;
  // The worn suit's set, or -1.
  int SuitSet() const;

  Outcome RunSection(Slot s, const WearablesData& wd);
  Outcome PlainSection(Slot s, const WearablesData& wd);
  Outcome FaceSection(Slot s, const WearablesData& wd);
  Outcome WeaponsSection(const WearablesData& wd);
  Outcome GlovesSection(const WearablesData& wd);
  Outcome ShirtSection(const WearablesData& wd);
  Outcome HatSection(const WearablesData& wd);
  Outcome HairSection(const WearablesData& wd);
  Outcome MaskSection(const WearablesData& wd);
  // The arms and what is worn on them follow whether a gun is held, and
  // nothing else: the order of presses never changes the pose.
  void ArmPose();
  void ShirtPose(const WearablesData& shirt, bool gun);
  void GlovesPose(const WearablesData& gloves, bool gun);
  void HideHair(const WearablesData& hair);

  void ShowBaseBody();
  void SetDumbHead(int dumb, int dumbPupils1, int dumbPupils2, int head, int pupils1, int pupils2, bool dumbHead);
  void ShowSuit(int set);
  void ShowGhost(int set);
  void HideBaseBody();
  void HideCovered(const std::array<bool, kCoverCount>& covered);
  void SetFaces();
  void ShowOnlyBase(Base base);
  template <class Fn>
  void ForEachDrawnPart(std::string_view name, Fn&& fn) const;
  template <class Fn>
  void ForEachDrawnRenderer(const WearablesData& wd, Fn&& fn) const;
  void ColourSkin(const platform::Material& mat);
  void ColourEars(const platform::Material& mat);

  const WearablesList& catalogue_;
  const platform::Material baseMat_;
  std::array<const WearablesData*, kSlotCount> slots_{};
  std::vector<char> shown_;
  std::vector<int> parent_;
  std::vector<const platform::Material*> material_;
  std::vector<const NamedPart*> parts_;
  // The catalogue's guns, shirts and gloves, for the arm pose.
  std::vector<const WearablesData*> guns_, shirts_, gloves_;
  std::vector<const WearablesData*> records_;
};

}  // namespace outfit
