/*
 * Checks how sprites, textures and texts are found by path under a resource root, using small
 * files written into a temporary folder. The root and the log sink are shared by the whole
 * process, so the fixture points both at its own data before each test and resets them afterwards.
 * A test writes its files first and loads them second, because a loaded path keeps giving the same
 * sprite until the root is set again. The last test runs without the fixture, on the folder named
 * by QT_RESOURCES_DIR.
 */
#include "platform/render/resources.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/image_file.h"
#include "platform/base/log.h"
#include "support/environment.h"

namespace fs = std::filesystem;
using platform::Bitmap;
using platform::Resources;

namespace {

class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps two runs at the same time apart; what an earlier run with the same id
    // left behind is removed before the folders are made.
    root_ = fs::temp_directory_path() / ("qt_resources_test_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    // The resource root is a folder inside root_, so a test can put files outside the root and
    // still have TearDown remove them.
    fs::create_directories(root_ / "top");
    Resources::SetRoot(root_ / "top");
    // The sink holds this, so TearDown has to take it away before the fixture is destroyed.
    platform::Log::SetSink([this](const std::string& level, const std::string& line) {
      logged_.push_back(level + ": " + line);
    });
  }
  void TearDown() override {
    platform::Log::SetSink(nullptr);
    Resources::SetRoot(QT_RESOURCES_DIR);
    fs::remove_all(root_);
  }

  fs::path Top() const { return root_ / "top"; }

  // The stream is a temporary that closes at the end of its statement, so the file is complete
  // when this returns.
  void WriteFile(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }

  void WritePicture(const fs::path& file, int width, int height, platform::Rgba8 colour = {1, 2, 3, 255}) {
    const auto bytes = platform::EncodeImage(Bitmap(width, height, colour), platform::ImageFormat::Png);
    WriteFile(file, std::string(bytes.begin(), bytes.end()));
  }

  fs::path root_;
  std::vector<std::string> logged_;
};

}  // namespace

TEST_F(ResourcesTest, LoadsASpriteNamedAfterItsFile) {
  WritePicture(Top() / "Planner/Blocks/Soil Block.png", 32, 32, {9, 8, 7, 255});
  const auto sprite = Resources::LoadSprite("Planner/Blocks/Soil Block");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->name, "Soil Block");
  EXPECT_EQ(sprite->texture->name, "Soil Block");
  EXPECT_EQ(sprite->pixelsPerUnit, 32);
  EXPECT_EQ(sprite->pivot, (platform::Vector2{0.5f, 0.5f}));
  EXPECT_EQ(sprite->rect, (platform::Rect{0, 0, 32, 32}));
  EXPECT_EQ(sprite->texture->filterMode, platform::FilterMode::Point);
  EXPECT_EQ(sprite->texture->image().at(5, 5), (platform::Rgba8{9, 8, 7, 255}));
  EXPECT_EQ(Resources::LoadTexture("Planner/Blocks/Soil Block"), sprite->texture);
}

TEST_F(ResourcesTest, SamePathGivesTheSameSpriteUntilTheRootChanges) {
  WritePicture(Top() / "Sun Glow.png", 4, 4);
  const auto first = Resources::LoadSprite("Sun Glow");
  ASSERT_TRUE(first);
  EXPECT_EQ(Resources::LoadSprite("Sun Glow"), first);
  // Setting the root again, even to the same folder, drops what was loaded. As first still holds
  // its sprite, that address cannot be reused, so differing pointers prove a new load.
  Resources::SetRoot(Top());
  const auto reloaded = Resources::LoadSprite("Sun Glow");
  ASSERT_TRUE(reloaded);
  EXPECT_NE(reloaded, first);
}

TEST_F(ResourcesTest, MissingPathsGiveNothing) {
  EXPECT_EQ(Resources::LoadSprite("Planner/Alt/Nothing alt"), nullptr);
  EXPECT_EQ(Resources::LoadTexture("Nothing"), nullptr);
  EXPECT_TRUE(Resources::LoadAllSprites("Planner/Nowhere").empty());
  EXPECT_FALSE(Resources::LoadText("Examples/readme"));
  // A missing resource is an ordinary answer and logs nothing, unlike a picture that is there but
  // broken.
  EXPECT_TRUE(logged_.empty());
}

// The order is that of the names without their extension: "Soil" precedes "Soil Block", although
// "Soil Block.png" would precede "Soil.png", the blank being a smaller byte than the dot. Capitals
// come before small letters.
TEST_F(ResourcesTest, AFolderIsListedInByteOrderOfNames) {
  if (!testsupport::NamesDifferInCase(root_)) GTEST_SKIP() << "this file system does not tell \"a\" from \"A\"";
  for (const char* name : {"b", "a", "Zed", "A", "Soil Block", "Soil"}) WritePicture(Top() / "Set" / (std::string(name) + ".png"), 2, 2);
  WriteFile(Top() / "Set/notes.txt", "not a picture");
  // A folder with a picture's name and a picture in a deeper folder must both stay out of the
  // list.
  fs::create_directories(Top() / "Set/folder.png");
  WritePicture(Top() / "Set/Deeper/hidden.png", 2, 2);
  std::vector<std::string> names;
  for (const auto& sprite : Resources::LoadAllSprites("Set")) names.push_back(sprite->name);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "Soil", "Soil Block", "Zed", "a", "b"}));
  EXPECT_EQ(Resources::LoadAllSprites("Set").front(), Resources::LoadSprite("Set/A"));
}

