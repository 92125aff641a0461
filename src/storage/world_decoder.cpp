/*
 * Turns the bytes of a serialized object stream into a world, or into a view of its thumbnail
 * alone. ReadFromGraph takes the parsed graph and makes one WorldReader for one read. The reader
 * starts at the root object, chooses the form by the root's class name, and follows references
 * down through lists, records and single values. MemberMap finds the members by name, and Charge
 * counts what is copied against a limit derived from the file's size. Whatever does not fit is
 * thrown as NotAWorld, which ReadFromGraph turns into a failed Result.
 */
#include "storage/world_decoder.h"

#include "storage/nrbf_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>
#include <string>

#include "storage/nrbf_graph.h"
#include "storage/record_fields.h"
#include "storage/utf8_text.h"

namespace storage {
namespace {

// Thrown by the reader at any depth and caught in ReadFromGraph, which puts "not a world: " before
// the message.
class NotAWorld : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A generic list's class name carries its element class right after this prefix; IsListOf takes
// the name apart.
constexpr std::string_view kListClassPrefix = "System.Collections.Generic.List`1[[";

// Where each wanted member stands in objects of one class, looked up once
// per class rather than once per object.
template <std::size_t N>
class MemberMap {
 public:
  // Both arguments are kept as views, so the texts behind them must outlive the map.
  MemberMap(std::string_view className, std::array<std::string_view, N> names) : className_(className), names_(names) {}

  std::string_view className() const { return className_; }

  // The name is compared only when the object's class index differs from the last one mapped. A
  // match also prepares the map, so a following Of needs no new lookup; a mismatch leaves the map
  // as it was.
  bool IsOfClass(const NrbfGraph& graph, const NrbfObject& object) {
    if (object.kind != NrbfObject::Kind::Class) return false;
    if (object.classIndex == classIndex_) return true;
    if (graph.ClassOf(object).name != className_) return false;
    Map(graph.ClassOf(object), object.classIndex);
    return true;
  }

  // The member values in the order of the names given; nullptr for a missing
  // member. The object must be of the class (IsOfClass).
  std::array<const NrbfValue*, N> Of(const NrbfGraph& graph, const NrbfObject& object) {
    // The class name is not checked here, only the index: one map can serve several classes with
    // the same members, as listMembers_ does.
    if (object.classIndex != classIndex_) Map(graph.ClassOf(object), object.classIndex);
    auto values = graph.Values(object);
    std::array<const NrbfValue*, N> found{};
    for (std::size_t i = 0; i < N; ++i) found[i] = index_[i] < 0 ? nullptr : &values[index_[i]];
    return found;
  }

 private:
  // With the names _items, _size, _version and a class whose members are _size, _items, the
  // indexes become 1, 0, -1, and Of returns nullptr for _version.
  void Map(const NrbfClass& described, std::uint32_t classIndex) {
    classIndex_ = classIndex;
    for (std::size_t i = 0; i < N; ++i) {
      index_[i] = -1;
      for (std::size_t m = 0; m < described.members.size(); ++m) {
        if (described.members[m].name == names_[i]) {
          index_[i] = static_cast<int>(m);
          break;
        }
      }
    }
  }

  std::string_view className_;
  std::array<std::string_view, N> names_;
  // No class is mapped yet; the first object seen has another index and so triggers Map.
  std::uint32_t classIndex_ = UINT32_MAX;
  std::array<int, N> index_{};
};

// What a world may take once decoded: far above any real world (which
// decodes to about its own size), and low enough that a file whose objects
// are referred to again and again cannot exhaust the memory.
constexpr std::uint64_t kDecodedPerFileByte = 64;
constexpr std::uint64_t kLeastDecodedLimit = 1ull << 20;
constexpr std::uint64_t kMostDecodedBytes = 512ull << 20;

// A file of 10,000 bytes would get 640,000 and is raised to 1,048,576; one of 1 MB gets 64 MB;
// from 8 MB on, the limit stays at 512 MB.
std::uint64_t DecodedLimitFor(std::size_t fileBytes) {
  return std::min(kMostDecodedBytes, std::max(kLeastDecodedLimit, kDecodedPerFileByte * fileBytes));
}

// Reads one world from one graph. The graph is held by reference and must outlive the reader. The
// budget is never refilled, so a second read with the same reader would start with what the first
// one left.
class WorldReader {
 public:
  WorldReader(const NrbfGraph& graph, std::uint64_t decodedLimit) : graph_(graph), budget_(decodedLimit) {}

