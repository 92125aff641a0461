// Any bytes: decoding either fails with a message or gives a world that
// survives writing, reading again, and its JSON form, unchanged.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "storage/world_decoder.h"
#include "storage/world_encoder.h"
#include "storage/world_json.h"

namespace {

std::vector<std::uint8_t> Encode(const storage::StoredWorld& world) {
  return std::visit([](const auto& form) { return storage::EncodeWorld(form); }, world);
}

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto decoded = storage::DecodeWorld(std::span<const std::uint8_t>(data, size));
  if (!decoded) {
    Require(decoded.error().starts_with("not a world"));
    return 0;
  }
  auto bytes = Encode(decoded.value());
  auto again = storage::DecodeWorld(bytes);
  Require(again.ok());
  Require(Encode(again.value()) == bytes);

  std::string json = storage::WorldToJson(decoded.value());
  auto packed = storage::WorldFromJson(json);
  Require(packed.ok());
  Require(storage::WorldToJson(packed.value()) == json);
  return 0;
}
