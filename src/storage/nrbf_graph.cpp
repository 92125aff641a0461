#include "storage/nrbf_graph.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace storage {
namespace {

// ParseWith catches this type alone; other exceptions, such as a failed allocation, pass through
// to the caller.
class StreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Deeper than any serializable class graph needs; inline objects beyond it
// are refused instead of growing the stack.
constexpr int kMaxNesting = 64;
// Far above any class the app writes; bounds what one record can make us allocate.
constexpr std::size_t kMaxMembers = 4096;
// Also keeps the rank within the uint8_t it is stored in.
constexpr std::int32_t kMaxRank = 32;
// Members of most classes; their values are collected without allocating.
constexpr std::size_t kInlineValues = 16;
// A text record: kind, id and length.
constexpr std::size_t kMinObjectBytes = 6;
// Beyond this the tables grow as they are filled.
constexpr std::size_t kMaxReserved = std::size_t{1} << 20;

// "a member count", "an array length".
std::string WithArticle(std::string_view what) {
  const bool vowel = !what.empty() && std::string_view("aeiou").find(what.front()) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(what);
}

class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t remaining() const { return bytes_.size() - pos_; }

  std::span<const std::uint8_t> Take(std::size_t count) {
    // Comparing with what is left, not adding to the position, keeps a huge count from wrapping
    // around.
    if (count > remaining()) throw StreamError("the stream ends inside a record");
    auto taken = bytes_.subspan(pos_, count);
    pos_ += count;
    return taken;
  }

  std::uint8_t Byte() { return Take(1)[0]; }

  // A little-endian number of 1 to 8 bytes.
  std::uint64_t Fixed(std::size_t size) {
    auto bytes = Take(size);
    std::uint64_t value = 0;
    if constexpr (std::endian::native == std::endian::little) {
      // The value starts at zero, so a short read leaves the upper bytes clear: the bytes 2A 00 00
      // 00 give 42.
      std::memcpy(&value, bytes.data(), size);
    } else {
      for (std::size_t i = 0; i < size; ++i) value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    }
    return value;
  }

  // The bits are reinterpreted as signed, so FF FF FF FF reads as -1; negative ids and lengths
  // reach the callers that way.
  std::int32_t Int32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Fixed(4))); }

  // A non-negative count of things that each take at least one byte of what is left.
  std::uint32_t Count(const char* what) {
    std::int32_t count = Int32();
    if (count < 0) throw StreamError(std::string("a negative ") + what);
    if (static_cast<std::size_t>(count) > remaining())
      throw StreamError(WithArticle(what) + " larger than the rest of the stream");
    return static_cast<std::uint32_t>(count);
  }

  // A length-prefixed string: its length in 7-bit groups, then the bytes.
  std::span<const std::uint8_t> Text() {
    // Lengths below 128 take one byte and skip the loop. Longer ones come lowest group first: AC
    // 02 is 44 plus 2 << 7, so 300.
    if (remaining() > 0 && bytes_[pos_] < 0x80) return Take(Byte());
    std::uint32_t length = 0;
    for (int group = 0;; ++group) {
      std::uint8_t byte = Byte();
      // Four groups fill 28 bits and leave 3 for the fifth byte. The limit also rules out a
      // continuation bit there, so the loop ends by the fifth byte.
      if (group == 4 && byte > 0x07) throw StreamError("a text length that does not fit in 31 bits");
      length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
      if ((byte & 0x80) == 0) break;
    }
    return Take(length);
  }

  // The view points into the stream and copies nothing.
  std::string_view Name() {
    auto bytes = Text();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// Bytes of one fixed-size primitive; 0 for the two of variable size.
std::size_t FixedSize(NrbfPrimitive type) {
  switch (type) {
    case NrbfPrimitive::Boolean:
    case NrbfPrimitive::Byte:
    case NrbfPrimitive::SByte:
      return 1;
    case NrbfPrimitive::Int16:
    case NrbfPrimitive::UInt16:
      return 2;
    case NrbfPrimitive::Int32:
    case NrbfPrimitive::UInt32:
    case NrbfPrimitive::Single:
      return 4;
    case NrbfPrimitive::Int64:
    case NrbfPrimitive::UInt64:
    case NrbfPrimitive::Double:
    case NrbfPrimitive::TimeSpan:
    case NrbfPrimitive::DateTime:
      return 8;
    default:
      return 0;
  }
}

// Char and Decimal have no fixed size but are valid, so a size of zero alone does not make a code
// unknown.
bool IsValuePrimitive(std::uint8_t code) {
  auto type = static_cast<NrbfPrimitive>(code);
  return FixedSize(type) > 0 || type == NrbfPrimitive::Char || type == NrbfPrimitive::Decimal;
}

std::string RecordName(NrbfRecord record) { return "record kind " + std::to_string(static_cast<int>(record)); }

}  // namespace

