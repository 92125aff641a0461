#pragma once
// The legacy XML world: root "BlockList", one "list" of "BlockEntry"
// elements. Child elements may stand in any order and unknown ones are
// ignored; numbers are read in the invariant culture (a point as decimal
// separator), whatever the process locale is. A document that is not well
// formed, has another root, or holds a value that is not a number or not a
// category name is not a legacy world, as the program that wrote these
// files could not read it either.
#include <cstdint>
#include <string>
#include <string_view>

#include "storage/block_list.h"
#include "storage/result.h"

namespace storage {

// Far above any legacy world (a full one is a few megabytes).
inline constexpr std::uintmax_t kLegacyXmlReadLimit = 64ull << 20;

// The entries as read: the position stands in each entry's `pos`.
Result<BlockList> DecodeLegacyXml(std::string_view document);

// What could be read of a damaged legacy world: the entries before the
// first one that cannot be read (or before the document breaks off), how
// many entries the document shows, and why reading stopped (empty when
// nothing went wrong).
struct LegacyXmlRead {
  BlockList world;
  std::size_t entries = 0;
  std::string error;
};
LegacyXmlRead ReadLegacyXml(std::string_view document);

struct LegacyConversion {
  BlockList world;
  // Why the conversion stopped early; empty when every entry was converted.
  std::string error;

  bool complete() const { return error.empty(); }
};

// The converted form: each entry with its `pos` moved into its own x, y, z
// and `pos` null. An entry without a position stops the conversion; the
// entries converted before it remain.
LegacyConversion ConvertLegacyWorld(const BlockList& legacy);

}  // namespace storage
