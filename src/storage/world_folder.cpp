/*
 * Looks after the world files in the data folder: start-up cleaning and XML conversion, listing,
 * naming, creating, deleting, and fetching the picture a world shows. PrepareDataFolder belongs
 * before the listing, because the worlds it converts are then found by WorldsNewestFirst like the
 * others. Nothing is remembered between calls: the folder on disk is the shared state, and another
 * run of the app may change it at any moment. So a name found free by WorldExists or FreeWorldName
 * is a hint, and the write with replace = false in CreateWorld or ConvertLegacyXmlFile settles who
 * gets it.
 */
#include "storage/world_folder.h"

#include <stdio.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/services/application.h"
#include "platform/services/atomic_file.h"
#include "platform/services/file_identity.h"
#include "platform/services/file_lock.h"
#include "platform/services/file_names.h"
#include "platform/base/log.h"
#include "platform/services/paths.h"
#include "storage/data_folder.h"
#include "storage/legacy_xml.h"
#include "storage/settings.h"
#include "storage/thumbnail_cache.h"
#include "storage/utf8_text.h"
#include "storage/world_decoder.h"
#include "storage/world_encoder.h"
#include "platform/render/image_file.h"

namespace storage {
namespace {

namespace fs = std::filesystem;

// Names a conversion tries when each it picks is taken before it writes.
constexpr int kConversionNameTries = 5;

// One list serves both the making of the tree and the legacy move, so a folder added here is
// created and also filled from its legacy namesake.
std::vector<fs::path> SubFolders() { return {CustomFolder(), OldFolder(), RestorePointFolder(), TempFolder()}; }

// create_directories takes a folder that already stands as success, so this can run at every
// start.
void CreateFolderTree() {
  std::error_code ec;
  fs::create_directories(DataFolder(), ec);
  for (const fs::path& sub : SubFolders()) fs::create_directories(sub, ec);
}

// Takes the regular files directly in `from`; subfolders need a call of their own.
void MoveFilesOf(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (!fs::is_directory(from, ec)) return;
  for (const auto& entry : fs::directory_iterator(from, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    fs::path target = to / entry.path().filename();
    // A rename may replace an existing target, so a name already present in the new folder wins
    // and the legacy file stays where it is.
    if (fs::exists(target, ec)) continue;
    fs::rename(entry.path(), target, ec);
    if (ec) platform::Log::Error("cannot move " + entry.path().string() + ": " + ec.message());
  }
}

// Must run after CreateFolderTree, since a rename does not make the folder it moves into. Each
// subfolder is looked up in the legacy folder by the last part of its current path.
void MoveLegacyAndroidData() {
  auto legacy = LegacyDataFolder();
  std::error_code ec;
  if (!legacy || !fs::is_directory(*legacy, ec)) return;
  MoveFilesOf(*legacy, DataFolder());
  for (const fs::path& sub : SubFolders()) MoveFilesOf(*legacy / sub.filename(), sub);
}

// Compares the case as well: "CASTLE.XML" does not have the extension ".xml".
bool HasExtension(const fs::path& path, std::string_view extension) { return path.extension() == extension; }

// Into "old" under its own name, or the first free of NAME1.xml, NAME2.xml ...
bool MoveToOld(const fs::path& xmlFile, std::error_code& ec) {
  fs::path old = OldFolder();
  fs::create_directories(old, ec);
  const std::string stem = xmlFile.stem().string();
  // CASTLE.xml is tried as CASTLE.xml, CASTLE1.xml, CASTLE2.xml and so on. The move itself reports
  // a taken name, so no other process can slip in between a check and the move. Any error but
  // "file exists" ends the loop, as another number would not cure it.
  for (int i = 0;; ++i) {
    std::string name = stem + (i == 0 ? "" : std::to_string(i)) + ".xml";
    if (platform::MoveWithoutReplacing(xmlFile, old / name, ec)) return true;
    if (ec != std::errc::file_exists) return false;
    ec.clear();
  }
}

// The total picks the word: "0 of 1 entry", but "1 of 3 entries".
std::string EntriesRead(std::size_t read, std::size_t total) {
  return std::to_string(read) + " of " + std::to_string(total) + (total == 1 ? " entry" : " entries") +
         " could be read";
}

// Hands on the folder itself and its direct subfolders. is_directory follows links, so the symlink
// test is what keeps the cleaning out of folders that are merely linked in from elsewhere.
void RemoveStaleTemporaryFilesUnder(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  int removed = platform::RemoveStaleTemporaryFiles(folder);
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_directory(ec) && !entry.is_symlink(ec)) removed += platform::RemoveStaleTemporaryFiles(entry.path());
  if (removed > 0)
    platform::Log::Info("removed " + std::to_string(removed) + " unfinished temporary files under " + folder.string());
}

}  // namespace

// The new world is written before the XML is moved, so a crash between the two steps leaves the
// data on disk twice rather than not at all. A nullopt covers the plain success and also a failed
// write or move, which are only logged; a text is returned for an unreadable file, a changed name
// or a partial read.
std::optional<std::string> ConvertLegacyXmlFile(const fs::path& xmlFile) {
  const std::string stem = xmlFile.stem().string();
  std::string error;
  auto text = platform::ReadTextFile(xmlFile, &error, kLegacyXmlReadLimit);
  if (!text) {
    platform::Log::Error("cannot read " + xmlFile.string() + ": " + error);
    return "The old world file " + xmlFile.filename().string() + " could not be read: " + error;
  }
  LegacyXmlRead read = ReadLegacyXml(*text);
  LegacyConversion converted = ConvertLegacyWorld(read.world);
  // The reader's error comes first; the conversion's error is used when reading reported none.
  std::string why = !read.error.empty() ? read.error : converted.error;
  if (!why.empty()) platform::Log::Error(xmlFile.string() + ": " + why);
  // Both conditions count: entries found despite an error go on as a partial conversion, and an
  // empty list without an error is still written as a world.
  if (converted.world.list.empty() && !why.empty())
    return "The old world file " + xmlFile.filename().string() + " could not be read (" + why + "); it is left as it is.";

  // Written without replacing anything, so the file removed below when the
  // old file cannot be moved away is this start's own: a second start
  // converting the same file at the same moment leaves its world alone.
  std::string world;
  fs::path worldFile;
  platform::WriteOptions alone;
  alone.replace = false;
  // Each round asks for a free name again, because another process may have taken the last one
  // between the look and the write.
  for (int tries = 1;; ++tries) {
    world = FreeWorldName(stem);
    worldFile = WorldFilePath(world);
    if (platform::WriteFileAtomic(worldFile, EncodeWorld(converted.world), &error, alone)) break;
    std::error_code taken;
    // A failed write with something standing at the path means the name was taken, so it is worth
    // another round; with nothing there the cause is something else, such as a full disk, and the
    // loop gives up. symlink_status also counts a dangling link as taken, while FreeWorldName
    // follows links and offers that name again, so the limit on tries is what ends that case.
    if (tries == kConversionNameTries || !fs::exists(fs::symlink_status(worldFile, taken))) {
      platform::Log::Error("cannot write " + worldFile.string() + ": " + error);
      return std::nullopt;
    }
  }
  std::error_code ec;
  if (!MoveToOld(xmlFile, ec)) {
    platform::Log::Error("cannot move " + xmlFile.string() + " to old: " + ec.message() +
                         "; it stays the one copy and is converted again at the next start");
    // Without this, the next start would find CASTLE taken and convert the same XML again as
    // CASTLE1. The remove overwrites ec, so the message above has to be built first.
    fs::remove(worldFile, ec);
    return std::nullopt;
  }
  // With CASTLE taken and 3 of 5 entries read, CASTLE.xml gives "CASTLE was converted from an old
  // file as CASTLE1, since a world CASTLE exists; 3 of 5 entries could be read."
  std::string note;
  if (world != stem) note = stem + " was converted from an old file as " + world + ", since a world " + stem + " exists";
  if (!why.empty())
    note = (note.empty() ? world + " was converted from an old file" : note) + "; " +
           EntriesRead(converted.world.list.size(), read.entries);
  if (note.empty()) return std::nullopt;
  return note + ".";
}

std::vector<std::string> PrepareDataFolder() {
  std::vector<std::string> notes;
  RemoveStaleTemporaryFilesUnder(RecoveredFolder());
  RemoveStaleTemporaryFilesUnder(ThumbnailCacheFolder());
  ForgetThumbnailsOfGoneWorlds();
  // Phones return from this branch, so XML worlds are converted on the desktop only. The legacy
  // files are moved in before the cleaning, which therefore covers what they brought along.
  if (platform::Application::IsPhone()) {
    CreateFolderTree();
    if (platform::Application::platform() == platform::Platform::Android) MoveLegacyAndroidData();
    RemoveStaleTemporaryFilesUnder(DataFolder());
    return notes;
  }
  std::error_code ec;
  // A missing data folder is left missing on the desktop; CreateWorld makes it when it is needed.
  if (!fs::is_directory(DataFolder(), ec)) return notes;
  RemoveStaleTemporaryFilesUnder(DataFolder());
  // The paths are gathered before the first conversion, because converting adds and moves files in
  // this same folder, and a directory iterator does not promise which of such changes it shows.
  std::vector<fs::path> legacy;
  for (const auto& entry : fs::directory_iterator(DataFolder(), ec))
    if (entry.is_regular_file(ec) && HasExtension(entry.path(), ".xml")) legacy.push_back(entry.path());
  // Directory order is unspecified; sorting makes the numbered names and the order of the notes
  // repeatable.
  std::sort(legacy.begin(), legacy.end());
  for (const fs::path& xml : legacy)
    if (auto note = ConvertLegacyXmlFile(xml)) notes.push_back(std::move(*note));
  return notes;
}

fs::path RecoveredFolder() { return platform::Paths::PersistentDataFolder() / "recovered"; }

std::vector<std::string> RecoveredCopyNotes() {
  std::vector<fs::path> copies;
  std::error_code ec;
  // When the folder does not exist, the iterator starts at its end and no note is made.
  for (const auto& entry : fs::directory_iterator(RecoveredFolder(), ec))
    if (entry.is_regular_file(ec) && HasExtension(entry.path(), Settings::extension)) copies.push_back(entry.path());
  std::sort(copies.begin(), copies.end());
  std::vector<std::string> notes;
  // Nothing here removes a copy, so its note returns until the file is taken out of the folder.
  for (const fs::path& copy : copies)
    notes.push_back("A world that could not be saved when the app closed was kept as " + copy.string() +
                    "; copy it into the data folder to open it.");
  return notes;
}

std::vector<std::string> WorldsNewestFirst() {
  // The file's own time to the nanosecond (Windows' file times read by the
  // standard library stop at whole seconds): a world made a moment after
  // another is listed first.
  struct World {
    std::string name;
    // Nanoseconds, or 0 when the file's identity could not be read: such a world is still listed,
    // after those with a later time.
    std::int64_t written;
  };
  std::vector<World> worlds;
  std::error_code ec;
  if (!fs::is_directory(DataFolder(), ec)) return {};
  for (const auto& entry : fs::directory_iterator(DataFolder(), ec)) {
    if (!entry.is_regular_file(ec) || !HasExtension(entry.path(), Settings::extension)) continue;
    const auto identity = platform::FileIdentity::Of(entry.path());
    worlds.push_back({entry.path().stem().string(), identity ? identity->writtenNanoseconds : 0});
  }
  // Equal times fall back to the name, so the list does not change with the order in which the
  // directory is read.
  std::stable_sort(worlds.begin(), worlds.end(), [](const World& a, const World& b) {
    return a.written != b.written ? a.written > b.written : a.name < b.name;
  });
  std::vector<std::string> names;
  names.reserve(worlds.size());
  for (auto& w : worlds) names.push_back(std::move(w.name));
  return names;
}

// An error while looking reads as "does not exist".
bool WorldExists(const std::string& world) {
  std::error_code ec;
  return fs::exists(WorldFilePath(world), ec);
}

Creation CreateWorld(const std::string& world, platform::FileLock& lock, std::string* error) {
  const fs::path file = WorldFilePath(world);
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) {
    if (error) *error = "cannot create " + file.parent_path().string() + ": " + ec.message();
    return Creation::Failed;
  }
  platform::WriteOptions once;
  once.lock = &lock;
  once.replace = false;
  if (platform::WriteFileAtomic(file, EncodeWorld(WorldData{}), error, once)) return Creation::Created;
  // The write does not say why it failed, so what stands at the path decides: anything there, even
  // a dangling link, means the name is taken.
  return fs::exists(fs::symlink_status(file, ec)) ? Creation::Taken : Creation::Failed;
}

