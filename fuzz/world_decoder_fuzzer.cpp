// Any bytes: decoding either fails with a message or gives a world that
// survives writing, reading again, and its JSON form, unchanged. Reading
// the thumbnail alone fails with a message too, and for a world gives the
// thumbnail its decoding holds.
#include <algorithm>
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

void RequireTheSameThumbnail(const storage::StoredWorld& world, std::span<const std::uint8_t> bytes) {
  auto thumbnail = storage::DecodeWorldThumbnail(bytes);
  Require(thumbnail.ok());
  const auto* current = std::get_if<storage::WorldData>(&world);
  const std::vector<std::uint8_t> expected = current ? current->tempImg : std::vector<std::uint8_t>{};
  Require(std::equal(thumbnail.value().begin(), thumbnail.value().end(), expected.begin(), expected.end()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  auto thumbnail = storage::DecodeWorldThumbnail(input);
  Require(thumbnail.ok() || thumbnail.error().starts_with("not a world"));
  auto decoded = storage::DecodeWorld(input);
  if (!decoded) {
    Require(decoded.error().starts_with("not a world"));
    return 0;
  }
  RequireTheSameThumbnail(decoded.value(), input);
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
