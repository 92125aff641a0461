/*
 * These tests pin down three services a program reads through static calls: settings, clipboard
 * and safe area. Most build an Engine on the stack and then use the static calls, while
 * Settings::Parse and SafeArea::ForScreen are also tested directly, without one. Settings start
 * from built-in values, and a settings file or parsed text lays its own over them key by key. The
 * clipboard goes through the backend when one is set and otherwise stays in the engine.
 */
#include <gtest/gtest.h>

#include "platform/services/atomic_file.h"
#include "platform/services/backend.h"
#include "platform/render/bitmap.h"
#include "platform/services/clipboard.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "platform/services/paths.h"
#include "platform/services/safe_area.h"
#include "platform/services/settings.h"
#include "support/temp_home.h"

namespace platform {
namespace {

// Catches log lines for as long as it lives, so a test can check whether something was reported.
class QuietLog {
 public:
  QuietLog() {
    // The sink captures this object's address, so the object must stay alive until the destructor
    // takes the sink away.
    Log::SetSink([this](const std::string&, const std::string& line) { lines.push_back(line); });
  }
  // The destructor's body runs before the members are destroyed, so the sink is gone before
  // `lines` is.
  ~QuietLog() { Log::SetSink(nullptr); }
  std::vector<std::string> lines;
};

TEST(Settings, BuiltInValuesWithoutAFile) {
  testsupport::TempHome home;
  Engine engine;
  EXPECT_EQ(Settings::Get(Settings::kSupportEmail), Settings::Defaults().at("supportEmail"));
  EXPECT_TRUE(Settings::Get(Settings::kDiscordUrl).empty()) << "no placeholder page: a link without an address says so";
  EXPECT_TRUE(Settings::Get(Settings::kInstagramUrl).empty());
  EXPECT_EQ(Settings::Get("notASetting"), "");
}

TEST(Settings, FileOverridesSomeKeysAndLeavesTheRest) {
  testsupport::TempHome home;
  std::filesystem::create_directories(Paths::ConfigFolder());
  // The file is written before the engine exists and before the first Get, so it is there whenever
  // the settings are read.
  ASSERT_TRUE(WriteTextFileAtomic(Paths::ConfigFolder() / "settings.json",
                                  R"({"supportEmail": "help@example.net"})"));
  Engine engine;
  EXPECT_EQ(Settings::Get(Settings::kSupportEmail), "help@example.net");
  EXPECT_EQ(Settings::Get(Settings::kInstagramUrl), Settings::Defaults().at("instagramUrl"));
}

TEST(Settings, EveryBuiltInAddressCanBeOpenedAndTheStoreLinksAndServicesStartUnset) {
  for (auto& [key, value] : Settings::Defaults()) {
    // The email and the analytics switch are no web addresses, and an empty value means there is
    // no link to open.
    if (key == Settings::kSupportEmail || key == Settings::kAnalytics || value.empty()) continue;
    EXPECT_TRUE(value.starts_with("https://")) << key;
  }
  for (auto key : {Settings::kSteamUrl, Settings::kMicrosoftStoreUrl, Settings::kGooglePlayUrl, Settings::kAppStoreUrl,
                   Settings::kPatreonUrl, Settings::kRemoteConfigUrl, Settings::kAnalyticsUrl})
    EXPECT_EQ(Settings::Defaults().at(std::string(key)), "") << key;
  EXPECT_EQ(Settings::Defaults().at("analytics"), "true");
}

TEST(Settings, TrueAndFalseAreReadAsText) {
  QuietLog log;
  // The JSON false comes back as the text "false"; the number under "x" is left out, and the whole
  // text logs one line.
  auto values = Settings::Parse(R"({"analytics": false, "remoteConfigUrl": "https://config.example.net", "x": 3})");
  EXPECT_EQ(values.at("analytics"), "false");
  EXPECT_EQ(values.at("remoteConfigUrl"), "https://config.example.net");
  EXPECT_EQ(values.count("x"), 0u);
  EXPECT_EQ(log.lines.size(), 1u);
}

struct ParseCase {
  const char* text;
  const char* expectedEmail;
  bool logs;
};

class SettingsParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SettingsParseTest, BadContentFallsBackToTheBuiltInValue) {
  QuietLog log;
  auto values = Settings::Parse(GetParam().text);
  EXPECT_EQ(values.at("supportEmail"), GetParam().expectedEmail);
  EXPECT_EQ(!log.lines.empty(), GetParam().logs);
  // Bad content must not cost a built-in key: the result has at least as many entries as the
  // defaults.
  EXPECT_GE(values.size(), Settings::Defaults().size());
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsParseTest,
                         ::testing::Values(ParseCase{R"({"supportEmail": "a@b.c"})", "a@b.c", false},
                                           ParseCase{R"({"supportEmail": 5})", "support@example.org", true},
                                           ParseCase{"[1, 2]", "support@example.org", true},
                                           ParseCase{"{ not json", "support@example.org", true},
                                           ParseCase{"", "support@example.org", true}));

TEST(Clipboard, WithoutBackendTheEngineKeepsTheText) {
  Engine engine;
  EXPECT_EQ(Clipboard::GetText(), "");
  Clipboard::SetText("Soil Block: 4\n");
  EXPECT_EQ(Clipboard::GetText(), "Soil Block: 4\n");
}

// The first engine ends with the inner block, so text kept anywhere that outlives it would show up
// in the second.
TEST(Clipboard, EachEngineStartsEmpty) {
  {
    Engine engine;
    Clipboard::SetText("x");
  }
  Engine engine;
  EXPECT_EQ(Clipboard::GetText(), "");
}

struct ClipboardBackend : Backend {
  void PumpEvents(Engine&) override {}
  double NextFrameTime() override { return 0; }
  bool showsFrames() const override { return false; }
  void Present(const Bitmap&) override {}
  void SetFullScreen(bool) override {}
  // The prefix marks text that went through the backend: "list" must read back as "sys:list",
  // where a copy kept by the engine would give "list".
  void SetClipboardText(const std::string& text) override { system = "sys:" + text; }
  std::string GetClipboardText() override { return system; }
  std::string system;
};

TEST(Clipboard, WithBackendTheSystemClipboardIsUsed) {
  auto backend = std::make_shared<ClipboardBackend>();
  Engine engine;
  engine.SetService<Backend>(backend);
  Clipboard::SetText("list");
  EXPECT_EQ(backend->system, "sys:list");
  EXPECT_EQ(Clipboard::GetText(), "sys:list");
}

TEST(SafeArea, DesktopIsTheWholeScreen) {
  Engine engine;
  engine.screen.width = 1024;
  engine.screen.height = 768;
  EXPECT_EQ(SafeArea::Get(), (Rect{0, 0, 1024, 768}));
}

TEST(SafeArea, InsetsShrinkTheRectangleUntilReset) {
  Engine engine;
  engine.screen.width = 2400;
  engine.screen.height = 1080;
  SafeArea::SetInsetsForTesting({.left = 80, .right = 40, .top = 0, .bottom = 20});
  // The bottom inset moves y, so y counts from the bottom: x = 80, y = 20, width 2400 - 80 - 40 =
  // 2280, height 1080 - 0 - 20 = 1060.
  EXPECT_EQ(SafeArea::Get(), (Rect{80, 20, 2280, 1060}));
  SafeArea::ResetForTesting();
  EXPECT_EQ(SafeArea::Get(), (Rect{0, 0, 2400, 1080}));
}

TEST(SafeArea, InsetsLargerThanTheScreenGiveAnEmptyArea) {
  // A left inset of 300 is cut to the width of 100, leaving no width, and the -5 counts as 0, so
  // the height stays 50.
  EXPECT_EQ(SafeArea::ForScreen(100, 50, {.left = 300, .right = 0, .top = 0, .bottom = -5}), (Rect{100, 0, 0, 50}));
  EXPECT_EQ(SafeArea::ForScreen(100, 50, {.left = 0, .right = 0, .top = 80, .bottom = 0}), (Rect{0, 0, 100, 0}));
}

}  // namespace
}  // namespace platform
