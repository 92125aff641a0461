#pragma once
// The world manager's work on the data folder, apart from the menu screen:
// preparing the folder tree at each menu start (bringing over what earlier
// releases left elsewhere and converting legacy XML worlds), listing the
// worlds newest first, naming a new world and deleting one.
//
// Failures here are per file and logged: a file that could not be moved or
// converted stays where it is and is tried again at the next start. What the
// user must hear of (a legacy world only partly read, one that could not be
// read at all, a copy kept when a save failed) comes back as notes for the
// world list.
#include <cstdint>
#include "platform/render/bitmap.h"
#include "platform/render/picture_scale.h"
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "storage/result.h"

namespace platform {
class FileLock;
}

namespace storage {

// A world's name and the longest file name made from it must fit the file
// system's 255 bytes: restore points and pictures add "_yyyyMMdd_HHmmss" and
// a four-byte extension.
inline constexpr std::size_t kLongestFileNameBytes = 255;
inline constexpr std::size_t kLongestNameEndingBytes = 20;
inline constexpr std::size_t kMostWorldNameBytes = kLongestFileNameBytes - kLongestNameEndingBytes;

// Desktop: converts the legacy XML worlds standing in the data folder, if it
// exists. Phones: creates the folder tree and, on Android, moves the legacy
// data folder's files in. Both: removes temporary files that saves of a
// process that is gone left behind. Returns the notes for the world list.
std::vector<std::string> PrepareDataFolder();

// Converts one legacy XML world into the converted form beside it and moves
// the XML file to "old". Nothing is ever replaced: a world file of the same
// name makes the conversion take the next free numbered name, a file in
// "old" makes the XML take a free numbered name there. When the XML cannot
// be moved, the new world file is taken back, so the XML stays the one copy
// and is converted again at the next start. An XML that yields no entry
// stays where it is. Returns what the user should be told, if anything.
std::optional<std::string> ConvertLegacyXmlFile(const std::filesystem::path& xmlFile);

// Where a save that failed as the app closed leaves its copy of the world.
std::filesystem::path RecoveredFolder();
// One note per recovered copy, for the world list at every start.
std::vector<std::string> RecoveredCopyNotes();

// The world names of the data folder's world files, newest write first.
std::vector<std::string> WorldsNewestFirst();

bool WorldExists(const std::string& world);

// Creating a world takes its name at once: an empty world file is written
// under `world` (creating the data folder), never over a file of that name,
// and `lock` holds its lock from the moment it has the name, so another run
// of the app can neither create the same world nor open it for editing.
enum class Creation { Created, Taken, Failed };
Creation CreateWorld(const std::string& world, platform::FileLock& lock, std::string* error = nullptr);

// Why a typed world name cannot be a file name in the data folder (a path
// separator, a control character, "." or "..", or too long for its restore
// points), or nullopt when it can.
std::optional<std::string> RefusedWorldName(const std::string& name);

// The name without the blanks at its start and end.
std::string TrimmedName(const std::string& name);

// The name a world typed as `typed` takes (without the blanks around it,
// upper-cased), or what to tell the user: nothing typed, a name refused (as
// RefusedWorldName says), or "CASTLE exists" when a world has that name.
Result<std::string> NewWorldName(const std::string& typed);

// "CASTLE exists: another window has just created it.": the name was free
// when checked but taken before the world could have it.
std::string JustTakenText(const std::string& name);

// `name` when no world has it, else the first free of name1, name2, ...
std::string FreeWorldName(const std::string& name);

// Writes the example pictures and read-me into a new custom folder; into a
// folder that exists, only the read-me when it has none. Returns whether
// the folder was made.
bool CreateCustomExamples(std::span<const std::uint8_t> examplePng, std::span<const std::uint8_t> example1Png,
                          const std::string& readme);

// Deletes the world file of `world` (a name as the world list has it, which
// may hold any character a file name can), its legacy temp picture and its
// cached thumbnail; restore points stay. Only those files, and only inside
// their folders.
// A world another run of the app has open (its lock is held) is not deleted.
// Returns why the world file could not be deleted, or nullopt when it is gone.
std::optional<std::string> DeleteWorld(const std::string& world);

}  // namespace storage

namespace storage {

// Above any thumbnail the app writes (a 1440 x 1080 PNG, at most about
// 6 MB), and small enough that four lists read at once stay small: a world
// file is read no further for its thumbnail, a legacy thumbnail no larger.
inline constexpr std::uintmax_t kThumbnailReadLimit = 8ull << 20;

// The picture a world-list entry shows, and where it came from.
struct WorldThumbnail {
  enum class Source { WorldFile, LegacyFile, None };
  Source source = Source::None;
  std::optional<platform::Bitmap> picture;
  // Why reading failed beyond a file that is missing or does not decode.
  std::string problem;
  // A restore point that does not decode as a world at all.
  bool damaged = false;
  // How many items a decoded restore point holds.
  std::size_t items = 0;
};

// Reads the thumbnail stored in the world file, or else the legacy
// thumbnail file, fitted inside `box` with its aspect kept. The world file
// is judged by its first bytes before the rest is read, and then read only
// up to its thumbnail (at most kThumbnailReadLimit); a picture too large to
// reduce is refused before it is decoded, and every refusal is logged. The
// fitted picture is kept in the thumbnail cache, where the next read finds
// it while the world file stays as it was. Touches nothing but those files (safe off the main thread).
WorldThumbnail ReadThumbnail(const std::string& world, platform::PixelSize box);

// Once the world file carries a thumbnail: deletes the legacy thumbnail and,
// when it is then empty, the legacy thumbnail folder (desktop and Android).
void TidyLegacyThumbnail(const std::string& world);

}  // namespace storage
