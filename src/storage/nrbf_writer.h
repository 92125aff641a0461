#pragma once
// Writes the records of a binary object stream in the forms the world file
// uses. The caller decides the object order; the writer keeps the id counter
// and remembers which classes it has described, so the first object of a
// class carries the full class record and every later one refers to it.
#include <bit>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "storage/nrbf_format.h"

namespace storage {

struct NrbfMemberLayout {
  std::string_view name;
  NrbfBinaryType type;
  NrbfPrimitive primitive = NrbfPrimitive::None;
  // The class name of a Class or SystemClass member.
  std::string_view typeName = {};
};

struct NrbfClassLayout {
  std::string_view name;
  std::span<const NrbfMemberLayout> members;
  // System classes carry no library id.
  bool system = false;
};

class NrbfWriter {
 public:
  // Starts the stream: the header (root object 1) and the one library, which
  // takes id 2 from the counter.
  NrbfWriter(std::string_view libraryName, std::size_t expectedSize);

  std::int32_t NextId() { return nextId_++; }

  // The record that opens a class object; its member values follow.
  void BeginObject(const NrbfClassLayout& layout, std::int32_t objectId);

  void Int32(std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    std::uint8_t* room = Room(4);
    for (int i = 0; i < 4; ++i) room[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  }
  void Single(float value) { Int32(std::bit_cast<std::int32_t>(value)); }
  // A text member: written in place with the next id.
  void Text(std::string_view text);
  void Reference(std::int32_t objectId);
  void Null();
  // One record for a run of nulls in an object array.
  void Nulls(std::uint32_t count);
  void ByteArray(std::int32_t objectId, std::span<const std::uint8_t> bytes);
  // An array of class objects; the elements follow.
  void BeginObjectArray(std::int32_t objectId, std::int32_t length, std::string_view elementClass);

  // Ends the stream and hands over its bytes.
  std::vector<std::uint8_t> Finish();

 private:
  static constexpr std::int32_t kLibraryId = 2;

  void Record(NrbfRecord record) { Byte(static_cast<std::uint8_t>(record)); }
  void Byte(std::uint8_t value) { *Room(1) = value; }
  void Append(const void* bytes, std::size_t count);
  // Space for `count` more bytes at the end; the buffer grows ahead of use.
  std::uint8_t* Room(std::size_t count) {
    if (out_.size() - used_ < count) Grow(count);
    std::uint8_t* room = out_.data() + used_;
    used_ += count;
    return room;
  }
  void Grow(std::size_t count);
  void Name(std::string_view text);
  void ClassRecord(const NrbfClassLayout& layout, std::int32_t objectId);

  struct Described {
    const NrbfClassLayout* layout;
    std::int32_t objectId;
  };

  std::vector<std::uint8_t> out_;
  std::size_t used_ = 0;
  std::vector<Described> described_;
  std::int32_t nextId_ = 1;
};

}  // namespace storage
