/*
 * Writes either form of a world as one NRBF stream. Layout tables name the members and types of
 * each class, and the writer's methods put out the values in the same order. References go out at
 * once while the objects behind them wait in a queue, which is worked off from front to back and
 * grows as lists and elements add objects of their own. The queue holds pointers into the world,
 * which must therefore stay alive and unchanged until writing ends.
 */
#include "storage/world_encoder.h"

#include <string>
#include <variant>

#include "storage/nrbf_writer.h"

namespace storage {
namespace {

constexpr std::string_view kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

using Type = NrbfBinaryType;
using Primitive = NrbfPrimitive;

// The class name an element goes by in the stream. The decoder looks for these names, so a change
// here alone makes it refuse the file.
template <class T>
struct Element;
template <>
struct Element<CustomData> {
  static constexpr std::string_view name = "CustomData";
};
template <>
struct Element<BlockData> {
  static constexpr std::string_view name = "BlockData";
};
template <>
struct Element<BlockEntry> {
  static constexpr std::string_view name = "BlockEntry";
};

// Built once per element type and kept for the rest of the program, so layouts can refer to the
// text without owning it.
template <class T>
const std::string& ListClassName() {
  static const std::string name =
      "System.Collections.Generic.List`1[[" + std::string(Element<T>::name) + ", " + std::string(kLibrary) + "]]";
  return name;
}

template <class T>
const NrbfClassLayout& ListLayout() {
  static const std::string arrayName = std::string(Element<T>::name) + "[]";
  static const NrbfMemberLayout members[] = {
      {"_items", Type::Class, Primitive::None, arrayName},
      {"_size", Type::Primitive, Primitive::Int32},
      {"_version", Type::Primitive, Primitive::Int32},
  };
  static const NrbfClassLayout layout{ListClassName<T>(), members, true};
  return layout;
}

// The order is that of the calls in Write for a WorldData. With tempImg first, its bytes become
// the first object after the root, which lets DecodeWorldThumbnail stop early.
const NrbfClassLayout& WorldDataLayout() {
  static const NrbfMemberLayout members[] = {
      {"tempImg", Type::PrimitiveArray, Primitive::Byte},
      {"bg", Type::Primitive, Primitive::Int32},
      {"customBg", Type::PrimitiveArray, Primitive::Byte},
      {"custom", Type::SystemClass, Primitive::None, ListClassName<CustomData>()},
      {"adsWatched", Type::Primitive, Primitive::Int32},
      {"list", Type::SystemClass, Primitive::None, ListClassName<BlockData>()},
  };
  static const NrbfClassLayout layout{"WorldData", members};
  return layout;
}

const NrbfClassLayout& BlockListLayout() {
  static const NrbfMemberLayout members[] = {
      {"list", Type::SystemClass, Primitive::None, ListClassName<BlockEntry>()},
  };
  static const NrbfClassLayout layout{"BlockList", members};
  return layout;
}

constexpr NrbfMemberLayout kCustomDataMembers[] = {
    {"name", Type::String},
    {"type", Type::Primitive, Primitive::Int32},
    {"normal", Type::PrimitiveArray, Primitive::Byte},
    {"alt", Type::PrimitiveArray, Primitive::Byte},
};
constexpr NrbfClassLayout kCustomDataLayout{"CustomData", kCustomDataMembers};

constexpr NrbfMemberLayout kBlockDataMembers[] = {
    {"name", Type::String},
    {"sprite", Type::String},
    {"type", Type::Class, Primitive::None, "ItemType"},
    {"zIndex", Type::Primitive, Primitive::Int32},
    {"x", Type::Primitive, Primitive::Single},
    {"y", Type::Primitive, Primitive::Single},
    {"z", Type::Primitive, Primitive::Single},
};
constexpr NrbfClassLayout kBlockDataLayout{"BlockData", kBlockDataMembers};

constexpr NrbfMemberLayout kBlockEntryMembers[] = {
    {"name", Type::String},
    {"sprite", Type::String},
    {"type", Type::Class, Primitive::None, "ItemType"},
    {"zIndex", Type::Primitive, Primitive::Int32},
    {"x", Type::Primitive, Primitive::Single},
    {"y", Type::Primitive, Primitive::Single},
    {"z", Type::Primitive, Primitive::Single},
    {"pos", Type::Class, Primitive::None, "PosVector3"},
    {"bg", Type::Primitive, Primitive::Int32},
};
constexpr NrbfClassLayout kBlockEntryLayout{"BlockEntry", kBlockEntryMembers};

constexpr NrbfMemberLayout kPosVector3Members[] = {
    {"x", Type::Primitive, Primitive::Single},
    {"y", Type::Primitive, Primitive::Single},
    {"z", Type::Primitive, Primitive::Single},
};
constexpr NrbfClassLayout kPosVector3Layout{"PosVector3", kPosVector3Members};

constexpr NrbfMemberLayout kItemTypeMembers[] = {{"value__", Type::Primitive, Primitive::Int32}};
constexpr NrbfClassLayout kItemTypeLayout{"ItemType", kItemTypeMembers};

// A list object, and the element array it refers to: two objects of the stream.
template <class T>
struct ListObject {
  // Both wrappers hold the same pointer; their type alone tells WriteObject whether the list
  // record or its array is due.
  const SerialList<T>* list;
};
template <class T>
struct ArrayObject {
  const SerialList<T>* list;
};

// Objects that members refer to are written after the referring object is
// complete, in the order they were first referred to.
class WorldWriter {
 public:
  explicit WorldWriter(std::size_t expectedSize) : out_(kLibrary, expectedSize) {}

