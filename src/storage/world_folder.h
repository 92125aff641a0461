#pragma once
// The world manager's work on the data folder, apart from the menu screen:
// preparing the folder tree at each menu start (bringing over what earlier
// releases left elsewhere and converting legacy XML worlds), listing the
// worlds newest first, naming a new world and deleting one.
//
// Failures here are per file and silent (logged): a file that could not be
// moved or converted stays where it is and is tried again at the next start.
#include <cstdint>
#include "platform/render/bitmap.h"
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace storage {

// Desktop: converts the legacy XML worlds standing in the data folder, if it
// exists. Phones: creates the folder tree and, on Android, moves the legacy
// data folder's files in.
void PrepareDataFolder();

// Converts one legacy XML world into the converted form beside it and moves
// the XML file to "old". A world file of that name that already exists is
// never replaced: the XML was converted before and only its move failed.
void ConvertLegacyXmlFile(const std::filesystem::path& xmlFile);

// The world names of the data folder's world files, newest write first.
std::vector<std::string> WorldsNewestFirst();

bool WorldExists(const std::string& world);

// Why a typed world name cannot be a file name in the data folder (a path
// separator, a control character, "." or ".."), or nullopt when it can.
std::optional<std::string> RefusedWorldName(const std::string& name);

// The name upper-cased (letters a-z only; other characters stay as typed).
std::string UpperCased(const std::string& name);

// `name` when no world has it, else the first free of name1, name2, ...
std::string FreeWorldName(const std::string& name);

// Writes the example pictures and read-me into a new custom folder; does
// nothing when the folder exists. Returns whether the folder was made.
bool CreateCustomExamples(std::span<const std::uint8_t> examplePng, std::span<const std::uint8_t> example1Png,
                          const std::string& readme);

// Deletes the world file of `world` and its legacy temp picture; restore
// points stay. Only those two files, and only inside their folders.
void DeleteWorld(const std::string& world);

}  // namespace storage

namespace storage {

// The picture a world-list entry shows, and where it came from.
struct WorldThumbnail {
  enum class Source { WorldFile, LegacyFile, None };
  Source source = Source::None;
  std::optional<platform::Bitmap> picture;
};

// Reads the thumbnail stored in the world file, or else the legacy
// thumbnail file. Touches nothing but those two files (safe off the main thread).
WorldThumbnail ReadThumbnail(const std::string& world);

// Once the world file carries a thumbnail: deletes the legacy thumbnail and,
// when it is then empty, the legacy thumbnail folder (desktop and Android).
void TidyLegacyThumbnail(const std::string& world);

}  // namespace storage