  StoredWorld Read() {
    const NrbfObject& root = Root();
    if (IsCurrentForm(root)) return ReadWorldData(root);
    return ReadBlockList(root);
  }

  // Reads no member but tempImg, because the graph was parsed only up to there. Nothing is copied,
  // so nothing is charged.
  std::span<const std::uint8_t> ReadThumbnail() {
    const NrbfObject& root = Root();
    if (!IsCurrentForm(root)) return {};
    auto [tempImg, bg, customBg, custom, adsWatched, list] = worldMembers_.Of(graph_, root);
    return ByteView(tempImg, "tempImg").value_or(std::span<const std::uint8_t>{});
  }

 private:
  // The kind is checked here, before IsCurrentForm asks for the root's class.
  const NrbfObject& Root() {
    const NrbfObject* root = graph_.Find(graph_.rootId());
    if (!root) throw NotAWorld("the stream does not hold its root object");
    if (root->kind != NrbfObject::Kind::Class) throw NotAWorld("the root object is not a class object");
    return *root;
  }

  // True for a "WorldData" root, false for a "BlockList" one.
  bool IsCurrentForm(const NrbfObject& root) const {
    std::string_view name = graph_.ClassOf(root).name;
    if (name == "WorldData") return true;
    if (name == "BlockList") return false;
    // The name comes straight from the file, so its malformed bytes are replaced before it enters
    // the message.
    throw NotAWorld("the root object is a \"" + ValidUtf8(name) + "\"");
  }

  // The names bound here must stand in the same order as those given to worldMembers_, since Of
  // returns the values by position. A null or missing picture becomes an empty vector.
  WorldData ReadWorldData(const NrbfObject& object) {
    auto [tempImg, bg, customBg, custom, adsWatched, list] = worldMembers_.Of(graph_, object);
    WorldData world;
    world.tempImg = Bytes(tempImg, "tempImg").value_or(std::vector<std::uint8_t>{});
    world.bg = Int32(bg, "bg");
    world.customBg = Bytes(customBg, "customBg").value_or(std::vector<std::uint8_t>{});
    world.custom = List<CustomData>(custom, "custom", customMembers_);
    world.adsWatched = Int32(adsWatched, "adsWatched");
    world.list = List<BlockData>(list, "list", blockMembers_);
    return world;
  }

  // A record, each field read from the member of its name (a missing one
  // keeps its default).
  template <class Record>
  Record ReadRecord(const NrbfObject& object, MemberMap<kFieldCount<Record>>& members) {
    // The map was built from FieldNames, so the values pair up with the fields only while
    // ForEachField visits them in that same order.
    const auto values = members.Of(graph_, object);
    Record record;
    std::size_t i = 0;
    ForEachField<Record>([&](const auto& field) {
      // The type of the record's field picks the ReadValue overload, so a field of a new type
      // needs an overload of its own.
      ReadValue(values[i++], field.name, record.*field.member);
    });
    return record;
  }

  void ReadValue(const NrbfValue* value, std::string_view member, std::string& out) { out = Text(value, member); }
  void ReadValue(const NrbfValue* value, std::string_view, ItemType& out) { out = Type(value); }
  void ReadValue(const NrbfValue* value, std::string_view member, std::int32_t& out) { out = Int32(value, member); }
  void ReadValue(const NrbfValue* value, std::string_view member, float& out) { out = Single(value, member); }
  void ReadValue(const NrbfValue* value, std::string_view member, std::vector<std::uint8_t>& out) {
    out = Bytes(value, member).value_or(std::vector<std::uint8_t>{});
  }
  // Here null stays distinct from an array of length zero, while the overload above turns both
  // into an empty vector.
  void ReadValue(const NrbfValue* value, std::string_view member, std::optional<std::vector<std::uint8_t>>& out) {
    out = Bytes(value, member);
  }
  // A nested record, read through its own map. A null or missing member gives nullopt, not a
  // position of zeros.
  void ReadValue(const NrbfValue* value, std::string_view member, std::optional<PosVector3>& out) {
    const NrbfObject* object = ClassObject(value, member, positionMembers_);
    out = object ? std::optional(ReadRecord<PosVector3>(*object, positionMembers_)) : std::nullopt;
  }

