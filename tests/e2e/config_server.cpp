// config_server PORT_FILE ANSWER: a remote configuration service for the
// end-to-end tests, on 127.0.0.1. It writes the port it listens on to
// PORT_FILE, answers every configuration fetch with the JSON text ANSWER,
// and stops by itself after a minute so no test leaves it behind.
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: config_server PORT_FILE ANSWER\n";
    return 2;
  }
  const std::string answer = argv[2];
  httplib::Server server;
  server.Get("/v1/status", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
  server.Post("/v1/sign-in", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"anonymousId": "e2e"})", "application/json");
  });
  server.Post("/v1/config", [&answer](const httplib::Request&, httplib::Response& res) {
    res.set_content(answer, "application/json");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::ofstream(argv[1]) << port << "\n";
  std::thread stopper([&server] {
    std::this_thread::sleep_for(std::chrono::seconds(60));
    server.stop();
  });
  stopper.detach();
  server.listen_after_bind();
  return 0;
}
