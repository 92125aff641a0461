#pragma once
// The object graph of a binary object stream, read without knowing what the
// objects mean. It accepts the record forms a serializer may use for plain
// classes, texts and arrays, in any order the format allows; references may
// point forwards or backwards and are resolved by id afterwards. Texts and
// array contents are views into the stream bytes, which must outlive the graph.
//
// Everything read from the stream is untrusted: every count is checked
// against the bytes left before anything is sized by it, object arrays are
// kept sparse (a run of nulls costs nothing), and nesting is bounded.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "storage/nrbf_format.h"
#include "storage/result.h"

namespace storage {

// Plain so a buffer of values costs nothing to set up; `NrbfValue{}` is a null.
struct NrbfValue {
  enum class Kind : std::uint8_t { Null, Primitive, Reference };
  Kind kind;
  NrbfPrimitive primitive;
  std::int32_t reference;
  // The little-endian bytes of a fixed-size primitive.
  std::uint64_t bits;
};

struct NrbfMember {
  std::string_view name;
  NrbfBinaryType type = NrbfBinaryType::Primitive;
  NrbfPrimitive primitive = NrbfPrimitive::None;
  // Bytes of a fixed-size primitive member, read in place; 0 for the others.
  std::uint8_t fixedSize = 0;
  std::string_view typeName;
};

struct NrbfClass {
  std::string_view name;
  std::vector<NrbfMember> members;
};

struct NrbfElement {
  std::uint32_t index = 0;
  NrbfValue value;
};

struct NrbfObject {
  enum class Kind : std::uint8_t { Class, String, PrimitiveArray, ObjectArray };
  std::int32_t id = 0;
  Kind kind = Kind::Class;
  // PrimitiveArray: the type of its elements.
  NrbfPrimitive elementType = NrbfPrimitive::None;
  // Arrays: the number of dimensions.
  std::uint8_t rank = 1;
  // Class: index into the graph's classes.
  std::uint32_t classIndex = 0;
  // Where the contents lie, read through the graph: Class: its values;
  // ObjectArray: the elements present; String and PrimitiveArray: its bytes
  // in the stream.
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  // Arrays: the number of elements; a multi-dimensional array counts all of them.
  std::uint32_t length = 0;
};

class NrbfGraph {
 public:
  static Result<NrbfGraph> Parse(std::span<const std::uint8_t> stream);
  // Reads only as far as needed to hold the root object and the object its
  // member `member` refers to: the graph holds those and whatever came
  // before them. What is read is checked as Parse checks it; the bytes
  // after are not looked at. With the member null, missing or never
  // written, it is as far as the root, or the whole stream.
  static Result<NrbfGraph> ParseUpToRootMember(std::span<const std::uint8_t> stream, std::string_view member);

  std::int32_t rootId() const { return rootId_; }
  const NrbfObject* Find(std::int32_t id) const;
  const NrbfClass& ClassOf(const NrbfObject& object) const { return classes_[object.classIndex]; }
  std::span<const NrbfValue> Values(const NrbfObject& object) const;
  std::span<const NrbfElement> Elements(const NrbfObject& object) const;
  // The UTF-8 bytes of a String, the raw element bytes of a PrimitiveArray.
  std::span<const std::uint8_t> Data(const NrbfObject& object) const;
  std::string_view Text(const NrbfObject& string) const;

 private:
  friend class NrbfGraphBuilder;

  std::span<const std::uint8_t> stream_;
  std::int32_t rootId_ = 0;
  std::vector<NrbfClass> classes_;
  std::vector<NrbfObject> objects_;  // in the order they were completed
  // Ids lead to objects through a table over the id range when the ids are
  // dense, as serializers number them, else through pairs sorted by id.
  std::int64_t firstId_ = 0;
  std::vector<std::uint32_t> slotById_;  // index into objects_ + 1; 0 for no object
  std::vector<std::pair<std::int32_t, std::uint32_t>> sortedIds_;
  std::vector<NrbfValue> values_;
  std::vector<NrbfElement> elements_;
};

}  // namespace storage