  BlockList ReadBlockList(const NrbfObject& object) {
    auto [list] = blockListMembers_.Of(graph_, object);
    BlockList world;
    world.list = List<BlockEntry>(list, "list", entryMembers_);
    return world;
  }

  // Accepts a category stored either as a plain number or as an ItemType object that holds the
  // number in value__. A missing or null one becomes Blocks, the default of BlockData too.
  ItemType Type(const NrbfValue* value) {
    if (value && value->kind == NrbfValue::Kind::Primitive) return static_cast<ItemType>(Int32(value, "type"));
    const NrbfObject* object = ClassObject(value, "type", itemTypeMembers_);
    if (!object) return ItemType::Blocks;
    auto [number] = itemTypeMembers_.Of(graph_, *object);
    // Without this check Int32 would read the missing number as 0.
    if (!number) throw NotAWorld("an ItemType without its value");
    return static_cast<ItemType>(Int32(number, "value__"));
  }

  template <class T>
  SerialList<T> List(const NrbfValue* value, std::string_view member, MemberMap<kFieldCount<T>>& elementMembers) {
    // A stored list is an object with an element array and a count of the slots in use. An array
    // of 8 slots with _size 5 gives at most 5 elements and the capacity 8, which is kept because
    // the encoder writes the unused slots again.
    std::string_view elementClass = elementMembers.className();
    const NrbfObject* list = Referenced(value, member);
    if (!list) return {};
    if (list->kind != NrbfObject::Kind::Class || !IsListOf(graph_.ClassOf(*list).name, elementClass))
      throw NotAWorld("member \"" + std::string(member) + "\" is not a list of " + std::string(elementClass));
    auto [items, size, version] = listMembers_.Of(graph_, *list);
    // Int32 would turn a missing size into 0, and the list would pass for an empty one.
    if (!size) throw NotAWorld("a list without its size");
    std::int32_t used = Int32(size, "_size");
    const NrbfObject* array = Referenced(items, "_items");
    // Stays 0 when the array is null, so only a _size of 0 passes the check below.
    std::uint32_t capacity = 0;
    if (array) {
      if (array->kind != NrbfObject::Kind::ObjectArray || array->rank != 1)
        throw NotAWorld("the elements of list \"" + std::string(member) + "\" are not an array of objects");
      capacity = array->length;
    }
    // The negative case is tested first, so the cast compares the true number. From here on `used`
    // lies between 0 and the capacity.
    if (used < 0 || static_cast<std::uint32_t>(used) > capacity)
      throw NotAWorld("list \"" + std::string(member) + "\" claims more elements than its array holds");

    std::vector<T> elements;
    if (array) {
      auto present = graph_.Elements(*array);
      // Bounded by the elements present as well as by the claimed count, so a large _size alone
      // reserves no memory.
      elements.reserve(std::min<std::size_t>(present.size(), static_cast<std::size_t>(used)));
      for (const NrbfElement& element : present) {
        // Slots from _size on are not in use. Stopping at the first of them relies on the elements
        // coming in rising index order.
        if (element.index >= static_cast<std::uint32_t>(used)) break;
        const NrbfObject* object = ClassObject(&element.value, member, elementMembers);
        if (!object) continue;
        // Pays for the record itself; its texts and pictures are charged as they are read. Many
        // slots may refer to one object, and each makes a new record.
        Charge(sizeof(T));
        elements.push_back(ReadRecord<T>(*object, elementMembers));
      }
    }
    return SerialList<T>::Restored(std::move(elements), static_cast<std::int32_t>(capacity),
                                   version ? Int32(version, "_version") : 0);
  }

