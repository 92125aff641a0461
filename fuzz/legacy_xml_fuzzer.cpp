// Any document: reading either fails with a message or gives entries whose
// conversion is written and read back as the same converted world.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "storage/legacy_xml.h"
#include "storage/world_decoder.h"
#include "storage/world_encoder.h"
#include "storage/world_json.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto legacy = storage::DecodeLegacyXml(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!legacy) {
    Require(legacy.error().starts_with("not a legacy world"));
    return 0;
  }
  auto conversion = storage::ConvertLegacyWorld(legacy.value());
  Require(conversion.complete() || conversion.world.list.size() < legacy.value().list.size());
  auto bytes = storage::EncodeWorld(conversion.world);
  auto decoded = storage::DecodeWorld(bytes);
  Require(decoded.ok());
  Require(storage::WorldToJson(decoded.value()) == storage::WorldToJson(storage::StoredWorld(conversion.world)));
  return 0;
}