// Builds one graph and is then spent, since both build methods move the graph out. An object is
// appended only after everything nested in it, so children stand before their parent in the object
// table and an object's own values stay together.
class NrbfGraphBuilder {
 public:
  explicit NrbfGraphBuilder(std::span<const std::uint8_t> stream) : in_(stream) { graph_.stream_ = stream; }

  NrbfGraph Build() {
    ReserveFor(in_.remaining());
    ReadHeader();
    while (ReadTopLevelRecord()) {
    }
    IndexObjects();
    return std::move(graph_);
  }

  // Stops between top-level records once the root and the object its member refers to are read, or
  // at the end record. The graph may then hold references to objects that were not read, for which
  // Find returns null. Nothing is reserved up front, as most of the stream may go unread.
  NrbfGraph BuildUpToRootMember(std::string_view member) {
    ReadHeader();
    while (!HoldsRootMember(member) && ReadTopLevelRecord()) {
    }
    IndexObjects();
    return std::move(graph_);
  }

 private:
  // Every object takes at least kMinObjectBytes of the stream and every value
  // or element at least one byte, so these bounds are never passed; reserving
  // them up front spares the copies of a growing table, and memory that is
  // reserved but not used is never touched.
  void ReserveFor(std::size_t bytes) {
    graph_.objects_.reserve(std::min(bytes / kMinObjectBytes, kMaxReserved));
    graph_.values_.reserve(std::min(bytes, kMaxReserved));
  }

  void ReadHeader() {
    if (static_cast<NrbfRecord>(in_.Byte()) != NrbfRecord::SerializedStreamHeader)
      throw StreamError("the stream does not begin with a header record");
    graph_.rootId_ = in_.Int32();
    in_.Int32();  // header id: only meaningful for remoting calls
    std::int32_t major = in_.Int32();
    std::int32_t minor = in_.Int32();
    if (major != 1 || minor != 0) throw StreamError("an unknown stream version");
  }

  // False once the stream's end record is read.
  bool ReadTopLevelRecord() {
    auto record = static_cast<NrbfRecord>(in_.Byte());
    switch (record) {
      case NrbfRecord::MessageEnd:
        return false;
      case NrbfRecord::BinaryLibrary:
        ReadLibrary();
        return true;
      default:
        if (!IsObjectRecord(record)) throw StreamError("a " + RecordName(record) + " outside any object");
        ReadObject(record, 0);
        return true;
    }
  }

  // Looks at the objects completed since it last did, and says whether the
  // root and the object its `member` refers to are among what was read.
  bool HoldsRootMember(std::string_view member) {
    // The position is kept across calls, so each object is looked at once however many records are
    // read.
    for (; watched_ < graph_.objects_.size(); ++watched_) {
      const NrbfObject& object = graph_.objects_[watched_];
      if (wantedId_) {
        if (object.id == *wantedId_) return true;
      } else if (object.id != graph_.rootId_) {
        // Objects nested in the root also pass here, as they are stored before it. A member
        // written inline is therefore already known when the root comes up.
        readBeforeRoot_.insert(object.id);
      } else {
        // The search is over at once if the member is missing, holds no reference, or refers to
        // something already read. Otherwise the id is remembered and later objects are compared
        // with it.
        const NrbfValue* value = MemberValue(object, member);
        if (!value || value->kind != NrbfValue::Kind::Reference || readBeforeRoot_.contains(value->reference))
          return true;
        wantedId_ = value->reference;
      }
    }
    return false;
  }

