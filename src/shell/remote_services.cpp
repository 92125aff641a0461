/*
 * Talks to the configuration service through jobs on the task runner. Each network call first
 * checks for an address, then posts a job that contacts the service and returns a result or error
 * text. Jobs share the options and the signed-in flag with the object through shared pointers, and
 * the anonymous id and last answer through files, so an id stored by SignIn is read by a later
 * Fetch. Jobs do not touch the listener map: a finished fetch reaches listeners only when Deliver
 * is called with its answer.
 */
#include "shell/remote_services.h"

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/services/atomic_file.h"
#include "platform/services/http_request.h"
#include "platform/services/paths.h"
#include "platform/services/settings.h"

namespace shell {
namespace {

using Options = RemoteServicesOptions;

constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

platform::HttpAnswer Call(const Options& options, const std::string& path, const std::string& body,
                          std::stop_token stop) {
  platform::HttpRequest request;
  request.stop = std::move(stop);
  request.url = options.url + path;
  request.method = body.empty() ? "GET" : "POST";
  request.body = body;
  request.connectTimeoutMs = options.connectTimeoutMs;
  request.totalTimeoutMs = options.totalTimeoutMs;
  request.maxAnswerBytes = kMaxAnswerBytes;
  return platform::PerformHttp(request);
}

std::string ReadSmallFile(const std::filesystem::path& path) {
  std::string error;
  auto text = platform::ReadTextFile(path, &error);
  // A missing or unreadable file reads as empty, so before the first sign-in the id sent is an
  // empty string.
  return text ? *text : std::string();
}

std::string AnonymousId(const Options& options) { return ReadSmallFile(options.idFile); }

bool Keep(const std::filesystem::path& path, const std::string& text, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  return platform::WriteTextFileAtomic(path, text, error);
}

// An answer that could not be had from the service: the kept copy of its
// last answer, else nothing but the defaults.
ConfigAnswer Offline(const Options& options) {
  ConfigAnswer answer;
  std::string error;
  const std::string kept = ReadSmallFile(options.cacheFile);
  if (kept.empty()) return answer;
  // A damaged copy leaves the answer at its default origin, with no values.
  if (auto values = ParseConfigValues(kept, &error)) {
    answer.origin = ConfigOrigin::Cached;
    answer.values = std::move(*values);
  }
  return answer;
}

FetchResult Fetch(const Options& options, std::stop_token stop) {
  const nlohmann::json body = {{"anonymousId", AnonymousId(options)},
                               {"userAttributes", nlohmann::json::object()},
                               {"appAttributes", nlohmann::json::object()}};
  const platform::HttpAnswer http = Call(options, "/v1/config", body.dump(), std::move(stop));
  FetchResult result;
  // Status 0 means no HTTP answer came at all, and only then is the kept copy used. An answer with
  // an error status, or a body that does not parse, is an error instead.
  if (http.status == 0) {
    result.note = "remote configuration not reached (" + http.error + "); using the kept copy";
    result.answer = Offline(options);
    return result;
  }
  if (!http.ok()) {
    result.error = "remote configuration: " + http.error;
    return result;
  }
  auto values = ParseConfigValues(http.body, &result.error);
  if (!values) {
    result.error = "remote configuration: " + result.error;
    return result;
  }
  result.answer.origin = ConfigOrigin::Remote;
  result.answer.values = std::move(*values);
  std::string error;
  // Reached only after the body has parsed, so a malformed answer never replaces the kept copy.
  // The raw body is stored, and Offline parses it again. A failed write only adds a note; the
  // fresh answer still counts.
  if (!Keep(options.cacheFile, http.body, &error))
    result.note = "remote configuration: the copy of the answer was not kept: " + error;
  return result;
}

std::string SignIn(const Options& options, std::atomic<bool>& signedIn, std::stop_token stop) {
  const nlohmann::json body = {{"anonymousId", AnonymousId(options)}};
  const platform::HttpAnswer http = Call(options, "/v1/sign-in", body.dump(), std::move(stop));
  if (!http.ok()) return "sign-in: " + http.error;
  const nlohmann::json answer = nlohmann::json::parse(http.body, nullptr, false);
  // The tests run in this order because operator[] on a const JSON object needs the key to exist.
  if (!answer.is_object() || !answer.contains("anonymousId") || !answer["anonymousId"].is_string())
    return "sign-in: the answer names no anonymous id";
  std::string error;
  if (!Keep(options.idFile, answer["anonymousId"].get<std::string>(), &error))
    return "sign-in: the anonymous id was not kept: " + error;
  // Set only once the id has been written; atomic, as the job sets it while signedIn() may read it
  // from another thread.
  signedIn = true;
  return {};
}

}  // namespace

// Options and flag sit behind shared pointers so that a job still running can use them after this
// object is destroyed.
RemoteServices::RemoteServices(RemoteServicesOptions options, platform::TaskRunner& runner)
    : runner_(runner),
      options_(std::make_shared<const Options>(std::move(options))),
      signedIn_(std::make_shared<std::atomic<bool>>()) {}

RemoteServices& RemoteServices::Of(platform::Engine& engine) {
  if (auto* services = engine.GetService<RemoteServices>()) return *services;
  Options options;
  // Paths such as "/v1/config" bring their own slash, so trailing ones are cut to avoid a doubled
  // one.
  options.url = platform::Settings::Get(platform::Settings::kRemoteConfigUrl);
  while (!options.url.empty() && options.url.back() == '/') options.url.pop_back();
  options.idFile = platform::Paths::ConfigFolder() / "anonymous-id";
  options.cacheFile = platform::Paths::PersistentDataFolder() / "remote-config.json";
  engine.SetService(std::make_shared<RemoteServices>(std::move(options), engine.tasks));
  return *engine.GetService<RemoteServices>();
}

platform::Task<bool> RemoteServices::TestReachable() const {
  if (options_->url.empty()) return platform::Task<bool>::Ready(false);
  return runner_.Post([options = options_] { return platform::CanReach(options->url, options->connectTimeoutMs); });
}

platform::Task<std::string> RemoteServices::Initialize() const {
  if (options_->url.empty()) return platform::Task<std::string>::Ready("no remote configuration address is set");
  return runner_.Post([options = options_](std::stop_token stop) -> std::string {
    const platform::HttpAnswer http = Call(*options, "/v1/status", {}, std::move(stop));
    return http.ok() ? std::string() : "initialisation: " + http.error;
  });
}

platform::Task<std::string> RemoteServices::SignInAnonymously() {
  if (options_->url.empty()) return platform::Task<std::string>::Ready("no remote configuration address is set");
  return runner_.Post([options = options_, signedIn = signedIn_](std::stop_token stop) {
    return SignIn(*options, *signedIn, std::move(stop));
  });
}

platform::Task<FetchResult> RemoteServices::FetchConfig() const {
  if (options_->url.empty()) return platform::Task<FetchResult>::Ready(FetchResult{});
  return runner_.Post([options = options_](std::stop_token stop) { return Fetch(*options, std::move(stop)); });
}

int RemoteServices::AddFetchListener(std::function<void(const ConfigAnswer&)> listener) {
  // Ids count up from 1 and are not reused, so removing a stale id cannot hit a newer listener.
  listeners_[nextListener_] = std::move(listener);
  return nextListener_++;
}

void RemoteServices::RemoveFetchListener(int id) { listeners_.erase(id); }

void RemoteServices::Deliver(const ConfigAnswer& answer) {
  // A listener may remove itself (its screen ends) while the others run.
  const auto listeners = listeners_;
  // The count check skips a listener that an earlier one removed in this round; one added
  // meanwhile is not in the copy and waits for the next Deliver.
  for (const auto& [id, listener] : listeners)
    if (listeners_.count(id)) listener(answer);
}

}  // namespace shell
