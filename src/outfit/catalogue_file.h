#pragma once
// Reads the wearables catalogue from its JSON data file: one object whose
// members are the catalogue's lists by member name ("hat", "backHand" ...),
// each an array of records. A record's members are named as the record's
// (`name`, `icon`, `baseObj`, `idle` ... `dumb`, the flags); visuals and the
// icon are resource paths of pictures, `parts` maps part names to pictures,
// and a material is {"name": ..., "color": "#rrggbb"}. A list left out is
// empty. The format is described in assets/README.md.
//
// Anything wrong stops the load with one message naming the file, the line
// and the record: bad JSON, an unknown list or member, a value of the wrong
// type, a missing name, icon or main visual, a picture that does not exist,
// a name given twice in one list.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "outfit/wearables_list.h"

namespace outfit {

struct CatalogueLoad {
  std::optional<WearablesList> list;
  std::string error;  // set when list is not
};

// Says what is wrong with a picture a record refers to, or "" when it is fine.
using PictureCheck = std::function<std::string(std::string_view path)>;

CatalogueLoad ReadCatalogue(std::string_view text, std::string_view fileName, const PictureCheck& check);

}  // namespace outfit