std::optional<std::string> RefusedWorldName(const std::string& name) {
  if (name == "." || name == "..") return "A world cannot be called \"" + name + "\".";
  // The bytes are read as unsigned because those of UTF-8 letters are 0x80 and above; as a signed
  // char they would be negative and be refused as control characters.
  for (unsigned char c : name) {
    if (c == '/' || c == '\\') return "A world name cannot contain \"/\" or \"\\\".";
    if (c < 0x20 || c == 0x7f) return "A world name cannot contain control characters.";
  }
  if (auto refusal = platform::FileNameRefusal(name)) return "A world name " + *refusal + ".";
  // The limit is 255 - 20 = 235 and counts bytes: 117 two-byte letters (234) pass, 118 (236) do
  // not.
  if (name.size() > kMostWorldNameBytes)
    return "This name is too long: a world name cannot be longer than " + std::to_string(kMostWorldNameBytes) +
           " bytes (letters outside A to Z take two or more), so that its restore points fit in a file name.";
  return std::nullopt;
}

std::string TrimmedName(const std::string& name) {
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  auto first = name.find_first_not_of(kBlanks);
  // Text of blanks only has no first letter, and substr would throw on npos.
  if (first == std::string::npos) return {};
  // For "  my fort " the first letter is at 2 and the last at 8, so 8 - 2 + 1 = 7 bytes are kept;
  // blanks inside the name stay.
  return name.substr(first, name.find_last_not_of(kBlanks) - first + 1);
}

