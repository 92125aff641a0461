/*
 * Checks the static Application calls for platform, version, web addresses, full screen and
 * quitting. The fixture replaces the URL opener with one that records addresses, so nothing is
 * launched and a test can see what got through. Opener and platform are static state that outlives
 * a test, so they are put back after each one. The full screen and quit tests first create an
 * Engine, which the static calls then find without being given it.
 */
#include <gtest/gtest.h>

#include "platform/services/application.h"
#include "platform/services/backend.h"
#include "platform/render/bitmap.h"
#include "platform/core/engine.h"

namespace platform {
namespace {

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::SetURLOpenerForTesting([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // The opener set in SetUp captures this fixture, so it must be removed before the fixture is
  // destroyed; a later call would otherwise push into a dead vector.
  void TearDown() override {
    Application::SetURLOpenerForTesting(nullptr);
    Application::ResetPlatformForTesting();
  }
  std::vector<std::string> opened;
};

TEST_F(ApplicationTest, DesktopUnlessOverridden) {
  EXPECT_EQ(Application::platform(), Platform::Desktop);
  EXPECT_FALSE(Application::IsPhone());
  Application::SetPlatformForTesting(Platform::Android);
  EXPECT_TRUE(Application::IsPhone());
  Application::SetPlatformForTesting(Platform::IOS);
  EXPECT_EQ(Application::platform(), Platform::IOS);
  EXPECT_TRUE(Application::IsPhone());
  Application::ResetPlatformForTesting();
  EXPECT_EQ(Application::platform(), Platform::Desktop);
}

TEST_F(ApplicationTest, VersionIsTheBuildsVersion) {
  EXPECT_EQ(Application::version(), QT_VERSION_STRING);
  EXPECT_FALSE(Application::version().empty());
}

struct UrlCase {
  const char* url;
  bool openable;
};

// ApplicationTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class OpenURLTest : public ApplicationTest, public ::testing::WithParamInterface<UrlCase> {};

// The recording opener returns true, so a false result must come from a check made before it. The
// empty list confirms that a refused address did not reach it.
TEST_P(OpenURLTest, OnlyPlainWebAndMailAddressesAreOpened) {
  EXPECT_EQ(Application::OpenURL(GetParam().url), GetParam().openable);
  if (GetParam().openable) {
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], GetParam().url);
  } else {
    EXPECT_TRUE(opened.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Addresses, OpenURLTest,
                         ::testing::Values(UrlCase{"https://example.org/page?x=1", true},
                                           UrlCase{"http://example.org", true},
                                           UrlCase{"HTTPS://EXAMPLE.ORG", true},
                                           UrlCase{"mailto:support@example.org?subject=Save%20error", true},
                                           UrlCase{"file:///etc/passwd", false},
                                           UrlCase{"javascript:alert(1)", false},
                                           UrlCase{"--help", false},
                                           UrlCase{"https://", false},
                                           UrlCase{"https://a.org/ x", false},
                                           UrlCase{"https://a.org/\n--x", false},
                                           UrlCase{"", false}));

// Stands in for a real window and notes the full screen requests in order; the other overrides do
// nothing or return empty values.
struct RecordingBackend : Backend {
  void PumpEvents(Engine&) override {}
  double NextFrameTime() override { return 0; }
  bool showsFrames() const override { return false; }
  void Present(const Bitmap&) override {}
  void SetFullScreen(bool on) override { fullScreenCalls.push_back(on); }
  void SetClipboardText(const std::string&) override {}
  std::string GetClipboardText() override { return {}; }
  std::vector<bool> fullScreenCalls;
};

// The first call asks for the state the engine already has and must not reach the backend. The
// next two are real changes, so exactly true and then false are recorded.
TEST_F(ApplicationTest, FullScreenGoesThroughTheBackendOnlyWhenItChanges) {
  auto backend = std::make_shared<RecordingBackend>();
  Engine engine;
  engine.SetService<Backend>(backend);
  Application::SetFullScreen(false);
  EXPECT_TRUE(backend->fullScreenCalls.empty());
  Application::SetFullScreen(true);
  Application::SetFullScreen(false);
  EXPECT_EQ(backend->fullScreenCalls, (std::vector<bool>{true, false}));
  EXPECT_FALSE(engine.screen.fullScreen);
}

// Quit raises a request flag on the engine and returns, so the test can go on to read it.
TEST_F(ApplicationTest, QuitAsksTheCurrentEngine) {
  Engine engine;
  EXPECT_FALSE(engine.quitRequested());
  Application::Quit();
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace platform