TEST_F(ResourcesTest, TheLooksFileChangesSizeAndPivot) {
  WritePicture(Top() / "Icons/Undo.png", 24, 24);
  WritePicture(Top() / "Icons/Redo.png", 24, 24);
  WritePicture(Top() / "Icons/Grid.png", 24, 24);
  // The keys are paths without the extension. Redo's size is a text instead of a number, so it
  // falls back to 32 with one logged line; Grid has no entry and gets the same default silently.
  WriteFile(Top() / "sprites.json",
            R"({"Icons/Undo": {"pixelsPerUnit": 24, "pivot": [0.5, 0]}, "Icons/Redo": {"pixelsPerUnit": "big"}})");
  const auto undo = Resources::LoadSprite("Icons/Undo");
  ASSERT_TRUE(undo);
  EXPECT_EQ(undo->pixelsPerUnit, 24);
  EXPECT_EQ(undo->pivot, (platform::Vector2{0.5f, 0.0f}));
  const auto redo = Resources::LoadSprite("Icons/Redo");
  ASSERT_TRUE(redo);
  EXPECT_EQ(redo->pixelsPerUnit, 32);
  EXPECT_EQ(Resources::LoadSprite("Icons/Grid")->pixelsPerUnit, 32);
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_NE(logged_[0].find("Icons/Redo"), std::string::npos);
}

TEST_F(ResourcesTest, ABrokenLooksFileIsReportedAndIgnored) {
  WritePicture(Top() / "One.png", 2, 2);
  WriteFile(Top() / "sprites.json", "{ nope");
  const auto sprite = Resources::LoadSprite("One");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->pixelsPerUnit, 32);
  EXPECT_EQ(logged_.size(), 1u);
}

TEST_F(ResourcesTest, APictureThatDoesNotDecodeIsMissingAndLoggedOnce) {
  // The PNG signature is right, but no image follows it. Two loads and a listing meet this file,
  // yet the failure is logged once.
  WriteFile(Top() / "Planner/Blocks/Broken.png", "\x89PNG\r\n\x1a\n garbage");
  EXPECT_EQ(Resources::LoadSprite("Planner/Blocks/Broken"), nullptr);
  EXPECT_EQ(Resources::LoadSprite("Planner/Blocks/Broken"), nullptr);
  EXPECT_TRUE(Resources::LoadAllSprites("Planner/Blocks").empty());
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_NE(logged_[0].find("Broken.png"), std::string::npos);
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefused) {
  // These pictures exist, so a null sprite below means that the path was refused, not that the
  // file was missing.
  WritePicture(root_ / "secret.png", 2, 2);
  WriteFile(root_ / "secret.txt", "hidden");
  WritePicture(Top() / "Planner/ok.png", 2, 2);
  const std::vector<std::string> refused = {"../secret",   "Planner/../../secret", (root_ / "secret").string(),
                                            "Planner//ok", "Planner\\ok",          "",
                                            "./Planner/ok", "Planner/ok/.",        std::string("Planner/ok\n"),
                                            std::string("Plan\0ner", 8)};
  for (const std::string& path : refused) {
    EXPECT_FALSE(Resources::IsSafePath(path)) << path;
    EXPECT_EQ(Resources::LoadSprite(path), nullptr) << path;
  }
  EXPECT_FALSE(Resources::LoadText("../secret"));
  EXPECT_TRUE(Resources::LoadAllSprites("..").empty());
  EXPECT_TRUE(Resources::IsSafePath("Planner/Blocks/Soil Block"));
  // A part of a path is refused when it is exactly "..", not when it merely starts with two dots.
  EXPECT_TRUE(Resources::IsSafePath("Planner/Blocks/..hmm"));
  EXPECT_TRUE(Resources::LoadSprite("Planner/ok"));
  EXPECT_FALSE(logged_.empty());
}

TEST_F(ResourcesTest, TextsAreReadWholeWithTxtAsTheDefaultExtension) {
  WriteFile(Top() / "Examples/readme.txt", "line one\nline two\n");
  WriteFile(Top() / "Data/list.json", "[1, 2]");
  EXPECT_EQ(Resources::LoadText("Examples/readme"), "line one\nline two\n");
  EXPECT_EQ(Resources::LoadText("Data/list.json"), "[1, 2]");
  // Without an extension the lookup is for list.txt, which does not exist; list.json is not tried
  // in its place.
  EXPECT_FALSE(Resources::LoadText("Data/list"));
}

TEST_F(ResourcesTest, DefaultRootIsTheEnvironmentOrTheFolderBesideTheProgram) {
  testsupport::SetEnv("QT_RESOURCES", Top().string());
  // An empty root makes Resources choose its default, so the variable has to be set or removed
  // before each of these calls.
  Resources::SetRoot({});
  EXPECT_EQ(Resources::Root(), Top());
  testsupport::UnsetEnv("QT_RESOURCES");
  Resources::SetRoot({});
  EXPECT_EQ(fs::weakly_canonical(Resources::Root()), fs::weakly_canonical(QT_RESOURCES_DIR));
}

TEST(GeneratedResources, TheFallbackItemLoadsFromTheBuild) {
  Resources::SetRoot(QT_RESOURCES_DIR);
  const auto soil = Resources::LoadSprite("Planner/Blocks/Soil Block");
  ASSERT_TRUE(soil);
  EXPECT_EQ(soil->texture->width(), 32);
  EXPECT_EQ(soil->texture->height(), 32);
  EXPECT_FALSE(Resources::LoadAllSprites("Planner/Blocks").empty());
}
