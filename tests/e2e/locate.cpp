// e2e_locate DUMP NAME: prints the centre of the first active interface
// element named NAME in a scene dump as "X Y" window pixels (origin top
// left), for xdotool to click. Exit 1 when there is none.
#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace {

using nlohmann::json;

std::optional<json> FindElement(const json& objects, const std::string& name) {
  for (const json& object : objects) {
    if (!object.value("activeInHierarchy", false)) continue;
    if (object.value("name", "") == name && object.contains("screenRect")) return object["screenRect"];
    if (auto inside = FindElement(object["children"], name)) return inside;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: e2e_locate DUMP NAME SCREEN_HEIGHT\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  json dump = json::parse(in, nullptr, false);
  if (dump.is_discarded()) {
    std::cerr << argv[1] << " is not JSON\n";
    return 1;
  }
  const std::string name = argv[2];
  const double height = std::stod(argv[3]);
  auto rect = FindElement(dump["objects"], name);
  if (!rect) rect = FindElement(dump["surviving"], name);
  if (!rect) {
    std::cerr << "no active element named " << name << "\n";
    return 1;
  }
  double x = (*rect)[0].get<double>() + (*rect)[2].get<double>() / 2;
  double y = (*rect)[1].get<double>() + (*rect)[3].get<double>() / 2;
  std::cout << std::lround(std::floor(x)) << " " << std::lround(std::floor(height - 1 - y)) << "\n";
  return 0;
}
