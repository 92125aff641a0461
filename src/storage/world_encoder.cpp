/*
 * Writes a world as a serialized object stream. The layouts describe each class and its members,
 * and WorldWriter writes the values in the order the layout names them. An object that a member
 * refers to gets its id at once but waits in a queue; Drain writes the queue from the front while
 * the objects written add more at the back. The queue holds pointers into the world, so the world
 * must stay unchanged until the bytes are returned.
 */
#include "storage/world_encoder.h"

#include <array>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "storage/nrbf_writer.h"
#include "storage/record_fields.h"

namespace storage {
namespace {

// Also becomes part of the list class names, so a change here changes the names stored in the
// file.
constexpr std::string_view kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

using Type = NrbfBinaryType;
using Primitive = NrbfPrimitive;

// Static, so that the layouts can refer to the text for as long as the program runs. The decoder's
// IsListOf expects this same prefix and the comma after the element class.
template <class T>
const std::string& ListClassName() {
  static const std::string name = "System.Collections.Generic.List`1[[" + std::string(RecordFields<T>::className) +
                                  ", " + std::string(kLibrary) + "]]";
  return name;
}

// Each element type gets its own set of statics. The array's name is defined first because the
// members refer to it.
template <class T>
const NrbfClassLayout& ListLayout() {
  static const std::string arrayName = std::string(RecordFields<T>::className) + "[]";
  static const NrbfMemberLayout members[] = {
      {"_items", Type::Class, Primitive::None, arrayName},
      {"_size", Type::Primitive, Primitive::Int32},
      {"_version", Type::Primitive, Primitive::Int32},
  };
  static const NrbfClassLayout layout{ListClassName<T>(), members, true};
  return layout;
}

// The order here must match the order of the calls in Write(const WorldData&), which sends the
// values without their names.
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

// How a field of each kind is described in its class's record.
constexpr NrbfMemberLayout MemberLayout(std::string_view name, std::type_identity<std::string>) {
  return {name, Type::String};
}
// The type_identity argument carries only a type, so the overload is chosen without a value of the
// field at hand.
constexpr NrbfMemberLayout MemberLayout(std::string_view name, std::type_identity<ItemType>) {
  return {name, Type::Class, Primitive::None, "ItemType"};
}
constexpr NrbfMemberLayout MemberLayout(std::string_view name, std::type_identity<std::int32_t>) {
  return {name, Type::Primitive, Primitive::Int32};
}
constexpr NrbfMemberLayout MemberLayout(std::string_view name, std::type_identity<float>) {
  return {name, Type::Primitive, Primitive::Single};
}
constexpr NrbfMemberLayout MemberLayout(std::string_view name, std::type_identity<std::vector<std::uint8_t>>) {
  return {name, Type::PrimitiveArray, Primitive::Byte};
}
// The same layout as for a plain byte array: whether the picture is there shows only in the value,
// a reference or a null.
constexpr NrbfMemberLayout MemberLayout(std::string_view name,
                                        std::type_identity<std::optional<std::vector<std::uint8_t>>>) {
  return {name, Type::PrimitiveArray, Primitive::Byte};
}
constexpr NrbfMemberLayout MemberLayout(std::string_view name, std::type_identity<std::optional<PosVector3>>) {
  return {name, Type::Class, Primitive::None, RecordFields<PosVector3>::className};
}

// Worked out at compile time from the record's field list. WriteObject walks the same list for the
// values, so the description and the data cannot drift apart.
template <class Record>
constexpr std::array<NrbfMemberLayout, kFieldCount<Record>> MemberLayouts() {
  std::array<NrbfMemberLayout, kFieldCount<Record>> members{};
  std::size_t i = 0;
  ForEachField<Record>([&](const auto& field) {
    // `field` is a const reference, which has to be stripped before its nested Type can be named.
    members[i++] = MemberLayout(field.name, std::type_identity<typename std::remove_cvref_t<decltype(field)>::Type>{});
  });
  return members;
}

template <class Record>
constexpr std::array<NrbfMemberLayout, kFieldCount<Record>> kRecordMembers = MemberLayouts<Record>();
// The members are a constant of their own, not a temporary, because the layout goes on referring
// to them.
template <class Record>
constexpr NrbfClassLayout kRecordLayout{RecordFields<Record>::className, kRecordMembers<Record>};

constexpr NrbfMemberLayout kItemTypeMembers[] = {{"value__", Type::Primitive, Primitive::Int32}};
constexpr NrbfClassLayout kItemTypeLayout{"ItemType", kItemTypeMembers};

// A list object, and the element array it refers to: two objects of the stream.
template <class T>
struct ListObject {
  // ListObject and ArrayObject hold the same pointer; their differing types let std::visit choose
  // which of the two objects to write.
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
    // Once the root is complete, the queue holds the thumbnail, the custom background, the custom
    // list and the item list, in that order. Moving a call changes the numbering as well as the
    // layout.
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

