/*
 * Encodes records as bytes at the end of one vector, through calls that return the builder so they
 * can be chained. A usual stream is Header, Library, the objects and End, with a class or object
 * array followed by calls that write its values. Ids, counts, order and references are not
 * verified, which is what lets a test write broken streams. The defaults fit together: the root is
 * object 1 and the library is 2.
 */
#pragma once
// Hand-made binary object streams for reader tests: each call appends one
// record (or one raw value), so a test spells out exactly the stream it
// feeds the reader, including forms the app itself never writes.
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "storage/nrbf_format.h"

namespace storage::fixtures {

// The primitive is written for the two primitive kinds and typeName for the two class kinds;
// otherwise they are ignored. Both texts are views, so what they refer to must live until Class
// has written them.
struct MemberSpec {
  std::string_view name;
  NrbfBinaryType type;
  NrbfPrimitive primitive = NrbfPrimitive::None;
  std::string_view typeName = {};
};

inline constexpr std::string_view kLibraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kBlockDataList =
    "System.Collections.Generic.List`1[[BlockData, Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";
inline constexpr std::string_view kCustomDataList =
    "System.Collections.Generic.List`1[[CustomData, Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";

class StreamBuilder {
 public:
  // Takes 17 bytes: the record kind and four 32-bit numbers. A test changes root to name an object
  // that is absent, or major to give another version.
  StreamBuilder& Header(std::int32_t root = 1, std::int32_t major = 1) {
    Record(NrbfRecord::SerializedStreamHeader);
    return Int32(root).Int32(-1).Int32(major).Int32(0);
  }
  // Class and ObjectArray write library id 2 themselves, so a stream that passes another id here
  // leaves those references without a target.
  StreamBuilder& Library(std::int32_t id = 2) {
    Record(NrbfRecord::BinaryLibrary);
    Int32(id);
    return Text(kLibraryName);
  }
  // Writes only the description of the class. The member values must follow through further calls,
  // in the order of members.
  StreamBuilder& Class(std::int32_t id, std::string_view name, std::vector<MemberSpec> members, bool system = false) {
    Record(system ? NrbfRecord::SystemClassWithMembersAndTypes : NrbfRecord::ClassWithMembersAndTypes);
    Int32(id).Text(name).Int32(static_cast<std::int32_t>(members.size()));
    // The format groups this by kind and not by member: all names, then all types, then the extra
    // details of those types that have any. A String member, for example, adds nothing in the last
    // pass.
    for (const auto& member : members) Text(member.name);
    for (const auto& member : members) Byte(static_cast<std::uint8_t>(member.type));
    for (const auto& member : members) {
      if (member.type == NrbfBinaryType::Primitive || member.type == NrbfBinaryType::PrimitiveArray)
        Byte(static_cast<std::uint8_t>(member.primitive));
      if (member.type == NrbfBinaryType::SystemClass) Text(member.typeName);
      if (member.type == NrbfBinaryType::Class) Text(member.typeName).Int32(2);
    }
    // A system class carries no library id, so writing one would shift everything after it by four
    // bytes.
    if (!system) Int32(2);
    return *this;
  }
  // Reuses the names and types of the class first described by object metadataId, so only the
  // member values follow.
  StreamBuilder& ClassWithId(std::int32_t id, std::int32_t metadataId) {
    Record(NrbfRecord::ClassWithId);
    return Int32(id).Int32(metadataId);
  }
  StreamBuilder& String(std::int32_t id, std::string_view text) {
    Record(NrbfRecord::BinaryObjectString);
    return Int32(id).Text(text);
  }
  // The target may come later in the stream or not at all, as only its number is written.
  StreamBuilder& Ref(std::int32_t id) {
    Record(NrbfRecord::MemberReference);
    return Int32(id);
  }
  StreamBuilder& Null() { return Record(NrbfRecord::ObjectNull); }
  // The count is a single byte, so one record covers at most 255 nulls. Nulls takes a signed
  // 32-bit count and can also express a negative run.
  StreamBuilder& Nulls256(std::uint8_t count) { return Record(NrbfRecord::ObjectNullMultiple256).Byte(count); }
  StreamBuilder& Nulls(std::int32_t count) { return Record(NrbfRecord::ObjectNullMultiple).Int32(count); }
  // The elements follow the element type directly, with no record of their own. An empty array
  // takes 10 bytes.
  StreamBuilder& Bytes(std::int32_t id, std::vector<std::uint8_t> bytes) {
    Record(NrbfRecord::ArraySinglePrimitive);
    Int32(id).Int32(static_cast<std::int32_t>(bytes.size())).Byte(static_cast<std::uint8_t>(NrbfPrimitive::Byte));
    out_.insert(out_.end(), bytes.begin(), bytes.end());
    return *this;
  }
  // The 0 and 1 state a single-dimension array of rank one. Its elements are not written here, so
  // the caller adds records or null runs that cover the length.
  StreamBuilder& ObjectArray(std::int32_t id, std::int32_t length, std::string_view elementClass) {
    Record(NrbfRecord::BinaryArray);
    Int32(id).Byte(0).Int32(1).Int32(length).Byte(static_cast<std::uint8_t>(NrbfBinaryType::Class));
    return Text(elementClass).Int32(2);
  }
  StreamBuilder& End() { return Record(NrbfRecord::MessageEnd); }