  // The comma proves that the class name ends there: for the element class "Item", a list of
  // "ItemType, ..." passes the first test but is refused by the second.
  static bool IsListOf(std::string_view className, std::string_view elementClass) {
    if (!className.starts_with(kListClassPrefix)) return false;
    className.remove_prefix(kListClassPrefix.size());
    return className.starts_with(elementClass) && className.substr(elementClass.size()).starts_with(",");
  }

  // The class object a member refers to, checked to be of the map's class; nullptr for null.
  template <std::size_t N>
  const NrbfObject* ClassObject(const NrbfValue* value, std::string_view member, MemberMap<N>& map) {
    // After success the map is ready for this object's class, so the caller can go on to Of or
    // ReadRecord.
    const NrbfObject* object = Referenced(value, member);
    if (!object) return nullptr;
    if (!map.IsOfClass(graph_, *object))
      throw NotAWorld("member \"" + std::string(member) + "\" is not of class \"" + std::string(map.className()) + "\"");
    return object;
  }

  // nullptr for a missing or null member.
  const NrbfObject* Referenced(const NrbfValue* value, std::string_view member) {
    // Missing and null are treated alike, which lets each caller choose one default for both. A
    // reference to an object that is not in the graph is an error, not a null.
    if (!value || value->kind == NrbfValue::Kind::Null) return nullptr;
    if (value->kind != NrbfValue::Kind::Reference)
      throw NotAWorld("member \"" + std::string(member) + "\" holds a number where an object belongs");
    const NrbfObject* object = graph_.Find(value->reference);
    if (!object)
      throw NotAWorld("member \"" + std::string(member) + "\" refers to object " + std::to_string(value->reference) +
                      ", which the stream does not hold");
    return object;
  }

  std::int32_t Int32(const NrbfValue* value, std::string_view member) {
    if (!value) return 0;
    if (value->kind != NrbfValue::Kind::Primitive || value->primitive != NrbfPrimitive::Int32)
      throw NotAWorld("member \"" + std::string(member) + "\" is not a 32-bit integer");
    // The low 32 bits are taken as a signed number: 0xFFFFFFFF becomes -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value->bits));
  }

  float Single(const NrbfValue* value, std::string_view member) {
    if (!value) return 0;
    if (value->kind != NrbfValue::Kind::Primitive || value->primitive != NrbfPrimitive::Single)
      throw NotAWorld("member \"" + std::string(member) + "\" is not a 32-bit float");
    // The bits are reinterpreted, not converted: 0x3F800000 becomes 1.0.
    return std::bit_cast<float>(static_cast<std::uint32_t>(value->bits));
  }

  std::string Text(const NrbfValue* value, std::string_view member) {
    const NrbfObject* object = Referenced(value, member);
    if (!object) return {};
    if (object->kind != NrbfObject::Kind::String) throw NotAWorld("member \"" + std::string(member) + "\" is not a text");
    // Charged by its size in the stream, before the copy is made.
    Charge(graph_.Text(*object).size());
    return ValidUtf8(graph_.Text(*object));
  }

  // nullopt means null or missing; an array of length zero gives an empty vector.
  std::optional<std::vector<std::uint8_t>> Bytes(const NrbfValue* value, std::string_view member) {
    auto bytes = ByteView(value, member);
    if (!bytes) return std::nullopt;
    Charge(bytes->size());
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
  }

  // The bytes of a byte array member where the stream holds them.
  std::optional<std::span<const std::uint8_t>> ByteView(const NrbfValue* value, std::string_view member) {
    // Makes no copy and charges nothing; Bytes does both for callers that keep the data.
    const NrbfObject* object = Referenced(value, member);
    if (!object) return std::nullopt;
    if (object->kind != NrbfObject::Kind::PrimitiveArray || object->elementType != NrbfPrimitive::Byte ||
        object->rank != 1)
      throw NotAWorld("member \"" + std::string(member) + "\" is not a byte array");
    return graph_.Data(*object);
  }

