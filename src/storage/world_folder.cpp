#include "storage/world_folder.h"

#include <algorithm>
#include <system_error>

#include "platform/services/application.h"
#include "platform/services/atomic_file.h"
#include "platform/base/log.h"
#include "storage/data_folder.h"
#include "storage/legacy_xml.h"
#include "storage/settings.h"
#include "storage/world_decoder.h"
#include "storage/world_encoder.h"
#include "platform/render/image_file.h"

namespace storage {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> SubFolders() { return {CustomFolder(), OldFolder(), RestorePointFolder(), TempFolder()}; }

void CreateFolderTree() {
  std::error_code ec;
  fs::create_directories(DataFolder(), ec);
  for (const fs::path& sub : SubFolders()) fs::create_directories(sub, ec);
}

void MoveFilesOf(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (!fs::is_directory(from, ec)) return;
  for (const auto& entry : fs::directory_iterator(from, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    fs::path target = to / entry.path().filename();
    if (fs::exists(target, ec)) continue;
    fs::rename(entry.path(), target, ec);
    if (ec) platform::Log::Error("cannot move " + entry.path().string() + ": " + ec.message());
  }
}

void MoveLegacyAndroidData() {
  auto legacy = LegacyDataFolder();
  std::error_code ec;
  if (!legacy || !fs::is_directory(*legacy, ec)) return;
  MoveFilesOf(*legacy, DataFolder());
  for (const fs::path& sub : SubFolders()) MoveFilesOf(*legacy / sub.filename(), sub);
}

bool HasExtension(const fs::path& path, std::string_view extension) { return path.extension() == extension; }

}  // namespace

void ConvertLegacyXmlFile(const fs::path& xmlFile) {
  std::string error;
  fs::path world = xmlFile.parent_path() / (xmlFile.stem().string() + std::string(Settings::extension));
  std::error_code ec;
  if (!fs::exists(world, ec)) {
    auto text = platform::ReadTextFile(xmlFile, &error);
    if (!text) {
      platform::Log::Error("cannot read " + xmlFile.string() + ": " + error);
      return;
    }
    auto legacy = DecodeLegacyXml(*text);
    if (!legacy) {
      platform::Log::Error(xmlFile.string() + ": " + legacy.error());
      return;
    }
    LegacyConversion converted = storage::ConvertLegacyWorld(legacy.value());
    if (!converted.complete()) platform::Log::Error(xmlFile.string() + ": " + converted.error);
    if (!platform::WriteFileAtomic(world, EncodeWorld(converted.world), &error)) {
      platform::Log::Error("cannot write " + world.string() + ": " + error);
      return;
    }
  }
  fs::path old = OldFolder();
  fs::create_directories(old, ec);
  fs::rename(xmlFile, old / (xmlFile.stem().string() + ".xml"), ec);
  if (ec) platform::Log::Error("cannot move " + xmlFile.string() + " to old: " + ec.message());
}

void PrepareDataFolder() {
  if (platform::Application::IsPhone()) {
    CreateFolderTree();
    if (platform::Application::platform() == platform::Platform::Android) MoveLegacyAndroidData();
    return;
  }
  std::error_code ec;
  if (!fs::is_directory(DataFolder(), ec)) return;
  std::vector<fs::path> legacy;
  for (const auto& entry : fs::directory_iterator(DataFolder(), ec))
    if (entry.is_regular_file(ec) && HasExtension(entry.path(), ".xml")) legacy.push_back(entry.path());
  std::sort(legacy.begin(), legacy.end());
  for (const fs::path& xml : legacy) ConvertLegacyXmlFile(xml);
}

std::vector<std::string> WorldsNewestFirst() {
  struct World {
    std::string name;
    fs::file_time_type written;
  };
  std::vector<World> worlds;
  std::error_code ec;
  if (!fs::is_directory(DataFolder(), ec)) return {};
  for (const auto& entry : fs::directory_iterator(DataFolder(), ec)) {
    if (!entry.is_regular_file(ec) || !HasExtension(entry.path(), Settings::extension)) continue;
    worlds.push_back({entry.path().stem().string(), entry.last_write_time(ec)});
  }
  std::stable_sort(worlds.begin(), worlds.end(), [](const World& a, const World& b) {
    return a.written != b.written ? a.written > b.written : a.name < b.name;
  });
  std::vector<std::string> names;
  names.reserve(worlds.size());
  for (auto& w : worlds) names.push_back(std::move(w.name));
  return names;
}

bool WorldExists(const std::string& world) {
  std::error_code ec;
  return fs::exists(WorldFilePath(world), ec);
}

std::optional<std::string> RefusedWorldName(const std::string& name) {
  if (name == "." || name == "..") return "A world cannot be called \"" + name + "\".";
  for (unsigned char c : name) {
    if (c == '/' || c == '\\') return "A world name cannot contain \"/\" or \"\\\".";
    if (c < 0x20 || c == 0x7f) return "A world name cannot contain control characters.";
  }
  return std::nullopt;
}

std::string UpperCased(const std::string& name) {
  std::string upper = name;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

std::string FreeWorldName(const std::string& name) {
  if (!WorldExists(name)) return name;
  for (int i = 1;; ++i) {
    std::string candidate = name + std::to_string(i);
    if (!WorldExists(candidate)) return candidate;
  }
}

bool CreateCustomExamples(std::span<const std::uint8_t> examplePng, std::span<const std::uint8_t> example1Png,
                          const std::string& readme) {
  fs::path custom = CustomFolder();
  std::error_code ec;
  if (fs::exists(custom, ec)) return false;
  if (!fs::create_directories(custom, ec)) {
    platform::Log::Error("cannot create " + custom.string() + ": " + ec.message());
    return false;
  }
  std::string error;
  bool ok = platform::WriteFileAtomic(custom / "Example.png", examplePng, &error) &&
            platform::WriteFileAtomic(custom / "Example1.png", example1Png, &error) &&
            platform::WriteTextFileAtomic(custom / "readme.txt", readme + "\n", &error);
  if (!ok) platform::Log::Error("cannot write the custom block examples: " + error);
  return true;
}

void DeleteWorld(const std::string& world) {
  if (RefusedWorldName(world)) return;
  std::error_code ec;
  if (platform::Application::platform() != platform::Platform::IOS)
    if (auto temp = LegacyTempFolder()) fs::remove(*temp / (world + ".png"), ec);
  fs::remove(WorldFilePath(world), ec);
}

}  // namespace storage

namespace storage {

WorldThumbnail ReadThumbnail(const std::string& world) {
  WorldThumbnail out;
  if (auto bytes = platform::ReadFile(WorldFilePath(world))) {
    auto decoded = DecodeWorld(*bytes);
    if (decoded) {
      if (auto* current = std::get_if<WorldData>(&decoded.value())) {
        if (auto picture = platform::DecodeImage(current->tempImg)) {
          out.source = WorldThumbnail::Source::WorldFile;
          out.picture = std::move(picture);
          return out;
        }
      }
    }
  }
  if (auto legacy = LegacyThumbnailFolder()) {
    if (auto bytes = platform::ReadFile(*legacy / (world + ".png"))) {
      if (auto picture = platform::DecodeImage(*bytes)) {
        out.source = WorldThumbnail::Source::LegacyFile;
        out.picture = std::move(picture);
      }
    }
  }
  return out;
}

void TidyLegacyThumbnail(const std::string& world) {
  if (platform::Application::platform() == platform::Platform::IOS) return;
  auto legacy = LegacyThumbnailFolder();
  if (!legacy) return;
  std::error_code ec;
  fs::remove(*legacy / (world + ".png"), ec);
  if (fs::is_directory(*legacy, ec) && fs::is_empty(*legacy, ec)) fs::remove(*legacy, ec);
}

}  // namespace storage
