// qt_assetgen ASSETS OUT: draws the pictures described by the ".art"
// manifests under ASSETS into the resource folder OUT, copies the files under
// ASSETS/files/ there as they are, and removes what an earlier run wrote that
// this run no longer makes. The same manifests always give the same bytes.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "art_error.h"
#include "art_set.h"
#include "manifest.h"
#include "platform/render/image_file.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Lies in the output folder and holds one relative path per line, from the last run that got to
// its end.
constexpr const char* kWrittenList = ".assetgen-files";

// An empty extension accepts every file, and a folder that does not exist gives an empty list.
std::vector<fs::path> FilesUnder(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension))
      files.push_back(entry.path());
  // Directory iteration has no fixed order. Sorting settles which of two palettes or templates
  // with the same name is read last and so wins.
  std::sort(files.begin(), files.end());
  return files;
}

void WriteBytes(const fs::path& file, const void* data, std::size_t size) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), std::streamsize(size));
  // A stream that failed to open is in a failed state too, so this also catches a file that could
  // not be created.
  if (!out) throw ArtError("cannot write " + file.string());
}

// If there is no list yet, the set is empty and RemoveStale removes nothing.
std::set<std::string> ReadWrittenList(const fs::path& out) {
  std::set<std::string> list;
  std::ifstream in(out / kWrittenList);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) list.insert(line);
  return list;
}

// Only files named in our own list are ever removed, so anything else in the
// folder is left alone.
void RemoveStale(const fs::path& out, const std::set<std::string>& before, const std::set<std::string>& now) {
  for (const std::string& relative : before) {
    // An entry with ".." could lead out of the folder, so it is skipped; this also spares a plain
    // name such as "a..b.png".
    if (now.count(relative) || relative.find("..") != std::string::npos) continue;
    // With an error code, remove does not throw: a file that is already gone or cannot be removed
    // does not stop the run.
    std::error_code ignored;
    fs::remove(out / relative, ignored);
  }
}

void Generate(const fs::path& assets, const fs::path& out) {
  ManifestReader reader;
  for (const fs::path& file : FilesUnder(assets, ".art")) reader.ReadFile(file);
  const std::vector<Picture> pictures = DrawAll(reader.manifest());

  std::set<std::string> written;
  for (const Picture& picture : pictures) {
    const auto bytes = platform::EncodeImage(picture.canvas.ToBitmap(), platform::ImageFormat::Png, {.pngCompression = 9});
    if (bytes.empty()) throw ArtError("cannot encode " + picture.path);
    const std::string relative = picture.path + ".png";
    WriteBytes(out / relative, bytes.data(), bytes.size());
    written.insert(relative);
  }
  const std::string looks = SpriteLooksJson(pictures);
  WriteBytes(out / "sprites.json", looks.data(), looks.size());
  written.insert("sprites.json");

  const fs::path verbatim = assets / "files";
  for (const fs::path& file : FilesUnder(verbatim, "")) {
    const std::string relative = fs::relative(file, verbatim).generic_string();
    fs::create_directories((out / relative).parent_path());
    // Removed first: the Windows build of the library refuses to overwrite.
    fs::remove(out / relative);
    fs::copy_file(file, out / relative);
    written.insert(relative);
  }

  RemoveStale(out, ReadWrittenList(out), written);
  std::string list;
  for (const std::string& relative : written) list += relative + "\n";
  WriteBytes(out / kWrittenList, list.data(), list.size());
  std::printf("assetgen: %zu pictures from %zu items\n", pictures.size(), reader.manifest().items.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s ASSETS_FOLDER RESOURCE_FOLDER\n", argv[0]);
    // Wrong usage exits with 2, a failed run with 1.
    return 2;
  }
  try {
    Generate(argv[1], argv[2]);
  } catch (const ArtError& error) {
    std::fprintf(stderr, "assetgen: %s\n", error.what());
    return 1;
  } catch (const fs::filesystem_error& error) {
    // The directory and copy calls in Generate report their failures with this exception.
    std::fprintf(stderr, "assetgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