  // Every copy counts: an object that many members refer to is copied for each.
  void Charge(std::uint64_t bytes) {
    // Compared before subtracting, since the unsigned budget would wrap below zero. The sum of
    // used_ and budget_ is always the first limit, so the message names that limit in whole
    // megabytes.
    if (bytes > budget_)
      throw NotAWorld("it would take more than " + std::to_string((used_ + budget_) >> 20) +
                      " MB once read, far more than any world");
    budget_ -= bytes;
    used_ += bytes;
  }

  const NrbfGraph& graph_;
  std::uint64_t budget_;
  std::uint64_t used_ = 0;
  // The order of these names is the order in which callers of Of unpack the values.
  MemberMap<6> worldMembers_{"WorldData", {"tempImg", "bg", "customBg", "custom", "adsWatched", "list"}};
  template <class Record>
  using RecordMembers = MemberMap<kFieldCount<Record>>;
  RecordMembers<CustomData> customMembers_{RecordFields<CustomData>::className, FieldNames<CustomData>()};
  RecordMembers<BlockData> blockMembers_{RecordFields<BlockData>::className, FieldNames<BlockData>()};
  MemberMap<1> blockListMembers_{"BlockList", {"list"}};
  RecordMembers<BlockEntry> entryMembers_{RecordFields<BlockEntry>::className, FieldNames<BlockEntry>()};
  RecordMembers<PosVector3> positionMembers_{RecordFields<PosVector3>::className, FieldNames<PosVector3>()};
  MemberMap<1> itemTypeMembers_{"ItemType", {"value__"}};
  // Has no class name because it serves lists of every element class: List checks the name with
  // IsListOf and then calls Of, never IsOfClass.
  MemberMap<3> listMembers_{"", {"_items", "_size", "_version"}};
};

// The one place where NotAWorld is caught. The graph must live until this returns, as the reader
// only refers to it.
template <class T, class Read>
Result<T> ReadFromGraph(const Result<NrbfGraph>& graph, std::size_t fileBytes, Read read) {
  if (!graph) return Result<T>::Failure("not a world: " + graph.error());
  try {
    WorldReader reader(graph.value(), DecodedLimitFor(fileBytes));
    return Result<T>::Success(read(reader));
  } catch (const NotAWorld& error) {
    return Result<T>::Failure(std::string("not a world: ") + error.what());
  }
}

}  // namespace

// The parsed graph is a temporary that lives until the whole call ends, long enough for the reader
// to copy what it needs.
Result<StoredWorld> DecodeWorld(std::span<const std::uint8_t> bytes) {
  return ReadFromGraph<StoredWorld>(NrbfGraph::Parse(bytes), bytes.size(),
                                    [](WorldReader& reader) { return reader.Read(); });
}

// Byte 0 is the record's kind, bytes 1 to 8 hold the two ids, which are not compared, and the
// version's two numbers stand at 9 and 13. The size is tested first, so no byte past a short head
// is read.
bool BeginsLikeAWorld(std::span<const std::uint8_t> head) {
  // Lowest byte first: 01 00 00 00 reads as 1. Each byte is widened before its shift, which keeps
  // the arithmetic unsigned.
  auto int32At = [&head](std::size_t at) {
    return std::uint32_t(head[at]) | std::uint32_t(head[at + 1]) << 8 | std::uint32_t(head[at + 2]) << 16 |
           std::uint32_t(head[at + 3]) << 24;
  };
  // The header record, then the root and header ids, then version 1.0.
  return head.size() >= kWorldHeaderBytes && head[0] == std::uint8_t(NrbfRecord::SerializedStreamHeader) &&
         int32At(9) == 1 && int32At(13) == 0;
}

// The graph is gone once this returns, so the view is of use only because it points into `bytes`,
// which the caller must keep alive as long as the view.
Result<std::span<const std::uint8_t>> DecodeWorldThumbnail(std::span<const std::uint8_t> bytes) {
  return ReadFromGraph<std::span<const std::uint8_t>>(NrbfGraph::ParseUpToRootMember(bytes, "tempImg"), bytes.size(),
                                                     [](WorldReader& reader) { return reader.ReadThumbnail(); });
}

}  // namespace storage