  // Takes a new id on each call and does not look for an object already queued, so equal pictures
  // are written once for each member that holds them.
  void Refer(Pending object) {
    std::int32_t id = out_.NextId();
    out_.Reference(id);
    queue_.push_back({id, object});
  }

  std::vector<std::uint8_t> Drain() {
    for (std::size_t next = 0; next < queue_.size(); ++next) {
      // Copied, and reached by index, because WriteObject may call Refer, whose push_back can move
      // the queue's storage and leave a reference or iterator dangling.
      Queued queued = queue_[next];
      std::visit([&](auto object) { WriteObject(queued.id, object); }, queued.object);
    }
    return out_.Finish();
  }

  void WriteObject(std::int32_t id, const std::vector<std::uint8_t>* bytes) { out_.ByteArray(id, *bytes); }

  template <class T>
  void WriteObject(std::int32_t id, ListObject<T> object) {
    out_.BeginObject(ListLayout<T>(), id);
    // The array gets its id here and is written later, behind whatever is already queued.
    Refer(ArrayObject<T>{object.list});
    out_.Int32(static_cast<std::int32_t>(object.list->size()));
    out_.Int32(object.list->version());
  }

  template <class T>
  void WriteObject(std::int32_t id, ArrayObject<T> object) {
    const SerialList<T>& list = *object.list;
    out_.BeginObjectArray(id, list.capacity(), RecordFields<T>::className);
    for (const T& element : list) Refer(&element);
    // Fills the unused slots: a list of 5 elements with capacity 8 gets five references and then
    // three nulls, so the array's length is kept.
    out_.Nulls(static_cast<std::uint32_t>(list.capacity()) - static_cast<std::uint32_t>(list.size()));
  }

  template <class Record>
  void WriteObject(std::int32_t id, const Record* record) {
    out_.BeginObject(kRecordLayout<Record>, id);
    ForEachField<Record>([&](const auto& field) { WriteValue(record->*field.member); });
  }

  void WriteValue(const std::string& text) { out_.Text(text); }
  void WriteValue(ItemType type) { WriteType(type); }
  void WriteValue(std::int32_t number) { out_.Int32(number); }
  void WriteValue(float number) { out_.Single(number); }
  void WriteValue(const std::vector<std::uint8_t>& bytes) { Refer(&bytes); }
  // An empty picture is still referred to and written as an array of length zero; only an absent
  // one becomes null. The decoder keeps the same distinction.
  void WriteValue(const std::optional<std::vector<std::uint8_t>>& bytes) {
    if (bytes)
      Refer(&*bytes);
    else
      out_.Null();
  }
  void WriteValue(const std::optional<PosVector3>& pos) {
    if (pos)
      Refer(&*pos);
    else
      out_.Null();
  }

  // A category is a value nested in place, numbered with a negative id.
  void WriteType(ItemType type) {
    // The number comes from the same counter that Refer uses, so the place of this call among the
    // other fields affects the ids that follow.
    out_.BeginObject(kItemTypeLayout, -out_.NextId());
    out_.Int32(static_cast<std::int32_t>(type));
  }

  NrbfWriter out_;
  // Entries stay after they are written, and Drain starts from the first, so one writer serves one
  // Write.
  std::vector<Queued> queue_;
};

constexpr std::size_t kBytesPerItem = 96;
constexpr std::size_t kBytesOfClassRecords = 2048;

// An estimate that only sets the writer's expected size: 1,000 items without pictures give 2,048 +
// 96,000 = 98,048 bytes. The pictures are counted exactly, as they can outweigh all the rest.
std::size_t ExpectedSize(const WorldData& world) {
  std::size_t size = kBytesOfClassRecords + world.tempImg.size() + world.customBg.size();
  for (const CustomData& custom : world.custom) size += custom.normal.size() + (custom.alt ? custom.alt->size() : 0);
  return size + world.list.size() * kBytesPerItem;
}

}  // namespace

std::vector<std::uint8_t> EncodeWorld(const WorldData& world) { return WorldWriter(ExpectedSize(world)).Write(world); }

// This estimate has no picture sizes to add: the form's root holds only its list.
std::vector<std::uint8_t> EncodeWorld(const BlockList& world) {
  return WorldWriter(kBytesOfClassRecords + world.list.size() * kBytesPerItem).Write(world);
}

}  // namespace storage