Result<std::string> NewWorldName(const std::string& typedText) {
  const std::string typed = TrimmedName(typedText);
  if (typed.empty()) return Result<std::string>::Failure("Please type a name for the world.");
  if (auto refused = RefusedWorldName(typed)) return Result<std::string>::Failure(*refused);
  std::string name = UpperCased(typed);
  // The upper-cased name is the one that becomes a file name, and its bytes differ from the typed
  // ones, so it must pass the same rules.
  if (auto refused = RefusedWorldName(name)) return Result<std::string>::Failure(*refused);
  // True only for this moment: CreateWorld may still answer Taken, the case JustTakenText is
  // worded for.
  if (WorldExists(name)) return Result<std::string>::Failure(name + " exists");
  return Result<std::string>::Success(std::move(name));
}

std::string JustTakenText(const std::string& name) { return name + " exists: another window has just created it."; }

std::string FreeWorldName(const std::string& name) {
  if (!WorldExists(name)) return name;
  // The number is added to the whole name: with CASTLE and CASTLE1 present, CASTLE gives CASTLE2,
  // but CASTLE1 gives CASTLE11. Nothing is reserved.
  for (int i = 1;; ++i) {
    std::string candidate = name + std::to_string(i);
    if (!WorldExists(candidate)) return candidate;
  }
}

