/*
 * Turns slash-separated resource paths into sprites, textures and text read from one root folder,
 * and remembers the pictures. LoadSprite checks the path, reads and decodes the PNG, then applies
 * the size and pivot that the looks file gives for that path; LoadTexture and LoadAllSprites go
 * through it, so they share its cached sprites. Root, looks and both caches live in one store,
 * filled on first use, so no setup call is needed. SetRoot drops everything derived from the old
 * root.
 */
#include "platform/render/resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/render/image_file.h"
#include "platform/base/log.h"
#include "platform/base/program_file.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSpriteLooksFile = "sprites.json";

struct SpriteLook {
  float pixelsPerUnit = 32;
  Vector2 pivot{0.5f, 0.5f};
};

struct ResourceStore {
  std::optional<fs::path> root;
  // Unset means not read yet; an empty map means read with nothing usable in it, so a missing file
  // is not tried again for each sprite.
  std::optional<std::unordered_map<std::string, SpriteLook>> looks;
  // A null entry records a path known to be missing, so repeated lookups of
  // absent alternatives and animation frames stay cheap.
  std::unordered_map<std::string, SpritePtr> sprites;
  // Keyed by folder path; a refused or missing folder is kept as an empty list.
  std::unordered_map<std::string, std::vector<SpritePtr>> folders;
};

ResourceStore& Store() {
  static ResourceStore store;
  return store;
}

// A non-empty environment variable wins without a check that the folder exists. Otherwise a
// program at /opt/x/bin/tool looks in /opt/x/bin/resources first, then under /opt/x/share. When
// neither exists the folder beside the program is still returned, and later reads simply find
// nothing.
fs::path DefaultRoot() {
  if (const char* fromEnvironment = std::getenv("QT_RESOURCES"); fromEnvironment && *fromEnvironment)
    return fromEnvironment;
  const std::optional<fs::path> found = ProgramFile();
  if (!found) return fs::path("resources");
  const fs::path& program = *found;
  std::error_code error;
  // A build folder keeps the pictures beside the program; an installed copy
  // keeps them in PREFIX/share, beside PREFIX/bin.
  const fs::path besideProgram = program.parent_path() / "resources";
  const fs::path installed = program.parent_path().parent_path() / "share" / "quorvel-tools" / "resources";
  if (!fs::is_directory(besideProgram, error) && fs::is_directory(installed, error)) return installed;
  return besideProgram;
}

// An empty file gives an empty string; nullopt means it is absent, not a regular file, or could
// not be read.
std::optional<std::string> ReadWholeFile(const fs::path& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return content;
}

// Absent keys keep their defaults, but one bad value rejects the whole entry, so a sprite never
// gets half of its settings.
std::optional<SpriteLook> ParseLook(const nlohmann::json& entry) {
  if (!entry.is_object()) return std::nullopt;
  SpriteLook look;
  if (const auto ppu = entry.find("pixelsPerUnit"); ppu != entry.end()) {
    if (!ppu->is_number() || ppu->get<double>() <= 0) return std::nullopt;
    look.pixelsPerUnit = ppu->get<float>();
  }
  if (const auto pivot = entry.find("pivot"); pivot != entry.end()) {
    if (!pivot->is_array() || pivot->size() != 2 || !(*pivot)[0].is_number() || !(*pivot)[1].is_number())
      return std::nullopt;
    look.pivot = {(*pivot)[0].get<float>(), (*pivot)[1].get<float>()};
  }
  return look;
}

std::unordered_map<std::string, SpriteLook> ReadLooks(const fs::path& root) {
  std::unordered_map<std::string, SpriteLook> looks;
  const auto text = ReadWholeFile(root / kSpriteLooksFile);
  if (!text) return looks;
  // With exceptions turned off, broken JSON yields a discarded value, which is not an object and
  // so takes the same branch as a wrong top-level type.
  const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
  if (!document.is_object()) {
    Log::Error(std::string("Resources: ") + kSpriteLooksFile + " is not a JSON object; using default sprite sizes");
    return looks;
  }
  for (const auto& [path, entry] : document.items()) {
    if (const auto look = ParseLook(entry))
      looks.emplace(path, *look);
    else
      Log::Error(std::string("Resources: ignoring the malformed entry \"") + path + "\" of " + kSpriteLooksFile);
  }
  return looks;
}

// The reference points into the store's map or at the static default; use it before SetRoot can
// reset the looks. Keys must equal the path given to LoadSprite, without ".png".
const SpriteLook& LookOf(const std::string& path) {
  ResourceStore& store = Store();
  if (!store.looks) store.looks = ReadLooks(Resources::Root());
  static const SpriteLook kDefault;
  const auto found = store.looks->find(path);
  return found == store.looks->end() ? kDefault : found->second;
}

