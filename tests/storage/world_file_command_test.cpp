/*
 * Runs the world file command in-process, with string streams for its output, and checks the exit
 * code, both streams and the files on disk. The fixtures serve as pairs: dump must turn each .qrv
 * into its .json, and pack must turn it back byte for byte. Success gives 0; a refusal gives 2, a
 * single line on the error stream and nothing on the output. A refused pack must also leave the
 * target as it was. Each test works in a temporary folder of its own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

#include "fixture_files.h"
#include "storage/world_encoder.h"
#include "storage/world_file_command.h"
#include "storage/world_grid.h"

namespace storage {
namespace {

namespace fs = std::filesystem;

class WorldFileCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs at the same time apart. An id can come round
    // again, so leftovers of an earlier run are removed before the folder is made.
    folder = fs::temp_directory_path() /
             ("qt-world-command-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  int Run(const std::vector<std::string>& args) {
    // Both streams are emptied first, so the checks after a run see that run alone.
    out.str({});
    err.str({});
    return RunWorldFileCommand(args, out, err);
  }

  std::string Write(const std::string& name, std::string_view content) {
    fs::path path = folder / name;
    // Binary mode keeps line ends and raw bytes as given. The stream is a temporary that closes at
    // the end of the statement, so the file is complete before the command opens it.
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }

  // One line, naming what it should.
  void ExpectOneLineNaming(const std::string& what) {
    std::string line = err.str();
    // This must come before the next check: for an empty text find() gives npos and size() - 1
    // wraps round to the same value, so the two would match.
    ASSERT_FALSE(line.empty());
    // The first line break is also the last character, which means exactly one finished line.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    EXPECT_NE(line.find(what), std::string::npos) << line;
    EXPECT_TRUE(out.str().empty());
  }

  fs::path folder;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(WorldFileCommandTest, DumpPrintsEveryFixtureAsItsJson) {
  for (auto name : fixtures::kWorldFixtures) {
    EXPECT_EQ(Run({"dump", fixtures::FixturePath(std::string(name) + ".qrv").string()}), 0) << err.str();
    EXPECT_EQ(out.str(), fixtures::ReadFixtureText(std::string(name) + ".json")) << name;
    EXPECT_TRUE(err.str().empty());
  }
}

TEST_F(WorldFileCommandTest, PackWritesEveryFixtureByteForByte) {
  for (auto name : fixtures::kWorldFixtures) {
    fs::path target = folder / (std::string(name) + ".qrv");
    EXPECT_EQ(Run({"pack", fixtures::FixturePath(std::string(name) + ".json").string(), target.string()}), 0) << err.str();
    EXPECT_EQ(fixtures::ReadFixtureBytes(std::string(name) + ".qrv"), [&] {
      std::ifstream in(target, std::ios::binary);
      return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }()) << name;
    EXPECT_TRUE(err.str().empty());
  }
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
  EXPECT_EQ(files, fixtures::kWorldFixtures.size()) << "no temporary file is left behind";
}

// The second item of example.json moved to (x, y): the planner's grid runs
// from -39 to 40 and -29 to 30, and a position stands on its nearest cell.
TEST_F(WorldFileCommandTest, PackRefusesAnItemOffTheGridNamingIt) {
  // The numbers are kept as text so that they enter the JSON and the expected message in the same
  // spelling. -39.5 stands on -40, just off the grid, while 40.5 stands on 40, the last column.
  const struct {
    const char* x;
    const char* y;
    bool accepted;
  } cases[] = {{"999", "-29", false}, {"41", "0", false},    {"-40", "0", false}, {"0", "31", false},
               {"0", "-30", false},   {"-39.5", "0", false}, {"40.5", "30", true}, {"-39", "-29", true}};
  std::string json = fixtures::ReadFixtureText("example.json");
  const std::string original = "\"x\": -39,\n      \"y\": -29,";
  const std::size_t at = json.find(original);
  // If the fixture's layout changes, the test stops here; replace() would throw on npos.
  ASSERT_NE(at, std::string::npos);
  for (const auto& c : cases) {
    std::string moved = json;
    moved.replace(at, original.size(), std::string("\"x\": ") + c.x + ",\n      \"y\": " + c.y + ",");
    const std::string target = (folder / "w.qrv").string();
    // All cases share this path, so a file packed by an accepted case must not be there when a
    // later refusal is checked.
    fs::remove(target);
    const int code = Run({"pack", Write("moved.json", moved), target});
    if (c.accepted) {
      EXPECT_EQ(code, 0) << c.x << ", " << c.y << ": " << err.str();
      continue;
    }
    EXPECT_EQ(code, 2) << c.x << ", " << c.y;
    ExpectOneLineNaming(std::string("item 1 (Custom1) is at (") + c.x + ", " + c.y + "), outside the grid");
    EXPECT_FALSE(fs::exists(target)) << c.x << ", " << c.y;
  }
}

// A world as large as the app writes them in all but the custom pictures
// (given a few kilobytes each here, not the megabyte they may take): every
// cell's four items, 50 custom blocks with both pictures, and a thumbnail of
// raw pixels at the world picture's size. Its JSON is far over the few
// megabytes a text file may otherwise take, and it packs back to the same
// bytes.
TEST_F(WorldFileCommandTest, ALargestWorldDumpsAndPacksBackByteForByte) {
  std::uint32_t noise = 12345;
  // The seed is fixed, so every run gets the same bytes, and `noise` is held by reference, so each
  // call continues the sequence and the pictures differ. The unsigned product wraps by rule, and
  // the top byte is taken because the low bits of such a generator repeat soonest.
  const auto bytes = [&noise](std::size_t count) {
    std::vector<std::uint8_t> out(count);
    for (auto& byte : out) byte = std::uint8_t((noise = noise * 1664525u + 1013904223u) >> 24);
    return out;
  };
  WorldData world;
  // Three bytes a pixel make 4,665,600 bytes.
  world.tempImg = bytes(1440 * 1080 * 3);
  for (int i = 0; i < 50; ++i) world.custom.Add({"Custom" + std::to_string(i), i % 4, bytes(4096), bytes(4096)});
  const std::pair<const char*, ItemType> layers[] = {{"Stone Background", ItemType::Backgrounds},
                                                     {"Reinforced Glass Block", ItemType::Blocks},
                                                     {"Checkpoint", ItemType::Specials},
                                                     {"Horizontal Wire", ItemType::Wires}};
  for (const auto& [name, type] : layers)
    for (int x = kGridMinX; x <= kGridMaxX; ++x)
      for (int y = kGridMinY; y <= kGridMaxY; ++y) world.list.Add({name, name, type, 3, float(x), float(y), 0});
  // 80 columns by 60 rows by 4 layers make 19200 items. If the grid's limits change, this count
  // has to follow.
  ASSERT_EQ(world.list.items().size(), 19200u);
  const std::vector<std::uint8_t> file = EncodeWorld(world);
  const std::string original = Write("large.qrv", std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));

  ASSERT_EQ(Run({"dump", original}), 0) << err.str();
  const std::string json = out.str();
  // Makes sure that the JSON is above 8 MiB; a smaller one would not show that pack takes a file
  // of this size.
  EXPECT_GT(json.size(), 8u << 20);
  const fs::path packed = folder / "packed.qrv";
  ASSERT_EQ(Run({"pack", Write("large.json", json), packed.string()}), 0) << err.str();
  std::ifstream in(packed, std::ios::binary);
  EXPECT_TRUE(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}) == file);
}

TEST_F(WorldFileCommandTest, PackReplacesAnOldFile) {
  std::string target = Write("world.qrv", "old bytes");
  EXPECT_EQ(Run({"pack", fixtures::FixturePath("empty.json").string(), target}), 0) << err.str();
  EXPECT_EQ(fs::file_size(target), fixtures::ReadFixtureBytes("empty.qrv").size());
}

TEST_F(WorldFileCommandTest, DumpRefusesWhatIsNotAWorld) {
  std::string xml = fixtures::FixturePath("town.xml").string();
  EXPECT_EQ(Run({"dump", xml}), 2);
  ExpectOneLineNaming(xml + ": not a world");

  std::string missing = (folder / "missing.qrv").string();
  EXPECT_EQ(Run({"dump", missing}), 2);
  ExpectOneLineNaming(missing);

  // Some systems let a folder be opened like a file and fail only on reading, so this is a case
  // apart from the missing file.
  EXPECT_EQ(Run({"dump", folder.string()}), 2);
  ExpectOneLineNaming(folder.string());
}

TEST_F(WorldFileCommandTest, PackWritesNothingForBadJson) {
  // The last text holds an escaped line break, so it also checks that what the JSON contains does
  // not split the error line.
  const std::pair<std::string, std::string> cases[] = {
      {"{ \"form\": ", "bad JSON"},
      {R"({"form": "WorldData"})", "lacks \"tempImg\""},
      {"\"line one\\nline two\"", "the world is not a JSON object"},
  };
  for (const auto& [content, why] : cases) {
    std::string json = Write("bad.json", content);
    fs::path target = folder / "world.qrv";
    EXPECT_EQ(Run({"pack", json, target.string()}), 2) << content;
    ExpectOneLineNaming(json + ": ");
    ExpectOneLineNaming(why);
    EXPECT_FALSE(fs::exists(target));
  }
}

TEST_F(WorldFileCommandTest, PackKeepsTheOldFileWhenTheJsonIsBad) {
  std::string target = Write("world.qrv", "old bytes");
  // "[]" is valid JSON but not an object, so the refusal comes after parsing and still before the
  // target is touched.
  EXPECT_EQ(Run({"pack", Write("bad.json", "[]"), target}), 2);
  // "old bytes" is nine characters long.
  EXPECT_EQ(fs::file_size(target), 9u);
}

TEST_F(WorldFileCommandTest, PackReportsAFolderItCannotWriteTo) {
  // The parent folder is missing, and pack must report that instead of creating it.
  fs::path target = folder / "no such folder" / "world.qrv";
  EXPECT_EQ(Run({"pack", fixtures::FixturePath("empty.json").string(), target.string()}), 2);
  ExpectOneLineNaming(target.string());
  EXPECT_FALSE(fs::exists(target));

  std::string missing = (folder / "missing.json").string();
  EXPECT_EQ(Run({"pack", missing, (folder / "w.qrv").string()}), 2);
  ExpectOneLineNaming(missing);

  // A line break in the file's name is shown as a space, which keeps the error on one line.
  EXPECT_EQ(Run({"pack", (folder / "two\nlines.json").string(), (folder / "w.qrv").string()}), 2);
  ExpectOneLineNaming("two lines.json");
}

TEST_F(WorldFileCommandTest, WrongArgumentsShowTheUsage) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "no command given"},
      {{"dump"}, "world dump: expects one FILE"},
      {{"dump", "a", "b"}, "world dump: expects one FILE"},
      {{"pack", "a.json"}, "world pack: expects JSON and FILE"},
      {{"show", "a"}, "unknown command \"show\""},
  };
  for (const auto& [args, why] : cases) {
    EXPECT_EQ(Run(args), 2);
    ExpectOneLineNaming(why);
    // The reason and the usage share a single line, so both checks read the same output.
    ExpectOneLineNaming("usage: quorvel-tools world dump FILE | world pack JSON FILE | world render FILE OUT");
  }
}

}  // namespace
}  // namespace storage
