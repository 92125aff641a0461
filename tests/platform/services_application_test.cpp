/*
 * Checks what Application's static calls do with addresses, the platform, the version, full screen
 * and quitting. ApplicationTest replaces the URL opener with one that only records, so its tests
 * start no program, while SystemOpenerTest lets the system's opener run against shell scripts
 * found through PATH. The opener, the platform override and PATH belong to the whole process, so
 * the fixtures undo their changes in TearDown. The last tests build an Engine, which the static
 * calls then find by themselves.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/services/application.h"
#include "platform/services/backend.h"
#include "platform/render/bitmap.h"
#include "platform/core/engine.h"

namespace platform {
namespace {

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda holds this, so it must be removed in TearDown before the fixture is destroyed; a
    // later OpenURL would otherwise write into a vector that is gone.
    Application::SetURLOpenerForTesting([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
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
  // Were the macro an empty string, the comparison above could still pass.
  EXPECT_FALSE(Application::version().empty());
}

struct UrlCase {
  const char* url;
  bool openable;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in ::testing::Test a
// second time beside the one from ApplicationTest.
class OpenURLTest : public ApplicationTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(OpenURLTest, AddressesOfASchemeOpenUnlessTheyReachIntoTheMachine) {
  EXPECT_EQ(Application::OpenURL(GetParam().url), GetParam().openable);
  if (GetParam().openable) {
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], GetParam().url);
  } else {
    EXPECT_TRUE(opened.empty());
  }
}

// Schemes are matched without regard to case, so FILE is refused like file. Unfamiliar schemes
// such as steam pass if they are well formed: 1steam starts with a digit and "st am" holds a
// blank, so both fail. Also refused are addresses with nothing after the scheme, with a blank or
// line break further on, or with no scheme at all, such as --help, which a command could take for
// an option.
INSTANTIATE_TEST_SUITE_P(Addresses, OpenURLTest,
                         ::testing::Values(UrlCase{"https://example.org/page?x=1", true},
                                           UrlCase{"http://example.org", true},
                                           UrlCase{"HTTPS://EXAMPLE.ORG", true},
                                           UrlCase{"mailto:support@example.org?subject=Save%20error", true},
                                           UrlCase{"steam://run/1234567", true},
                                           UrlCase{"ms-windows-store://pdp/?productid=9NBLGGH4R32N", true},
                                           UrlCase{"itms-apps://apps.apple.com/app/id1", true},
                                           UrlCase{"file:///etc/passwd", false},
                                           UrlCase{"FILE:///etc/passwd", false},
                                           UrlCase{"data:text/html,<b>x</b>", false},
                                           UrlCase{"javascript:alert(1)", false},
                                           UrlCase{"vbscript:x", false},
                                           UrlCase{"1steam://x", false},
                                           UrlCase{"st am://x", false},
                                           UrlCase{"steam://", false},
                                           UrlCase{"/usr/bin/steam", false},
                                           UrlCase{"--help", false},
                                           UrlCase{"https://", false},
                                           UrlCase{"https://a.org/ x", false},
                                           UrlCase{"https://a.org/\n--x", false},
                                           UrlCase{"", false}));

TEST_F(ApplicationTest, AnAddressNoProgramTakesOrThatIsRefusedSaysWhy) {
  // This opener declines everything, so the first reason comes from a failed opening. The file
  // address is turned down for its scheme and gets a different reason.
  Application::SetURLOpenerForTesting([](const std::string&) { return false; });
  std::string why;
  EXPECT_FALSE(Application::OpenURL("steam://run/1", &why));
  EXPECT_EQ(why, "no program opens this kind of address");
  EXPECT_FALSE(Application::OpenURL("file:///etc/passwd", &why));
  EXPECT_EQ(why, "the app does not open this kind of address");
}

// The system's own opener, with stand-ins for xdg-open and xdg-mime on the
// PATH: xdg-open writes down what it was given, xdg-mime names a program
// for the schemes listed in its file.
class SystemOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // getenv gives null when PATH is unset, and a std::string must not be built from null.
    const char* path = std::getenv("PATH");
    oldPath = path ? path : "";
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/qt-opener-XXXXXX";
    folder = ::mkdtemp(pattern);
  }
  void TearDown() override {
    ::setenv("PATH", oldPath.c_str(), 1);
    std::filesystem::remove_all(folder);
  }
  void Program(const std::string& name, const std::string& body) {
    const std::filesystem::path file = folder / name;
    // The stream is a temporary, closed at the end of this statement. The script is therefore
    // complete before it runs, and Linux refuses to execute a file that is still open for writing.
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
  }
  // The folder comes first so that its scripts win over installed programs of the same name. The
  // system folders stay on the PATH because the xdg-mime script calls grep.
  void UseOnlyTheStandIns() { ::setenv("PATH", (folder.string() + ":/bin:/usr/bin").c_str(), 1); }
  // The opener may still be running when OpenURL returns, so this polls for the file up to 200
  // times at 10 ms, about two seconds. If the file never appears the result is an empty string.
  std::string Opened() {
    for (int i = 0; i < 200 && !std::filesystem::exists(folder / "opened"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(folder / "opened");
    std::string line;
    std::getline(in, line);
    return line;
  }
  std::string oldPath;
  std::filesystem::path folder;
};

// PATH holds nothing but an empty folder here, so an xdg-open installed on the machine is not
// found either.
TEST_F(SystemOpenerTest, WithoutAnOpenerNothingOpens) {
  ::setenv("PATH", folder.string().c_str(), 1);
  std::string why;
  EXPECT_FALSE(Application::OpenURL("https://example.org", &why));
  EXPECT_EQ(why, Application::kNoProgramOpensIt);
}

TEST_F(SystemOpenerTest, AnAddressOfASchemeNoProgramTakesIsNotHandedOn) {
  Program("xdg-open", "echo \"$1\" > '" + (folder / "opened").string() + "'");
  // The third argument is the type being asked about, and grep -x matches it against whole lines
  // of the file. The script exits with 0 either way, so a scheme without a program shows only as
  // empty output.
  Program("xdg-mime", "grep -qx \"$3\" '" + (folder / "handled").string() + "' && echo handler.desktop; exit 0");
  std::ofstream(folder / "handled") << "x-scheme-handler/steam\n";
  UseOnlyTheStandIns();
  std::string why;
  // This address is well formed and passes the scheme check, as the table above shows; it fails
  // only because the handled file does not list its scheme.
  EXPECT_FALSE(Application::OpenURL("ms-windows-store://pdp/?productid=9", &why));
  EXPECT_EQ(why, Application::kNoProgramOpensIt);
  EXPECT_TRUE(Application::OpenURL("steam://run/1234567", &why));
  EXPECT_EQ(Opened(), "steam://run/1234567");
}

// Does nothing except note each full-screen request in order, which lets a test count the calls as
// well as see their values.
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

TEST_F(ApplicationTest, FullScreenGoesThroughTheBackendOnlyWhenItChanges) {
  auto backend = std::make_shared<RecordingBackend>();
  Engine engine;
  engine.SetService<Backend>(backend);
  // The screen starts out windowed, so asking for false is no change and the backend hears
  // nothing. The next two calls each change the state, which gives exactly true, then false.
  Application::SetFullScreen(false);
  EXPECT_TRUE(backend->fullScreenCalls.empty());
  Application::SetFullScreen(true);
  Application::SetFullScreen(false);
  EXPECT_EQ(backend->fullScreenCalls, (std::vector<bool>{true, false}));
  EXPECT_FALSE(engine.screen.fullScreen);
}

TEST_F(ApplicationTest, QuitAsksTheCurrentEngine) {
  // Building the engine is enough to make it the current one; Quit is given no engine and only
  // raises the request that is read back below.
  Engine engine;
  EXPECT_FALSE(engine.quitRequested());
  Application::Quit();
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace platform
