/*
 * Runs one blocking transfer per call on a fresh curl handle. NewHandle sets the shared options,
 * and PerformHttp adds the body, the sink and the stop check before curl_easy_perform. During that
 * call curl calls back into Collect and StopWhenAsked with pointers to PerformHttp's sink and the
 * request's stop token, so both must outlive the transfer. Afterwards the outcome is sorted into
 * one error text, or none.
 */
#include "platform/services/http_request.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace platform {
namespace {

// Requests may start on several threads at once, and curl_global_init is not thread-safe in every
// libcurl build, so call_once guards it.
void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
using Curl = std::unique_ptr<CURL, CurlDeleter>;

struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct Sink {
  std::string* body;
  std::size_t limit;
  bool overflowed = false;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto& sink = *static_cast<Sink*>(user);
  const std::size_t bytes = size * count;
  // A chunk that would pass the limit is refused whole: with a limit of 65536 and 65000 bytes
  // held, 536 more fit and 537 do not.
  if (sink.body->size() + bytes > sink.limit) {
    sink.overflowed = true;
    return 0;  // ends the transfer
  }
  sink.body->append(data, bytes);
  return bytes;
}

// Called by curl while a transfer goes on; non-zero ends it.
int StopWhenAsked(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::stop_token*>(user)->stop_requested() ? 1 : 0;
}

// The options every request shares: the schemes allowed, the time limits,
// verified certificates, no signals (curl runs on worker threads).
Curl NewHandle(const std::string& url, long connectTimeoutMs, long totalTimeoutMs) {
  InitialiseCurlOnce();
  Curl curl(curl_easy_init());
  if (!curl) return curl;
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are not followed, so a 301 comes back as its own status and fails ok().
  curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, totalTimeoutMs);
  curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYHOST, 2L);
  return curl;
}

}  // namespace

HttpAnswer PerformHttp(const HttpRequest& request) {
  HttpAnswer answer;
  Curl curl = NewHandle(request.url, request.connectTimeoutMs, request.totalTimeoutMs);
  if (!curl) {
    answer.error = "the HTTP client could not start";
    return answer;
  }
  // curl keeps only a pointer to this list, so it must live until the transfer ends.
  std::unique_ptr<curl_slist, SlistDeleter> headers;
  if (request.method == "POST") {
    headers.reset(curl_slist_append(nullptr, "Content-Type: application/json"));
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, request.body.c_str());
    // The explicit size lets the body hold zero bytes; curl would otherwise measure it with
    // strlen.
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
  }
  Sink sink{&answer.body, request.maxAnswerBytes};
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, StopWhenAsked);
  curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &request.stop);
  // Progress calls are off by default, and without them StopWhenAsked would not run.
  curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
  const CURLcode code = curl_easy_perform(curl.get());
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &answer.status);
  // Overflow is tested first because curl reports it merely as a write error; the partial body is
  // dropped.
  if (sink.overflowed) {
    answer.error = "the answer is larger than " + std::to_string(request.maxAnswerBytes / 1024) + " KB";
    answer.body.clear();
  } else if (code != CURLE_OK) {
    answer.error = curl_easy_strerror(code);
  } else if (!answer.ok()) {
    // The error is still empty here, so ok() judged the status alone: 204 passes, 404 gets an
    // error and keeps its body.
    answer.error = "HTTP status " + std::to_string(answer.status);
  }
  return answer;
}

bool CanReach(const std::string& url, long timeoutMs) {
  Curl curl = NewHandle(url, timeoutMs, timeoutMs);
  if (!curl) return false;
  // For https the connection includes the TLS handshake, so a certificate that fails verification
  // counts as not reachable.
  curl_easy_setopt(curl.get(), CURLOPT_CONNECT_ONLY, 1L);
  return curl_easy_perform(curl.get()) == CURLE_OK;
}

}  // namespace platform
