#pragma once
// Plain HTTP(S) requests for the app's few outside services. Each call
// blocks until the answer is in or a time limit passes, so it runs on a
// worker thread, never on the interface thread. Only http and https are
// spoken (no redirects to other schemes), https certificates are verified,
// and an answer is read up to a size limit: a bigger one is a failure.
#include <cstddef>
#include <stop_token>
#include <string>

namespace platform {

struct HttpRequest {
  std::string url;
  std::string method = "GET";  // or "POST"
  std::string body;            // sent as application/json with POST
  long connectTimeoutMs = 3000;
  long totalTimeoutMs = 10000;
  std::size_t maxAnswerBytes = 64 * 1024;
  // Asked to stop (its job was cancelled, the app quits), the request ends
  // at once as a failure.
  std::stop_token stop;
};

struct HttpAnswer {
  long status = 0;    // the HTTP status; 0 when no answer came
  std::string body;
  std::string error;  // why the request failed; empty on an answer
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

HttpAnswer PerformHttp(const HttpRequest& request);

// Whether the host of `url` resolves and accepts a connection within the
// time limit (no request is sent).
bool CanReach(const std::string& url, long timeoutMs);

}  // namespace platform