  const NrbfValue* MemberValue(const NrbfObject& object, std::string_view member) const {
    if (object.kind != NrbfObject::Kind::Class) return nullptr;
    const auto& members = graph_.classes_[object.classIndex].members;
    // An object's values lie in the order of its class's members, so member i is at first + i. The
    // pointer holds only until the value table grows.
    for (std::size_t i = 0; i < members.size(); ++i)
      if (members[i].name == member) return &graph_.values_[object.first + i];
    return nullptr;
  }

  static bool IsObjectRecord(NrbfRecord record) {
    switch (record) {
      case NrbfRecord::ClassWithId:
      case NrbfRecord::SystemClassWithMembersAndTypes:
      case NrbfRecord::ClassWithMembersAndTypes:
      case NrbfRecord::BinaryObjectString:
      case NrbfRecord::BinaryArray:
      case NrbfRecord::ArraySinglePrimitive:
      case NrbfRecord::ArraySingleObject:
      case NrbfRecord::ArraySingleString:
        return true;
      default:
        return false;
    }
  }

  // The library's id and name are consumed to reach the next record and are not kept.
  void ReadLibrary() {
    in_.Int32();
    in_.Text();
  }

  // Libraries may be announced right before the first object that needs them.
  NrbfRecord NextRecordSkippingLibraries() {
    auto record = static_cast<NrbfRecord>(in_.Byte());
    while (record == NrbfRecord::BinaryLibrary) {
      ReadLibrary();
      record = static_cast<NrbfRecord>(in_.Byte());
    }
    return record;
  }

  NrbfValue ReadValueRecord(int depth) { return ReadValue(NextRecordSkippingLibraries(), depth); }

  // Turns one record into a value. An inline object is read in full into the tables and only its
  // id comes back, so inline objects and back references look the same to users of the graph.
  NrbfValue ReadValue(NrbfRecord record, int depth) {
    switch (record) {
      case NrbfRecord::ObjectNull:
        return {};
      case NrbfRecord::MemberReference:
        return Reference(in_.Int32());
      case NrbfRecord::MemberPrimitiveTyped:
        return ReadPrimitive(ReadPrimitiveType());
      default:
        // Runs of nulls are refused here as well: they make sense only among array elements, where
        // ReadObjectElements handles them first.
        if (!IsObjectRecord(record)) throw StreamError("a " + RecordName(record) + " where a value belongs");
        return Reference(ReadObject(record, depth + 1));
    }
  }

  static NrbfValue Reference(std::int32_t id) {
    NrbfValue value{};
    value.kind = NrbfValue::Kind::Reference;
    value.reference = id;
    return value;
  }

  NrbfPrimitive ReadPrimitiveType() {
    std::uint8_t code = in_.Byte();
    if (!IsValuePrimitive(code)) throw StreamError("an unknown primitive type " + std::to_string(code));
    return static_cast<NrbfPrimitive>(code);
  }

  NrbfValue ReadPrimitive(NrbfPrimitive type) {
    // The size doubles as the test: zero means Char or Decimal, whose bytes are stepped over and
    // whose bits are set to 0.
    if (std::size_t size = FixedSize(type)) return Primitive(type, in_.Fixed(size));
    if (type == NrbfPrimitive::Char)
      SkipUtf8Character();
    else
      in_.Text();  // a decimal is written as its text
    return Primitive(type, 0);
  }

  static NrbfValue Primitive(NrbfPrimitive type, std::uint64_t bits) {
    NrbfValue value{};
    value.kind = NrbfValue::Kind::Primitive;
    value.primitive = type;
    value.bits = bits;
    return value;
  }

