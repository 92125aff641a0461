#pragma once
// The art manifests: what to draw, read from the ".art" files of assets/
// (their format is described in assets/README.md).
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ramp.h"

namespace assetgen {

// One drawing step as written; variables and {expressions} are resolved
// when it is drawn. `where` is "file:line" for messages.
struct OpLine {
  std::string text;
  std::string where;
};

enum class VariantKind { Alt, Switch, Frame };

// One variant block; frames or switch pictures listed on one line share it
// and are told apart by the frame variable $k.
struct ArtVariant {
  VariantKind kind = VariantKind::Alt;
  std::vector<int> numbers;
  // A fresh variant is drawn from nothing instead of over the item's own steps.
  bool fresh = false;
  std::vector<OpLine> ops;
  std::string where;
};

struct ArtItem {
  std::string folder;  // "." for the top of the resource folder
  std::string name;
  std::string where;
  int width = 32, height = 32;
  std::optional<double> pixelsPerUnit;
  std::optional<std::pair<double, double>> pivot;
  std::vector<OpLine> ops;
  std::vector<ArtVariant> variants;
};

struct Manifest {
  Palettes palettes;
  std::map<std::string, std::vector<OpLine>, std::less<>> templates;
  std::vector<ArtItem> items;
};

// Reads manifest files one after the other into one Manifest. Throws ArtError.
class ManifestReader {
 public:
  void ReadFile(const std::filesystem::path& file);
  void ReadText(const std::string& text, const std::string& fileName);
  const Manifest& manifest() const { return manifest_; }

 private:
  void TopLevel(const std::string& line, const std::string& where);
  void Indented(const std::string& line, const std::string& where);
  void StartVariant(VariantKind kind, const std::vector<std::string>& words, const std::string& where);
  ArtItem& CurrentItem(const std::string& where);

  Manifest manifest_;
  std::string folder_;
  std::vector<OpLine>* block_ = nullptr;
  bool inItemBase_ = false;
};

// Words separated by blanks.
std::vector<std::string> SplitWords(const std::string& line);

}  // namespace assetgen
