#pragma once
// A mistake in a manifest: the message names the file and line.
#include <stdexcept>
#include <string>

namespace assetgen {

class ArtError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace assetgen