  void SkipUtf8Character() {
    std::uint8_t lead = in_.Byte();
    // The lead byte gives the length: C3 is followed by one byte, E2 by two, F0 by three. A stray
    // continuation byte such as 80 gets the marker 4 and is refused.
    std::size_t trailing = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : 4;
    if (trailing == 4) throw StreamError("a character that is not UTF-8");
    in_.Take(trailing);
  }

  // Reads one class, text or array record and returns its object id.
  std::int32_t ReadObject(NrbfRecord record, int depth) {
    // Top-level objects have depth 0 and each nested value adds one, so depth 64 is still read and
    // 65 is refused.
    if (depth > kMaxNesting) throw StreamError("objects nested too deeply");
    switch (record) {
      case NrbfRecord::ClassWithId:
        return ReadClassWithId(depth);
      case NrbfRecord::SystemClassWithMembersAndTypes:
        return ReadClassWithTypes(false, depth);
      case NrbfRecord::ClassWithMembersAndTypes:
        return ReadClassWithTypes(true, depth);
      case NrbfRecord::BinaryObjectString:
        return ReadString();
      case NrbfRecord::ArraySinglePrimitive:
        return ReadArraySinglePrimitive();
      case NrbfRecord::ArraySingleObject:
      case NrbfRecord::ArraySingleString:
        return ReadArraySingleObject(depth);
      // Both callers check IsObjectRecord first, so only BinaryArray is left for this case.
      default:
        return ReadBinaryArray(depth);
    }
  }

  // The second id is that of an earlier object whose record spelled out the class; this object has
  // the same members and carries only its values.
  std::int32_t ReadClassWithId(int depth) {
    std::int32_t id = in_.Int32();
    std::int32_t metadataId = in_.Int32();
    ReadMemberValues(id, ClassDefinedAs(metadataId), depth);
    return id;
  }

  // Objects of two classes often alternate (an item and its nested category),
  // so the last two classes asked for are kept at hand.
  std::uint32_t ClassDefinedAs(std::int32_t metadataId) {
    // The index is tested too, because an empty slot has id 0 and would otherwise match a class
    // defined under 0.
    for (const KnownClass& known : recentClasses_)
      if (known.index != kNoClass && known.id == metadataId) return known.index;
    auto found = classById_.find(metadataId);
    if (found == classById_.end())
      throw StreamError("an object refers to class " + std::to_string(metadataId) + ", which is not defined before it");
    // The newest goes in front and the older one drops out, so two alternating classes both hit
    // without a map lookup.
    recentClasses_[1] = recentClasses_[0];
    recentClasses_[0] = {metadataId, found->second};
    return found->second;
  }

  std::int32_t ReadClassWithTypes(bool hasLibrary, int depth) {
    std::int32_t id = in_.Int32();
    NrbfClass described;
    described.name = in_.Name();
    std::uint32_t count = in_.Count("member count");
    // Checked before the resize, since the stream can be long enough for a much larger count to
    // pass the Count check.
    if (count > kMaxMembers) throw StreamError("a class with " + std::to_string(count) + " members");
    described.members.resize(count);
    // The stream holds all names, then all types, then all details, so these three loops cannot be
    // merged.
    for (auto& member : described.members) member.name = in_.Name();
    for (auto& member : described.members) member.type = ReadBinaryType();
    for (auto& member : described.members) {
      ReadTypeDetail(member.type, member.primitive, member.typeName);
      if (member.type == NrbfBinaryType::Primitive) member.fixedSize = static_cast<std::uint8_t>(FixedSize(member.primitive));
    }
    if (hasLibrary) in_.Int32();

    auto classIndex = static_cast<std::uint32_t>(graph_.classes_.size());
    graph_.classes_.push_back(std::move(described));
    // The class is registered before its values are read, because an object nested in them may
    // already be of the same class.
    classById_[id] = classIndex;
    // If the id was used by an earlier class, a remembered entry would still lead to the old one.
    recentClasses_.fill({0, kNoClass});
    ReadMemberValues(id, classIndex, depth);
    return id;
  }

