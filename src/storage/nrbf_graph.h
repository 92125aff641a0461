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

struct NrbfValue {
  enum class Kind : std::uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  NrbfPrimitive primitive = NrbfPrimitive::None;
  std::int32_t reference = 0;
  // The little-endian bytes of a fixed-size primitive.
  std::uint64_t bits = 0;
};

struct NrbfMember {
  std::string_view name;
  NrbfBinaryType type = NrbfBinaryType::Primitive;
  NrbfPrimitive primitive = NrbfPrimitive::None;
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
  Kind kind = Kind::Class;
  std::int32_t id = 0;
  // Class: index into classes().
  std::uint32_t classIndex = 0;
  // Class: range of values(); ObjectArray: range of elements().
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  // Arrays: number of elements; a multi-dimensional array counts all of them.
  std::uint32_t length = 0;
  std::uint32_t rank = 1;
  NrbfPrimitive elementType = NrbfPrimitive::None;
  // String: UTF-8 text; PrimitiveArray: the raw element bytes.
  std::span<const std::uint8_t> data;
};

class NrbfGraph {
 public:
  static Result<NrbfGraph> Parse(std::span<const std::uint8_t> stream);

  std::int32_t rootId() const { return rootId_; }
  const NrbfObject* Find(std::int32_t id) const;
  const NrbfClass& ClassOf(const NrbfObject& object) const { return classes_[object.classIndex]; }
  std::span<const NrbfValue> Values(const NrbfObject& object) const;
  std::span<const NrbfElement> Elements(const NrbfObject& object) const;
  static std::string_view Text(const NrbfObject& string);

 private:
  friend class NrbfGraphBuilder;

  std::int32_t rootId_ = 0;
  std::vector<NrbfClass> classes_;
  std::vector<NrbfObject> objects_;  // sorted by id once parsed
  std::vector<NrbfValue> values_;
  std::vector<NrbfElement> elements_;
};

}  // namespace storage