std::string LastSegment(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

SpritePtr ReadSprite(const std::string& path) {
  // The extension is appended, not replaced, so "a.b" reads "a.b.png", matching the stem
  // PictureNamesIn returns for that file.
  const fs::path file = Resources::Root() / (path + ".png");
  const auto bytes = ReadWholeFile(file);
  if (!bytes) return nullptr;
  std::string error;
  auto image = DecodeImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), &error);
  if (!image) {
    Log::Error("Resources: " + file.string() + ": " + error);
    return nullptr;
  }
  auto texture = Texture::Fixed(std::move(*image));
  texture->filterMode = FilterMode::Point;
  texture->name = LastSegment(path);
  const SpriteLook& look = LookOf(path);
  return Sprite::Create(std::move(texture), look.pixelsPerUnit, look.pivot, LastSegment(path));
}

bool IsSafeSegment(std::string_view segment) {
  if (segment.empty() || segment == "." || segment == "..") return false;
  // The cast matters where char is signed: bytes of UTF-8 names above 0x7F would be negative,
  // compare below 0x20 and be refused.
  return std::none_of(segment.begin(), segment.end(),
                      [](char c) { return c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

bool RefuseUnsafe(std::string_view path) {
  if (Resources::IsSafePath(path)) return false;
  Log::Error("Resources: refused the path \"" + std::string(path) + "\": it must stay inside the resource folder");
  return true;
}

// Names come without extension, and a folder that can't be opened gives none. Directory order is
// unspecified, hence the sort; it compares characters, so "walk10" comes before "walk2".
std::vector<std::string> PictureNamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::path& file = it->path();
    if (file.extension() == ".png" && it->is_regular_file(error)) names.push_back(file.stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

void Resources::SetRoot(const fs::path& root) {
  ResourceStore& store = Store();
  store.root = root.empty() ? DefaultRoot() : root;
  // ClearCache leaves the looks alone, so they are dropped here; this is also the way to have an
  // edited looks file read again.
  store.looks.reset();
  ClearCache();
}

fs::path Resources::Root() {
  ResourceStore& store = Store();
  if (!store.root) store.root = DefaultRoot();
  return *store.root;
}

// Each piece between slashes is checked, so "/a", "a//b" and "a/" fail on an empty piece and
// "ui/../x" fails on "..".
bool Resources::IsSafePath(std::string_view path) {
  if (path.empty()) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    if (!IsSafeSegment(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start)))
      return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

SpritePtr Resources::LoadSprite(std::string_view path) {
  ResourceStore& store = Store();
  std::string key(path);
  if (const auto cached = store.sprites.find(key); cached != store.sprites.end()) return cached->second;
  SpritePtr sprite = RefuseUnsafe(path) ? nullptr : ReadSprite(key);
  // Failures are stored as null too: a refused or undecodable path is logged once, and a file
  // added later stays unseen until ClearCache.
  store.sprites.emplace(std::move(key), sprite);
  return sprite;
}

std::vector<SpritePtr> Resources::LoadAllSprites(std::string_view folder) {
  ResourceStore& store = Store();
  std::string key(folder);
  if (const auto cached = store.folders.find(key); cached != store.folders.end()) return cached->second;
  std::vector<SpritePtr> sprites;
  if (!RefuseUnsafe(folder)) {
    for (const std::string& name : PictureNamesIn(Root() / key))
      if (SpritePtr sprite = LoadSprite(key + "/" + name)) sprites.push_back(std::move(sprite));
  }
  store.folders.emplace(std::move(key), sprites);
  return sprites;
}

TexturePtr Resources::LoadTexture(std::string_view path) {
  const SpritePtr sprite = LoadSprite(path);
  return sprite ? sprite->texture : nullptr;
}

// Not cached, so each call reads the file anew. Only the last segment decides the extension:
// "v1.2/notes" reads "v1.2/notes.txt", while "data/list.csv" is read as named.
std::optional<std::string> Resources::LoadText(std::string_view path) {
  if (RefuseUnsafe(path)) return std::nullopt;
  const bool hasExtension = fs::path(LastSegment(path)).has_extension();
  return ReadWholeFile(Root() / (std::string(path) + (hasExtension ? "" : ".txt")));
}

// Both maps go together, since the folder lists hold the same sprites and would otherwise keep
// handing out old ones.
void Resources::ClearCache() {
  ResourceStore& store = Store();
  store.sprites.clear();
  store.folders.clear();
}

}  // namespace platform