  NrbfBinaryType ReadBinaryType() {
    std::uint8_t code = in_.Byte();
    if (code > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray))
      throw StreamError("an unknown member type " + std::to_string(code));
    return static_cast<NrbfBinaryType>(code);
  }

  // How many bytes follow depends on the type. They must be consumed exactly, or whatever comes
  // next is read from the wrong place.
  void ReadTypeDetail(NrbfBinaryType type, NrbfPrimitive& primitive, std::string_view& typeName) {
    switch (type) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray:
        primitive = ReadPrimitiveType();
        break;
      case NrbfBinaryType::SystemClass:
        typeName = in_.Name();
        break;
      case NrbfBinaryType::Class:
        typeName = in_.Name();
        in_.Int32();
        break;
      default:
        break;
    }
  }

  void ReadMemberValues(std::int32_t id, std::uint32_t classIndex, int depth) {
    std::size_t count = graph_.classes_[classIndex].members.size();
    // A value takes at least one byte, so this refuses a short stream before the values are
    // allocated.
    if (count > in_.remaining()) throw StreamError("the stream ends inside an object");
    // Collected here and appended whole: nested objects add their own values meanwhile.
    NrbfValue inlineValues[kInlineValues];
    std::vector<NrbfValue> manyValues;
    NrbfValue* values = inlineValues;
    if (count > kInlineValues) {
      manyValues.resize(count);
      values = manyValues.data();
    }
    for (std::size_t i = 0; i < count; ++i) {
      // Read before the value: nested objects may add classes and move the member table.
      const NrbfMember& described = graph_.classes_[classIndex].members[i];
      NrbfBinaryType type = described.type;
      NrbfPrimitive primitive = described.primitive;
      // Members of known size skip the record handling. Char and Decimal have size 0 here and go
      // through ReadPrimitive; anything not primitive begins with a record kind of its own.
      if (described.fixedSize > 0)
        values[i] = Primitive(primitive, in_.Fixed(described.fixedSize));
      else
        values[i] = type == NrbfBinaryType::Primitive ? ReadPrimitive(primitive) : ReadValueRecord(depth);
    }
    // Added only now, after the nested objects. The reference stays valid below because only the
    // value table grows from here on.
    NrbfObject& object = graph_.objects_.emplace_back();
    object.kind = NrbfObject::Kind::Class;
    object.id = id;
    object.classIndex = classIndex;
    // Taken before the insert: with 10 values in the table and 3 members, first is 10 and the
    // object owns places 10 to 12.
    object.first = static_cast<std::uint32_t>(graph_.values_.size());
    object.count = static_cast<std::uint32_t>(count);
    graph_.values_.insert(graph_.values_.end(), values, values + count);
  }


  std::int32_t ReadString() {
    NrbfObject object;
    object.kind = NrbfObject::Kind::String;
    object.id = in_.Int32();
    Locate(object, in_.Text());
    graph_.objects_.push_back(object);
    return object.id;
  }

  std::int32_t ReadArraySinglePrimitive() {
    std::int32_t id = in_.Int32();
    std::uint32_t length = in_.Count("array length");
    ReadPrimitiveElements(id, length, ReadPrimitiveType(), 1);
    return id;
  }

  void ReadPrimitiveElements(std::int32_t id, std::uint32_t length, NrbfPrimitive type, std::uint8_t rank) {
    NrbfObject object;
    object.kind = NrbfObject::Kind::PrimitiveArray;
    object.id = id;
    object.length = length;
    object.rank = rank;
    object.elementType = type;
    if (std::size_t size = FixedSize(type)) {
      // Dividing what is left avoids an overflowing product: with 100 bytes left, at most 12
      // elements of 8 bytes are accepted.
      if (length > in_.remaining() / size) throw StreamError("an array larger than the rest of the stream");
      Locate(object, in_.Take(length * size));
    } else {
      // ReadBinaryArray's lengths have not been held against the stream yet. Elements of variable
      // size take at least one byte each, which bounds the loop; they are stepped over without
      // noting a place.
      if (length > in_.remaining()) throw StreamError("an array larger than the rest of the stream");
      for (std::uint32_t i = 0; i < length; ++i) ReadPrimitive(type);
    }
    graph_.objects_.push_back(object);
  }

  // Here count is in bytes, while length is in elements: three Int32 at offset 40 give first 40,
  // count 12 and length 3. The casts fit because ParseWith refuses streams beyond 32-bit offsets.
  void Locate(NrbfObject& object, std::span<const std::uint8_t> bytes) const {
    object.first = static_cast<std::uint32_t>(bytes.data() - graph_.stream_.data());
    object.count = static_cast<std::uint32_t>(bytes.size());
  }

  std::int32_t ReadArraySingleObject(int depth) {
    std::int32_t id = in_.Int32();
    // Count would be wrong here: one short record can stand for a long run of nulls, so the length
    // may rightly exceed the bytes left.
    std::int32_t length = in_.Int32();
    if (length < 0) throw StreamError("a negative array length");
    ReadObjectElements(id, static_cast<std::uint32_t>(length), 1, depth);
    return id;
  }

  std::int32_t ReadBinaryArray(int depth) {
    std::int32_t id = in_.Int32();
    std::uint8_t shape = in_.Byte();
    if (shape > static_cast<std::uint8_t>(NrbfArrayShape::RectangularOffset))
      throw StreamError("an unknown array shape " + std::to_string(shape));
    std::int32_t rank = in_.Int32();
    if (rank < 1 || rank > kMaxRank) throw StreamError("an array of rank " + std::to_string(rank));
    std::uint64_t total = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
      std::int32_t length = in_.Int32();
      if (length < 0) throw StreamError("a negative array length");
      total *= static_cast<std::uint64_t>(length);
      // Tested at each step, so the product of a 32-bit total and a 31-bit length never leaves 64
      // bits. A 3 by 4 array has total 12, and a zero dimension makes it 0.
      if (total > std::numeric_limits<std::uint32_t>::max()) throw StreamError("an array with too many elements");
    }
    auto hasOffsets = static_cast<NrbfArrayShape>(shape) == NrbfArrayShape::SingleOffset ||
                      static_cast<NrbfArrayShape>(shape) == NrbfArrayShape::JaggedOffset ||
                      static_cast<NrbfArrayShape>(shape) == NrbfArrayShape::RectangularOffset;
    // The lower bounds are read past and not kept, so element indexes count from 0 in the
    // flattened array.
    if (hasOffsets)
      for (std::int32_t i = 0; i < rank; ++i) in_.Int32();
    NrbfBinaryType elementType = ReadBinaryType();
    NrbfPrimitive primitive = NrbfPrimitive::None;
    std::string_view elementTypeName;
    ReadTypeDetail(elementType, primitive, elementTypeName);
    auto length = static_cast<std::uint32_t>(total);
    auto ranks = static_cast<std::uint8_t>(rank);
    // An array whose elements are themselves primitive arrays takes the second path, as each
    // element is then a record of its own.
    if (elementType == NrbfBinaryType::Primitive)
      ReadPrimitiveElements(id, length, primitive, ranks);
    else
      ReadObjectElements(id, length, ranks, depth);
    return id;
  }

  // Only the elements that are there are kept, so a run of nulls costs nothing.
  void ReadObjectElements(std::int32_t id, std::uint32_t length, std::uint8_t rank, int depth) {
    // Collected apart from the shared table, because an array nested in an element appends its own
    // elements while this one is being read.
    std::vector<NrbfElement> present;
    std::uint32_t index = 0;
    // Index counts array places, not records: for length 5, a reference, a run of 3 nulls and
    // another reference leave elements 0 and 4.
    while (index < length) {
      auto record = NextRecordSkippingLibraries();
      switch (record) {
        case NrbfRecord::ObjectNull:
          index = SkipNulls(index, length, 1);
          break;
        case NrbfRecord::ObjectNullMultiple256:
          index = SkipNulls(index, length, in_.Byte());
          break;
        case NrbfRecord::ObjectNullMultiple: {
          std::int32_t count = in_.Int32();
          if (count < 0) throw StreamError("a negative run of nulls");
          index = SkipNulls(index, length, static_cast<std::uint32_t>(count));
          break;
        }
        default:
          present.push_back({index, ReadValue(record, depth)});
          ++index;
      }
    }
    NrbfObject object;
    object.kind = NrbfObject::Kind::ObjectArray;
    object.id = id;
    object.length = length;
    object.rank = rank;
    object.first = static_cast<std::uint32_t>(graph_.elements_.size());
    object.count = static_cast<std::uint32_t>(present.size());
    graph_.elements_.insert(graph_.elements_.end(), present.begin(), present.end());
    graph_.objects_.push_back(object);
  }

  static std::uint32_t SkipNulls(std::uint32_t index, std::uint32_t length, std::uint32_t count) {
    // Index never exceeds length in the caller's loop, so the difference cannot wrap, whereas
    // index + count could.
    if (count > length - index) throw StreamError("more nulls than the array has room for");
    return index + count;
  }

  void IndexObjects() {
    const auto& objects = graph_.objects_;
    // Both indexes stay empty then, and Find returns null for any id.
    if (objects.empty()) return;
    auto [lowest, highest] = std::minmax_element(objects.begin(), objects.end(),
                                                 [](const NrbfObject& a, const NrbfObject& b) { return a.id < b.id; });
    // Computed in 64 bits, since ids at both ends of the 32-bit range would overflow an int. With
    // 100 objects, a range of up to 1424 ids gets the table and a wider one the sorted list.
    std::int64_t range = static_cast<std::int64_t>(highest->id) - lowest->id + 1;
    // The table is bounded by the number of objects, which the bytes bound.
    if (range <= static_cast<std::int64_t>(objects.size()) * 4 + 1024)
      IndexByTable(lowest->id, static_cast<std::size_t>(range));
    else
      IndexBySorting();
  }

  // Slots hold the object's place plus one, leaving 0 to mean that no object has the id. With a
  // first id of -3, id 2 uses slot 5.
  void IndexByTable(std::int32_t firstId, std::size_t range) {
    graph_.firstId_ = firstId;
    graph_.slotById_.assign(range, 0);
    for (std::size_t i = 0; i < graph_.objects_.size(); ++i) {
      std::int32_t id = graph_.objects_[i].id;
      std::uint32_t& slot = graph_.slotById_[static_cast<std::size_t>(static_cast<std::int64_t>(id) - firstId)];
      if (slot != 0) throw UsedTwice(id);
      slot = static_cast<std::uint32_t>(i + 1);
    }
  }

  void IndexBySorting() {
    auto& ids = graph_.sortedIds_;
    ids.reserve(graph_.objects_.size());
    for (std::size_t i = 0; i < graph_.objects_.size(); ++i)
      ids.emplace_back(graph_.objects_[i].id, static_cast<std::uint32_t>(i));
    // Sorting serves the binary search in Find and also brings equal ids side by side for the
    // duplicate check.
    std::sort(ids.begin(), ids.end());
    auto twice = std::adjacent_find(ids.begin(), ids.end(), [](const auto& a, const auto& b) { return a.first == b.first; });
    if (twice != ids.end()) throw UsedTwice(twice->first);
  }

  static StreamError UsedTwice(std::int32_t id) { return StreamError("object id " + std::to_string(id) + " is used twice"); }

  Cursor in_;
  NrbfGraph graph_;
  // From the id of the object that defined a class to the class's place in the graph's table.
  std::unordered_map<std::int32_t, std::uint32_t> classById_;
  static constexpr std::uint32_t kNoClass = UINT32_MAX;
  struct KnownClass {
    std::int32_t id;
    std::uint32_t index;
  };
  std::array<KnownClass, 2> recentClasses_{{{0, kNoClass}, {0, kNoClass}}};
  // Reading up to a member of the root: the objects looked at so far, the
  // ids read before the root, and the id the member refers to.
  std::size_t watched_ = 0;
  std::unordered_set<std::int32_t> readBeforeRoot_;
  std::optional<std::int32_t> wantedId_;
};