bool CreateCustomExamples(std::span<const std::uint8_t> examplePng, std::span<const std::uint8_t> example1Png,
                          const std::string& readme) {
  fs::path custom = CustomFolder();
  std::error_code ec;
  if (fs::exists(custom, ec)) {
    // The read-me the pictures' rules are in comes back; the examples do not.
    std::string error;
    // A link named readme.txt counts as present even when its target is gone, so it is not written
    // over.
    if (fs::is_directory(custom, ec) && !fs::exists(fs::symlink_status(custom / "readme.txt", ec)) &&
        !platform::WriteTextFileAtomic(custom / "readme.txt", readme + "\n", &error))
      platform::Log::Error("cannot write the custom folder's read-me: " + error);
    return false;
  }
  if (!fs::create_directories(custom, ec)) {
    platform::Log::Error("cannot create " + custom.string() + ": " + ec.message());
    return false;
  }
  std::string error;
  // The chain stops at the first failed write, so `error` tells of that one. The result is still
  // true, since the folder was made; a later call finds it standing and restores no more than the
  // read-me.
  bool ok = platform::WriteFileAtomic(custom / "Example.png", examplePng, &error) &&
            platform::WriteFileAtomic(custom / "Example1.png", example1Png, &error) &&
            platform::WriteTextFileAtomic(custom / "readme.txt", readme + "\n", &error);
  if (!ok) platform::Log::Error("cannot write the custom block examples: " + error);
  return true;
}