  std::vector<std::uint8_t> Write(const WorldData& world) {
    out_.BeginObject(WorldDataLayout(), kRootId);
    Refer(&world.tempImg);
    out_.Int32(world.bg);
    Refer(&world.customBg);
    Refer(ListObject<CustomData>{&world.custom});
    out_.Int32(world.adsWatched);
    Refer(ListObject<BlockData>{&world.list});
    return Drain();
  }

  std::vector<std::uint8_t> Write(const BlockList& world) {
    out_.BeginObject(BlockListLayout(), kRootId);
    Refer(ListObject<BlockEntry>{&world.list});
    return Drain();
  }

 private:
  static constexpr std::int32_t kRootId = 1;

  using Pending = std::variant<const std::vector<std::uint8_t>*, ListObject<CustomData>, ListObject<BlockData>,
                               ListObject<BlockEntry>, ArrayObject<CustomData>, ArrayObject<BlockData>,
                               ArrayObject<BlockEntry>, const CustomData*, const BlockData*, const BlockEntry*,
                               const PosVector3*>;
  struct Queued {
    std::int32_t id;
    Pending object;
  };

  // Takes a fresh id for every call, so an object referred to twice would be written twice.
  void Refer(Pending object) {
    std::int32_t id = out_.NextId();
    out_.Reference(id);
    queue_.push_back({id, object});
  }

  // After a WorldData root this gives its two byte arrays, both list objects, both element arrays,
  // then the elements, and last the pictures of the custom blocks.
  std::vector<std::uint8_t> Drain() {
    for (std::size_t next = 0; next < queue_.size(); ++next) {
      // A copy, and a loop by index: WriteObject may append to queue_ and move its storage, which
      // would leave a reference or an iterator dangling.
      Queued queued = queue_[next];
      std::visit([&](auto object) { WriteObject(queued.id, object); }, queued.object);
    }
    return out_.Finish();
  }

  void WriteObject(std::int32_t id, const std::vector<std::uint8_t>* bytes) { out_.ByteArray(id, *bytes); }