namespace {

// The common frame of both parse functions: it checks the size, gives a fresh builder to the
// chosen build step, and turns its outcome into a Result.
template <class Build>
Result<NrbfGraph> ParseWith(std::span<const std::uint8_t> stream, Build build) {
  // Places in the stream are kept as 32-bit offsets.
  if (stream.size() > std::numeric_limits<std::uint32_t>::max())
    return Result<NrbfGraph>::Failure("a stream larger than 4 GB");
  try {
    NrbfGraphBuilder builder(stream);
    return Result<NrbfGraph>::Success(build(builder));
  } catch (const StreamError& error) {
    return Result<NrbfGraph>::Failure(error.what());
  }
}

}  // namespace

Result<NrbfGraph> NrbfGraph::Parse(std::span<const std::uint8_t> stream) {
  return ParseWith(stream, [](NrbfGraphBuilder& builder) { return builder.Build(); });
}

// Succeeds even if the root or the member is absent, having then read what the stream holds up to
// its end record or the root.
Result<NrbfGraph> NrbfGraph::ParseUpToRootMember(std::span<const std::uint8_t> stream, std::string_view member) {
  return ParseWith(stream, [member](NrbfGraphBuilder& builder) { return builder.BuildUpToRootMember(member); });
}

const NrbfObject* NrbfGraph::Find(std::int32_t id) const {
  // Exactly one index is filled when there are objects, and an empty table means the sorted list
  // is in use.
  if (!slotById_.empty()) {
    // Subtracted in 64 bits, so an id far outside the table is rejected by the range check instead
    // of wrapping into it.
    std::int64_t at = static_cast<std::int64_t>(id) - firstId_;
    if (at < 0 || at >= static_cast<std::int64_t>(slotById_.size())) return nullptr;
    std::uint32_t slot = slotById_[static_cast<std::size_t>(at)];
    return slot ? &objects_[slot - 1] : nullptr;
  }
  // Finds the first id not below the wanted one, which still has to be compared, as it may be a
  // larger id.
  auto found = std::lower_bound(sortedIds_.begin(), sortedIds_.end(), id,
                                [](const auto& entry, std::int32_t wanted) { return entry.first < wanted; });
  return found != sortedIds_.end() && found->first == id ? &objects_[found->second] : nullptr;
}

std::span<const NrbfValue> NrbfGraph::Values(const NrbfObject& object) const {
  // The meaning of first and count depends on the kind, so another kind's numbers would select
  // unrelated values; it gets an empty span instead.
  if (object.kind != NrbfObject::Kind::Class) return {};
  return std::span<const NrbfValue>(values_).subspan(object.first, object.count);
}

std::span<const NrbfElement> NrbfGraph::Elements(const NrbfObject& object) const {
  if (object.kind != NrbfObject::Kind::ObjectArray) return {};
  return std::span<const NrbfElement>(elements_).subspan(object.first, object.count);
}

std::span<const std::uint8_t> NrbfGraph::Data(const NrbfObject& object) const {
  // For these two kinds first and count are byte positions in the stream, and the result is a view
  // of it.
  if (object.kind != NrbfObject::Kind::String && object.kind != NrbfObject::Kind::PrimitiveArray) return {};
  return stream_.subspan(object.first, object.count);
}

// The bytes are passed on as they stand, without a UTF-8 check; an object that is neither text nor
// a primitive array gives an empty view.
std::string_view NrbfGraph::Text(const NrbfObject& string) const {
  auto bytes = Data(string);
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace storage