std::optional<std::string> DeleteWorld(const std::string& world) {
  // Any name a listed file can have is fine; one that would reach another folder is not.
  if (world.empty() || world.find('/') != std::string::npos || world.find('\0') != std::string::npos)
    return "\"" + world + "\" is not the name of a world file.";
  const fs::path file = WorldFilePath(world);
  platform::FileLock inUse;
  // The lock is taken on the file a link leads to and held until the function returns, so another
  // run cannot lock the world between this check and the removal. Only HeldElsewhere stops the
  // deletion; a missing file or a failed lock goes on.
  if (inUse.Acquire(platform::ResolveLinks(file)) == platform::FileLock::Outcome::HeldElsewhere) {
    platform::Log::Info("not deleting " + file.string() + ": another run of the app has it open");
    return "The world " + world + " is open in another window, so it was not deleted.";
  }
  std::error_code ec;
  if (platform::Application::platform() != platform::Platform::IOS)
    if (auto temp = LegacyTempFolder()) fs::remove(*temp / (world + ".png"), ec);
  ForgetCachedThumbnail(world);
  // Sets ec afresh, so a failure to remove the old picture does not count. A world file already
  // gone is no error either, and the call reports success.
  fs::remove(file, ec);
  if (ec) {
    platform::Log::Error("cannot delete " + file.string() + ": " + ec.message());
    return "The world " + world + " could not be deleted: " + ec.message() + ".";
  }
  return std::nullopt;
}

}  // namespace storage

namespace storage {

namespace {

std::optional<platform::Bitmap> WorldFileThumbnail(const std::string& world, platform::PixelSize box) {
  // Taken before the read: a save meanwhile leaves a key that no longer matches.
  const std::optional<WorldFileStamp> stamp = StampOf(WorldFilePath(world));
  if (!stamp) return std::nullopt;
  // A hit spares reading the world file and decoding its picture.
  if (auto cached = CachedThumbnail(world, *stamp, box)) return cached;
  const fs::path file = WorldFilePath(world);
  auto head = platform::ReadFileStart(file, kWorldHeaderBytes);
  if (!head) return std::nullopt;
  if (!BeginsLikeAWorld(*head)) {
    platform::Log::Info(file.string() + " does not begin as a world file does; its thumbnail is not read");
    return std::nullopt;
  }
  // A world writes its thumbnail first, so the start of the file holds it.
  auto bytes = platform::ReadFileStart(file, kThumbnailReadLimit);
  if (!bytes) return std::nullopt;
  auto stored = DecodeWorldThumbnail(*bytes);
  if (!stored) {
    platform::Log::Info("no thumbnail is read from " + file.string() + " (within its first " +
                        std::to_string(kThumbnailReadLimit >> 20) + " MB): " + stored.error());
    return std::nullopt;
  }
  // A world without a picture is an ordinary case, so nothing is logged and ReadThumbnail goes on
  // to the legacy file.
  if (stored.value().empty()) return std::nullopt;
  // The picture lies within the file's bytes, which are this read's own.
  const std::span<std::uint8_t> picture(bytes->data() + (stored.value().data() - bytes->data()), stored.value().size());
  std::string refused;
  // Decoding may overwrite the bytes of `picture`, which is why the span was rebuilt as a writable
  // one over `bytes`. `stored` looks at the same memory and must not be read as the picture
  // afterwards.
  auto fitted = platform::DecodeImageToFitInPlace(picture, box, &refused);
  if (fitted)
    CacheThumbnail(world, *stamp, box, *fitted);
  else
    platform::Log::Info("the thumbnail of " + file.string() + " is not shown: " + refused);
  return fitted;
}

}  // namespace

WorldThumbnail ReadThumbnail(const std::string& world, platform::PixelSize box) {
  WorldThumbnail out;
  if (auto picture = WorldFileThumbnail(world, box)) {
    out.source = WorldThumbnail::Source::WorldFile;
    out.picture = std::move(picture);
    return out;
  }
  // Reached whenever the world file gave no picture, whatever the reason. When this fails too, the
  // source stays None.
  if (auto legacy = LegacyThumbnailFolder()) {
    if (auto bytes = platform::ReadFile(*legacy / (world + ".png"), nullptr, kThumbnailReadLimit)) {
      std::string refused;
      if (auto picture = platform::DecodeImageToFit(*bytes, box, &refused)) {
        out.source = WorldThumbnail::Source::LegacyFile;
        out.picture = std::move(picture);
      } else {
        platform::Log::Info("the old thumbnail of " + world + " is not shown: " + refused);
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
  // The old thumbnails of other worlds keep the folder in place until the last one is gone.
  if (fs::is_directory(*legacy, ec) && fs::is_empty(*legacy, ec)) fs::remove(*legacy, ec);
}

}  // namespace storage
