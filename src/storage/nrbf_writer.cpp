/*
 * Turns calls into the bytes of a binary object stream, appended front to back to one buffer and
 * never revised, so the order of calls is the order in the stream. The constructor writes the
 * header and library record, the caller then opens objects and arrays and writes their contents
 * itself, and Finish closes the stream. Ids given out by NextId and the list of described classes
 * are the only state that links one record to another.
 */
#include "storage/nrbf_writer.h"

#include <algorithm>
#include <cstring>

namespace storage {

NrbfWriter::NrbfWriter(std::string_view libraryName, std::size_t expectedSize) {
  out_.resize(expectedSize);
  Record(NrbfRecord::SerializedStreamHeader);
  Int32(NextId());  // the root object
  Int32(-1);        // header id
  Int32(1);         // major version
  Int32(0);         // minor version
  Record(NrbfRecord::BinaryLibrary);
  // Must be the second id taken, since class records name the library by the constant kLibraryId,
  // 2.
  Int32(NextId());
  Name(libraryName);
}

void NrbfWriter::BeginObject(const NrbfClassLayout& layout, std::int32_t objectId) {
  // Layouts are matched by address, not by content: a layout has to stay alive and in place while
  // the writer is used, and a copy would be described anew.
  auto found = std::find_if(described_.begin(), described_.end(),
                            [&](const Described& described) { return described.layout == &layout; });
  if (found == described_.end()) {
    ClassRecord(layout, objectId);
    described_.push_back({&layout, objectId});
    return;
  }
  Record(NrbfRecord::ClassWithId);
  Int32(objectId);
  Int32(found->objectId);
}

void NrbfWriter::ClassRecord(const NrbfClassLayout& layout, std::int32_t objectId) {
  Record(layout.system ? NrbfRecord::SystemClassWithMembersAndTypes : NrbfRecord::ClassWithMembersAndTypes);
  Int32(objectId);
  Name(layout.name);
  Int32(static_cast<std::int32_t>(layout.members.size()));
  // Names, types and type details are three separate runs in the record, hence three passes over
  // the same members.
  for (const auto& member : layout.members) Name(member.name);
  for (const auto& member : layout.members) Byte(static_cast<std::uint8_t>(member.type));
  for (const auto& member : layout.members) {
    switch (member.type) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray:
        Byte(static_cast<std::uint8_t>(member.primitive));
        break;
      case NrbfBinaryType::SystemClass:
        Name(member.typeName);
        break;
      case NrbfBinaryType::Class:
        Name(member.typeName);
        Int32(kLibraryId);
        break;
      default:
        break;
    }
  }
  if (!layout.system) Int32(kLibraryId);
}

// The needed size wins when doubling is too little, as with a buffer that started at 0 bytes.
void NrbfWriter::Grow(std::size_t count) { out_.resize(std::max(out_.size() * 2, used_ + count)); }

void NrbfWriter::Append(const void* bytes, std::size_t count) {
  if (count > 0) std::memcpy(Room(count), bytes, count);
}

void NrbfWriter::Name(std::string_view text) {
  auto length = static_cast<std::uint32_t>(text.size());
  // Seven bits per byte, lowest first, the high bit marking that more follow: 300 becomes 0xAC
  // 0x02. An empty text still writes one 0 byte.
  do {
    std::uint8_t group = length & 0x7F;
    length >>= 7;
    Byte(length ? group | 0x80 : group);
  } while (length);
  Append(text.data(), text.size());
}

void NrbfWriter::Text(std::string_view text) {
  Record(NrbfRecord::BinaryObjectString);
  Int32(NextId());
  Name(text);
}

void NrbfWriter::Reference(std::int32_t objectId) {
  Record(NrbfRecord::MemberReference);
  Int32(objectId);
}

void NrbfWriter::Null() { Record(NrbfRecord::ObjectNull); }

void NrbfWriter::Nulls(std::uint32_t count) {
  if (count == 0) return;
  if (count == 1) {
    Null();
  } else if (count < 256) {
    Record(NrbfRecord::ObjectNullMultiple256);
    Byte(static_cast<std::uint8_t>(count));
  } else {
    Record(NrbfRecord::ObjectNullMultiple);
    Int32(static_cast<std::int32_t>(count));
  }
}

void NrbfWriter::ByteArray(std::int32_t objectId, std::span<const std::uint8_t> bytes) {
  Record(NrbfRecord::ArraySinglePrimitive);
  Int32(objectId);
  Int32(static_cast<std::int32_t>(bytes.size()));
  Byte(static_cast<std::uint8_t>(NrbfPrimitive::Byte));
  Append(bytes.data(), bytes.size());
}

void NrbfWriter::BeginObjectArray(std::int32_t objectId, std::int32_t length, std::string_view elementClass) {
  Record(NrbfRecord::BinaryArray);
  Int32(objectId);
  Byte(static_cast<std::uint8_t>(NrbfArrayShape::Single));
  Int32(1);  // rank
  Int32(length);
  Byte(static_cast<std::uint8_t>(NrbfBinaryType::Class));
  Name(elementClass);
  Int32(kLibraryId);
}

std::vector<std::uint8_t> NrbfWriter::Finish() {
  Record(NrbfRecord::MessageEnd);
  // Cuts off the room reserved beyond the last written byte.
  out_.resize(used_);
  return std::move(out_);
}

}  // namespace storage