  StreamBuilder& Record(NrbfRecord record) { return Byte(static_cast<std::uint8_t>(record)); }
  StreamBuilder& Byte(std::uint8_t value) {
    out_.push_back(value);
    return *this;
  }
  StreamBuilder& Int32(std::int32_t value) {
    // The lowest byte goes first, so 0x01020304 becomes 04 03 02 01. Shifting the unsigned form
    // makes -1 four FF bytes.
    for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
    return *this;
  }
  // Keeps the exact bit pattern where a conversion would round: 1.0f is 0x3F800000 and is written
  // as 00 00 80 3F.
  StreamBuilder& Single(float value) { return Int32(std::bit_cast<std::int32_t>(value)); }
  StreamBuilder& Text(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    // Writes the length in groups of seven bits, lowest first, with the top bit set while more
    // follow: 300 becomes AC 02. The test comes after the body so that an empty text still gets
    // its single zero byte.
    do {
      std::uint8_t group = length & 0x7F;
      length >>= 7;
      Byte(length ? group | 0x80 : group);
    } while (length);
    out_.insert(out_.end(), text.begin(), text.end());
    return *this;
  }

  // Returns the builder's own buffer, so the reference must not outlive the builder, and later
  // calls change what it shows.
  const std::vector<std::uint8_t>& bytes() const { return out_; }

 private:
  std::vector<std::uint8_t> out_;
};

// The members of the world's classes, as the app writes them.
inline std::vector<MemberSpec> WorldDataMembers() {
  using T = NrbfBinaryType;
  using P = NrbfPrimitive;
  // WorldPrologue writes its values in this order, so a change here has to be matched there.
  return {{"tempImg", T::PrimitiveArray, P::Byte}, {"bg", T::Primitive, P::Int32},
          {"customBg", T::PrimitiveArray, P::Byte}, {"custom", T::SystemClass, P::None, kCustomDataList},
          {"adsWatched", T::Primitive, P::Int32},   {"list", T::SystemClass, P::None, kBlockDataList}};
}

// Serves both lists, which differ only in the class of their array. The returned spec views
// arrayClass and does not copy it.
inline std::vector<MemberSpec> ListMembers(std::string_view arrayClass) {
  using T = NrbfBinaryType;
  using P = NrbfPrimitive;
  return {{"_items", T::Class, P::None, arrayClass}, {"_size", T::Primitive, P::Int32}, {"_version", T::Primitive, P::Int32}};
}

inline std::vector<MemberSpec> BlockDataMembers() {
  using T = NrbfBinaryType;
  using P = NrbfPrimitive;
  return {{"name", T::String},           {"sprite", T::String},           {"type", T::Class, P::None, "ItemType"},
          {"zIndex", T::Primitive, P::Int32}, {"x", T::Primitive, P::Single}, {"y", T::Primitive, P::Single},
          {"z", T::Primitive, P::Single}};
}

// An enumeration is written as a class with one 32-bit member, so a category is an object of its
// own and not a plain number.
inline std::vector<MemberSpec> ItemTypeMembers() { return {{"value__", NrbfBinaryType::Primitive, NrbfPrimitive::Int32}}; }

}  // namespace storage::fixtures