  template <class T>
  void WriteObject(std::int32_t id, ListObject<T> object) {
    out_.BeginObject(ListLayout<T>(), id);
    Refer(ArrayObject<T>{object.list});
    out_.Int32(static_cast<std::int32_t>(object.list->size()));
    out_.Int32(object.list->version());
  }

  // Slots beyond the used elements are filled with nulls: 3 elements in a capacity of 4 give 3
  // references and 1 null. The capacity must not be below the size, or the unsigned difference
  // wraps to a huge count.
  template <class T>
  void WriteObject(std::int32_t id, ArrayObject<T> object) {
    const SerialList<T>& list = *object.list;
    out_.BeginObjectArray(id, list.capacity(), Element<T>::name);
    // Taken by reference, because the address queued must be that of the element in the list; a
    // loop copy would be gone before Drain reaches it.
    for (const T& element : list) Refer(&element);
    out_.Nulls(static_cast<std::uint32_t>(list.capacity()) - static_cast<std::uint32_t>(list.size()));
  }

  void WriteObject(std::int32_t id, const CustomData* custom) {
    out_.BeginObject(kCustomDataLayout, id);
    out_.Text(custom->name);
    out_.Int32(custom->type);
    Refer(&custom->normal);
    // An absent picture is written as null, an empty one as an array of length 0, so reading back
    // keeps them apart.
    if (custom->alt)
      Refer(&*custom->alt);
    else
      out_.Null();
  }

  void WriteObject(std::int32_t id, const BlockData* block) {
    out_.BeginObject(kBlockDataLayout, id);
    out_.Text(block->name);
    out_.Text(block->sprite);
    WriteType(block->type);
    out_.Int32(block->zIndex);
    out_.Single(block->x);
    out_.Single(block->y);
    out_.Single(block->z);
  }

  void WriteObject(std::int32_t id, const BlockEntry* entry) {
    out_.BeginObject(kBlockEntryLayout, id);
    out_.Text(entry->name);
    out_.Text(entry->sprite);
    WriteType(entry->type);
    out_.Int32(entry->zIndex);
    out_.Single(entry->x);
    out_.Single(entry->y);
    out_.Single(entry->z);
    if (entry->pos)
      Refer(&*entry->pos);
    else
      out_.Null();
    out_.Int32(entry->bg);
  }

  void WriteObject(std::int32_t id, const PosVector3* pos) {
    out_.BeginObject(kPosVector3Layout, id);
    out_.Single(pos->x);
    out_.Single(pos->y);
    out_.Single(pos->z);
  }

  // A category is a value nested in place, numbered with a negative id.
  void WriteType(ItemType type) {
    // Negating a fresh number keeps it apart from the positive ids and from other nested values: 7
    // becomes -7. The number is used up, so the ids of queued objects show gaps.
    out_.BeginObject(kItemTypeLayout, -out_.NextId());
    out_.Int32(static_cast<std::int32_t>(type));
  }

  NrbfWriter out_;
  std::vector<Queued> queue_;
};

constexpr std::size_t kBytesPerItem = 96;
constexpr std::size_t kBytesOfClassRecords = 2048;

// An estimate, not a bound, as names can be any length: 100 items and no pictures give 2,048 + 100
// * 96 = 11,648 bytes.
std::size_t ExpectedSize(const WorldData& world) {
  std::size_t size = kBytesOfClassRecords + world.tempImg.size() + world.customBg.size();
  for (const CustomData& custom : world.custom) size += custom.normal.size() + (custom.alt ? custom.alt->size() : 0);
  return size + world.list.size() * kBytesPerItem;
}

}  // namespace

std::vector<std::uint8_t> EncodeWorld(const WorldData& world) { return WorldWriter(ExpectedSize(world)).Write(world); }

// Nothing in this form is written as a byte array, so the item count alone decides the estimate.
std::vector<std::uint8_t> EncodeWorld(const BlockList& world) {
  return WorldWriter(kBytesOfClassRecords + world.list.size() * kBytesPerItem).Write(world);
}

}  // namespace storage
