#pragma once
// The words of one drawing step: its name, its positional arguments and its
// key=value options.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "shapes.h"

namespace assetgen {

class OpArgs {
 public:
  explicit OpArgs(const std::vector<std::string>& words);

  const std::string& name() const { return name_; }
  std::size_t size() const { return positional_.size(); }
  const std::string& Text(std::size_t i) const;
  double Number(std::size_t i) const;
  int Int(std::size_t i) const;
  Point PointAt(std::size_t i) const;  // "x,y"
  std::vector<Point> PointsFrom(std::size_t i) const;
  void RequireCount(std::size_t least, std::size_t most) const;

  bool Has(std::string_view key) const;
  std::string TextOr(std::string_view key, std::string_view fallback) const;
  double NumberOr(std::string_view key, double fallback) const;
  int IntOr(std::string_view key, int fallback) const;
  // "x,y,w,h"
  std::vector<int> IntListOr(std::string_view key, std::vector<int> fallback) const;
  const std::map<std::string, std::string, std::less<>>& options() const { return options_; }
  // Throws for an option no step read: a misspelt option would otherwise
  // change nothing without a word.
  void CheckAllUsed() const;

 private:
  std::string name_;
  std::vector<std::string> positional_;
  std::map<std::string, std::string, std::less<>> options_;
  mutable std::set<std::string, std::less<>> used_;
};

}  // namespace assetgen
