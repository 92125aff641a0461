/*
 * Runs the remote services against a small HTTP server on this machine and checks what reaches the
 * menu. A test sets the server's answer, installs the services with UseServices and then either
 * awaits a call through Wait or builds a menu with OpenMenu, whose credits and version components
 * fetch for themselves. Results show up while frames run, so waiting means running the engine in
 * real time. The server's handlers work on their own threads and share the answer and the recorded
 * requests with the test under a mutex. The id and the cached answer live in files that outlast
 * one services object.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/application.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/credits_handler.h"
#include "shell/remote_services.h"
#include "shell/version_checker.h"
#include "support/loopback_server.h"
#include "support/temp_home.h"

namespace shell {
namespace {

using namespace std::chrono_literals;

// Put into the credits text before the menu runs. As long as it is still there, no listener has
// written the credits.
constexpr const char* kDesignText = "(design-time credits)";

class RemoteServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::SetSink([this](const std::string&, const std::string& line) {
      std::lock_guard lock(logMutex);
      log_.push_back(line);
    });
    server.server.Get("/v1/status", [this](const httplib::Request&, httplib::Response& res) {
      ++statusCalls;
      res.set_content("{}", "application/json");
    });
    server.server.Post("/v1/sign-in", [this](const httplib::Request& req, httplib::Response& res) {
      Keep(signInBodies_, req.body);
      res.set_content(R"({"anonymousId": "anon-7"})", "application/json");
    });
    server.server.Post("/v1/config", [this](const httplib::Request& req, httplib::Response& res) {
      Keep(configBodies_, req.body);
      std::unique_lock lock(bodiesMutex);
      const std::string answer = configAnswer;
      const int status = configStatus;
      const auto delay = configDelay;
      // The answer is copied under the lock and the lock released before the delay. Otherwise a
      // slow reply would hold up other requests and a test that reads the recorded bodies.
      lock.unlock();
      if (delay > 0ms) std::this_thread::sleep_for(delay);
      res.status = status;
      res.set_content(answer, "application/json");
    });
  }
  // The sink writes to this fixture's log, so it has to be removed before the fixture is
  // destroyed.
  void TearDown() override { platform::Log::SetSink(nullptr); }

  void Keep(std::vector<nlohmann::json>& bodies, const std::string& body) {
    std::lock_guard lock(bodiesMutex);
    bodies.push_back(nlohmann::json::parse(body));
  }
  // Returns a copy made under the lock, so a test can look through it while further requests
  // arrive.
  std::vector<nlohmann::json> SignInBodies() {
    std::lock_guard lock(bodiesMutex);
    return signInBodies_;
  }
  std::vector<nlohmann::json> ConfigBodies() {
    std::lock_guard lock(bodiesMutex);
    return configBodies_;
  }

  RemoteServicesOptions Options(const std::string& url) {
    RemoteServicesOptions options;
    options.url = url;
    options.idFile = home.root() / "config/anonymous-id";
    options.cacheFile = home.root() / "data/remote-config.json";
    options.connectTimeoutMs = 500;
    // The configured delays are chosen around this limit: 200 ms still gets its answer, 1500 ms is
    // cut off.
    options.totalTimeoutMs = 400;
    return options;
  }
  // A second call in the same test replaces the services but uses the same id and cache files,
  // which is how a restart of the program is imitated.
  void UseServices(const std::string& url) { engine.SetService(std::make_shared<RemoteServices>(Options(url), engine.tasks)); }
  RemoteServices& services() { return *engine.GetService<RemoteServices>(); }

  // A menu with the two consumers, as the menu scene wires them.
  void OpenMenu() {
    // The texts and the notice are objects of their own, not children of the menu, so destroying
    // menuObject takes just the two consumers away. Their targets are set before the first frame
    // runs.
    auto* menu = platform::GameObject::Create("Middle Panel");
    credits = platform::GameObject::Create("credits")->AddComponent<platform::RectTransform>()->gameObject()
                  .AddComponent<platform::Text>();
    credits->text = kDesignText;
    notice = platform::GameObject::Create("updatePanel");
    notice->SetActive(false);
    noticeText = platform::GameObject::Create("updateText")->AddComponent<platform::RectTransform>()->gameObject()
                     .AddComponent<platform::Text>();
    menu->AddComponent<CreditsHandler>()->text = credits;
    auto* versions = menu->AddComponent<VersionChecker>();
    versions->updatePanel = notice;
    versions->updateText = noticeText;
    menuObject = menu;
  }

  // Frames at 60 a second in real time until `done` holds or `seconds` pass.
  bool RunUntil(const std::function<bool()>& done, double seconds = 5) {
    // The limit is in real time because the requests are, however fast the frames run. The
    // condition is looked at after a frame, so at least one frame runs before success is reported.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      engine.Frame(1.0 / 60);
      if (done()) return true;
      std::this_thread::sleep_for(2ms);
    }
    return false;
  }
  // Lets the other consumer's fetch and anything late arrive too.
  void Settle() { RunUntil([] { return false; }, 0.8); }

  // Runs frames until the task is done and takes its outcome. A task that failed or did not finish
  // is recorded as a test failure, and the caller gets an empty T, so the checks after it can
  // still run.
  template <class T>
  T Wait(platform::Task<T> task) {
    RunUntil([&] { return task.done(); });
    EXPECT_TRUE(task.done());
    auto outcome = task.Take();
    EXPECT_TRUE(outcome && outcome->ok()) << (outcome ? outcome->failure : "not done");
    return outcome && outcome->value ? *outcome->value : T{};
  }

  testsupport::TempHome home;
  platform::Engine engine;
  // Lines may come from any thread of the process (workers of earlier
  // tests too), so the log is read and cleared under its lock.
  std::mutex logMutex;
  std::vector<std::string> log_;
  std::vector<std::string> Logged() {
    std::lock_guard lock(logMutex);
    return log_;
  }
  void ClearLog() {
    std::lock_guard lock(logMutex);
    log_.clear();
  }
  // What the server's handlers read and write, from the server's threads:
  // declared before the server, so they outlive its last handler.
  std::atomic<int> statusCalls = 0;
  std::mutex bodiesMutex;  // requests arrive on several server threads at once
  std::vector<nlohmann::json> signInBodies_, configBodies_;
  std::string configAnswer = R"({"credits": "Ana,Bo", "latest_version": "9.9", "latest_version_pc": "2.0"})";
  int configStatus = 200;
  std::chrono::milliseconds configDelay{0};
  testsupport::LoopbackServer server;
  platform::GameObject* menuObject = nullptr;
  platform::Text* credits = nullptr;
  platform::GameObject* notice = nullptr;
  platform::Text* noticeText = nullptr;
};

TEST_F(RemoteServicesTest, ARemoteAnswerFillsTheCreditsAndShowsTheUpdateNotice) {
  UseServices(server.url());
  OpenMenu();
  // The two consumers fetch independently and may finish in either order, so both effects are
  // awaited.
  ASSERT_TRUE(RunUntil([&] { return notice->activeSelf() && credits->text != kDesignText; }));
  EXPECT_EQ(credits->text, "Special Credits To:\n - Ana\n - Bo\n");
  EXPECT_EQ(noticeText->text, "Version 2.0 Available") << "the desktop reads latest_version_pc";
  EXPECT_EQ(statusCalls, 2) << "each consumer starts the services";
  // Both consumers may sign in, and the later one may already send the id it was given. The first
  // request is the one that has to come without an id.
  ASSERT_GE(SignInBodies().size(), 1u);
  EXPECT_EQ(SignInBodies().front()["anonymousId"], "") << "no id kept yet";
  EXPECT_EQ(ConfigBodies().front()["userAttributes"], nlohmann::json::object());
  EXPECT_EQ(ConfigBodies().front()["appAttributes"], nlohmann::json::object());
}

// The id the server hands out at the first sign-in, "anon-7", has to appear in the configuration
// request and in the next sign-in. The empty texts compared here mean that no error was reported.
TEST_F(RemoteServicesTest, TheAnonymousIdIsKeptAndSentAgain) {
  UseServices(server.url());
  EXPECT_EQ(Wait(services().SignInAnonymously()), "");
  EXPECT_TRUE(services().signedIn());
  EXPECT_EQ(Wait(services().FetchConfig()).error, "");
  EXPECT_EQ(ConfigBodies().back()["anonymousId"], "anon-7");
  Wait(services().SignInAnonymously());
  EXPECT_EQ(SignInBodies().back()["anonymousId"], "anon-7");
}

TEST_F(RemoteServicesTest, MissingKeysGiveTheHeaderAloneAndNoNotice) {
  configAnswer = "{}";
  UseServices(server.url());
  OpenMenu();
  ASSERT_TRUE(RunUntil([&] { return credits->text != kDesignText; }));
  // The credits may change before the version check has its answer. Without this wait the notice
  // could be hidden simply because nothing had arrived yet.
  Settle();
  EXPECT_EQ(credits->text, "Special Credits To:\n");
  EXPECT_FALSE(notice->activeSelf());
}

TEST_F(RemoteServicesTest, WithoutAnAddressNothingIsSentAndTheAnswerIsTheDefault) {
  UseServices("");
  OpenMenu();
  ASSERT_TRUE(RunUntil([&] { return credits->text != kDesignText; }));
  EXPECT_EQ(credits->text, "Special Credits To:\n");
  // No address is a normal state, not a failure: the tasks finish with a value, which Wait insists
  // on, and the origin Default keeps the credits to their header.
  EXPECT_EQ(Wait(services().FetchConfig()).answer.origin, ConfigOrigin::Default);
  EXPECT_FALSE(Wait(services().TestReachable()));
  EXPECT_EQ(statusCalls, 0);
  EXPECT_TRUE(ConfigBodies().empty());
  EXPECT_TRUE(SignInBodies().empty());
}

TEST_F(RemoteServicesTest, AFailedFetchIsLoggedAndCallsNoListener) {
  struct Case {
    const char* what;
    std::string answer;
    int status;
  };
  // The first case has a good status with a broken body, the second a valid body with a bad
  // status; either one is enough to make the fetch fail.
  const Case cases[] = {
      {"invalid JSON", "{not json", 200},
      {"a server error", "{}", 500},
      {"an answer of 10 MB", std::string(10 * 1024 * 1024, 'x'), 200},
  };
  for (const Case& c : cases) {
    {
      // The server is already running and a handler of the round before may still be reading these
      // values, so they are changed under the lock.
      std::lock_guard lock(bodiesMutex);
      configAnswer = c.answer;
      configStatus = c.status;
    }
    UseServices(server.url());
    ClearLog();
    const FetchResult result = Wait(services().FetchConfig());
    EXPECT_NE(result.error, "") << c.what;
    OpenMenu();
    Settle();
    EXPECT_EQ(credits->text, kDesignText) << c.what;
    EXPECT_FALSE(notice->activeSelf()) << c.what;
    EXPECT_FALSE(Logged().empty()) << c.what;
    // The menu of this round has to be gone before the next one is built, or its consumers would
    // still be there when the next answer comes.
    platform::Destroy(menuObject);
    engine.Frame(1.0 / 60);
  }
}

TEST_F(RemoteServicesTest, AServerThatNeverAnswersIsCutOffAndTheMenuKeepsRunning) {
  // Well over the total limit of 400 ms, so the client gives up long before the server replies.
  configDelay = 1500ms;
  UseServices(server.url());
  OpenMenu();
  int frames = 0;
  // The comma operator counts the frame and then gives the condition as the result. The 3 seconds
  // leave room for the time limit to pass.
  ASSERT_TRUE(RunUntil([&] { return ++frames, credits->text != kDesignText; }, 3));
  // One copy is searched because begin and end have to belong to the same vector, and Logged
  // returns a new one with each call.
  const std::vector<std::string> log = Logged();
  EXPECT_NE(std::find_if(log.begin(), log.end(),
                         [](const std::string& line) { return line.find("Timeout was reached") != std::string::npos; }),
            log.end())
      << "the time limit ends the request";
  EXPECT_GT(frames, 5) << "frames went on while the request waited";
  // Unlike an invalid answer, which leaves the design text alone, a timeout still calls the
  // listeners, with an answer that is not of Remote origin.
  EXPECT_EQ(credits->text, "Special Credits To:\n") << "an unanswered fetch reads as offline";
}

TEST_F(RemoteServicesTest, OfflineTheKeptCopyIsServedAsCachedAndChangesNothing) {
  // The first fetch has to succeed because it fills the cache file that the second services
  // object, with its dead address, then reads.
  UseServices(server.url());
  ASSERT_EQ(Wait(services().FetchConfig()).answer.origin, ConfigOrigin::Remote);
  UseServices("http://127.0.0.1:1");  // nothing listens there
  EXPECT_FALSE(Wait(services().TestReachable()));
  const FetchResult offline = Wait(services().FetchConfig());
  EXPECT_EQ(offline.error, "");
  EXPECT_EQ(offline.answer.origin, ConfigOrigin::Cached);
  // The kept names are in the answer, yet the menu below shows the header alone: the origin Cached
  // is what holds them back.
  EXPECT_EQ(offline.answer.values.at("credits"), "Ana,Bo");
  OpenMenu();
  ASSERT_TRUE(RunUntil([&] { return credits->text != kDesignText; }));
  EXPECT_EQ(credits->text, "Special Credits To:\n");
  Settle();
  EXPECT_FALSE(notice->activeSelf());
}

TEST_F(RemoteServicesTest, ListenersOfAMenuThatIsGoneAreNeverCalled) {
  // Long enough that the answer is still on its way when the menu is destroyed, and short enough
  // not to run into the time limit.
  configDelay = 200ms;
  UseServices(server.url());
  OpenMenu();
  engine.Frame(1.0 / 60);
  platform::Destroy(menuObject);
  engine.Frame(1.0 / 60);
  // The consumers have to take their listeners back when they are destroyed. One left behind would
  // be called for an object that no longer exists.
  EXPECT_EQ(services().listenerCount(), 0u);
  int calls = 0;
  services().AddFetchListener([&](const ConfigAnswer&) { ++calls; });
  services().Deliver(ConfigAnswer{});
  EXPECT_EQ(calls, 1) << "only the listener still registered";
}

TEST_F(RemoteServicesTest, APhoneReadsTheMobileVersion) {
  platform::Application::SetPlatformForTesting(platform::Platform::Android);
  UseServices(server.url());
  OpenMenu();
  // The result is kept and the platform reset before the assertion, because a failing ASSERT
  // leaves the test at once and the next tests would then run as a phone.
  const bool shown = RunUntil([&] { return notice->activeSelf(); });
  platform::Application::ResetPlatformForTesting();
  ASSERT_TRUE(shown);
  // The server offers 9.9 under latest_version and 2.0 under latest_version_pc, so the number
  // shown tells which key was read.
  EXPECT_EQ(noticeText->text, "Version 9.9 Available");
}

}  // namespace
}  // namespace shell
