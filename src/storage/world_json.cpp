/*
 * Turns a stored world into indented JSON text and back. Writing builds a Json tree from the root
 * class down to single values, with an overload of ValueToJson for each field type; reading
 * mirrors it with ValueFromJson, and both walk a record through the same ForEachField, so a field
 * has one name in both directions. On the way in, "form" picks the root class, and a JsonObject
 * checks an object's keys before its values are fetched. A wrong value throws BadJson from any
 * depth, and WorldFromJson turns that into a failed Result.
 */
#include "storage/world_json.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "storage/base64.h"
#include "storage/record_fields.h"

namespace storage {
namespace {

// Floats are kept as 32-bit floats so they print as the shortest text of
// the float itself, not of its widened double.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

class BadJson : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Two to the 63rd, which a float holds exactly. The largest int64 would round up to this same
// float, so the limit has to be compared with "less than": casting a float of this size or more to
// int64 is undefined.
constexpr float kTwoTo63 = 9223372036854775808.0f;

Json FloatToJson(float value) {
  // JSON has no number for these three, and the library would write them as null, so they travel
  // as texts that JsonObject::Float knows.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // A negative zero must keep its point: as "-0" it would read back as 0.
  bool negativeZero = value == 0 && std::signbit(value);
  // 3.0 goes out as the integer 3, while 0.5 and 1e19 stay floats, the first for its fraction and
  // the second for lying beyond the int64 range.
  if (!negativeZero && value == std::trunc(value) && std::fabs(value) < kTwoTo63) return static_cast<std::int64_t>(value);
  return value;
}

// Absent bytes become null and empty bytes become text, so that reading can tell the two apart.
Json BytesToJson(const std::optional<std::vector<std::uint8_t>>& bytes) {
  if (!bytes) return nullptr;
  return EncodeBase64(*bytes);
}

// Writes a key only where the list differs from what adding its elements one by one would give:
// three elements with version 3 write no version, with version 5 they do. A key left out therefore
// means that default to ListFromJson, and both sides must keep the same idea of it.
template <class T>
void AddListShape(Json& json, const SerialList<T>& list, const char* capacityKey, const char* versionKey) {
  if (list.capacity() != SerialList<T>::CapacityAfterAdditions(list.size())) json[capacityKey] = list.capacity();
  if (list.version() != static_cast<std::int32_t>(list.size())) json[versionKey] = list.version();
}

// The overloads are chosen by the type of the record's member. A field of a new type needs one
// here and a matching ValueFromJson.
Json ValueToJson(const std::string& text) { return text; }
Json ValueToJson(ItemType type) { return static_cast<std::int32_t>(type); }
Json ValueToJson(std::int32_t number) { return number; }
Json ValueToJson(float number) { return FloatToJson(number); }
Json ValueToJson(const std::vector<std::uint8_t>& bytes) { return EncodeBase64(bytes); }
Json ValueToJson(const std::optional<std::vector<std::uint8_t>>& bytes) { return BytesToJson(bytes); }
Json ValueToJson(const std::optional<PosVector3>& pos);

// A record as an object of its fields, in the stream's order.
template <class Record>
Json RecordToJson(const Record& record) {
  Json json = Json::object();
  // Each field carries its name and a pointer to its member, so a field added to the record's list
  // is written without a change here.
  ForEachField<Record>([&](const auto& field) { json[std::string(field.name)] = ValueToJson(record.*field.member); });
  return json;
}

// Defined after RecordToJson because the two call each other: a record may hold a position, which
// is itself a record.
Json ValueToJson(const std::optional<PosVector3>& pos) { return pos ? RecordToJson(*pos) : Json(nullptr); }

template <class T>
Json ArrayToJson(const SerialList<T>& list, Json (*toJson)(const T&)) {
  Json array = Json::array();
  for (const T& element : list) array.push_back(toJson(element));
  return array;
}

// The ordered map keeps keys as they are first assigned, so the order of these lines is the order
// in the text: "form" first and the list shapes last.
Json ToJson(const WorldData& world) {
  Json json = Json::object();
  json["form"] = "WorldData";
  json["tempImg"] = EncodeBase64(world.tempImg);
  json["bg"] = world.bg;
  json["customBg"] = EncodeBase64(world.customBg);
  json["custom"] = ArrayToJson(world.custom, &RecordToJson<CustomData>);
  json["adsWatched"] = world.adsWatched;
  json["list"] = ArrayToJson(world.list, &RecordToJson<BlockData>);
  AddListShape(json, world.custom, "customCapacity", "customVersion");
  AddListShape(json, world.list, "listCapacity", "listVersion");
  return json;
}

Json ToJson(const BlockList& world) {
  Json json = Json::object();
  json["form"] = "BlockList";
  json["list"] = ArrayToJson(world.list, &RecordToJson<BlockEntry>);
  AddListShape(json, world.list, "listCapacity", "listVersion");
  return json;
}

// Reading: one JSON object of a known shape, every value checked, the path
// of a wrong value named in the message.
class JsonObject {
 public:
  // The braced list lives only until the constructor returns, which is enough because the keys are
  // checked there and not kept. The Json is kept by reference and must outlive this object.
  JsonObject(const Json& json, std::string path, std::initializer_list<std::string_view> keys)
      : JsonObject(json, std::move(path), std::span(keys.begin(), keys.size())) {}
  JsonObject(const Json& json, std::string path, std::span<const std::string_view> keys) : json_(json), path_(std::move(path)) {
    if (!json.is_object()) throw BadJson(Where() + " is not an object");
    // Unknown keys are refused rather than skipped. Otherwise a misspelt optional key such as
    // "listVerson" would be dropped in silence and the list would get the default version.
    for (const auto& [key, value] : json.items()) {
      bool known = false;
      for (std::string_view allowed : keys) known = known || key == allowed;
      if (!known) throw BadJson("unknown key \"" + key + "\" in " + Where());
    }
  }

  // A key whose value is null counts as present; judging the value's type is left to the caller.
  const Json& Required(const char* key) const {
    auto found = json_.find(key);
    if (found == json_.end()) throw BadJson(Where() + " lacks \"" + key + "\"");
    return *found;
  }

  // Returns nullptr only for a key that is not there. A null value is still returned, and Int32Of
  // then refuses it.
  const Json* Optional(const char* key) const {
    auto found = json_.find(key);
    return found == json_.end() ? nullptr : &*found;
  }

  // The root has an empty path, so its members are named plainly, as "bg"; a member of the third
  // list element begins with "list[2].".
  std::string Path(const char* key) const { return path_.empty() ? std::string(key) : path_ + "." + key; }

  std::string Text(const char* key) const {
    const Json& value = Required(key);
    if (!value.is_string()) throw BadJson(Path(key) + " is not a text");
    return value.get<std::string>();
  }

  std::int32_t Int32(const char* key) const { return Int32Of(Required(key), Path(key)); }

  float Float(const char* key) const {
    const Json& value = Required(key);
    std::string path = Path(key);
    if (value.is_string()) {
      const auto& text = value.get_ref<const std::string&>();
      if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
      if (text == "Infinity") return std::numeric_limits<float>::infinity();
      if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
      throw BadJson(path + " is not a number");
    }
    // The unsigned test comes first because is_number_integer is also true for unsigned values,
    // and reading one above the int64 range as signed would make it negative. Integers are taken
    // at all because FloatToJson writes whole floats without a point.
    if (value.is_number_unsigned()) return static_cast<float>(value.get<std::uint64_t>());
    if (value.is_number_integer()) return static_cast<float>(value.get<std::int64_t>());
    // The parser itself refuses a number beyond the float range.
    if (!value.is_number_float()) throw BadJson(path + " is not a number");
    return value.get<float>();
  }

  // With `nullable` false the result holds a value whenever the call returns, since every other
  // case throws; callers rely on this when they dereference it directly.
  std::optional<std::vector<std::uint8_t>> Bytes(const char* key, bool nullable) const {
    const Json& value = Required(key);
    if (value.is_null() && nullable) return std::nullopt;
    if (!value.is_string()) throw BadJson(Path(key) + (nullable ? " is neither base64 text nor null" : " is not base64 text"));
    auto bytes = DecodeBase64(value.get_ref<const std::string&>());
    if (!bytes) throw BadJson(Path(key) + " is not valid base64");
    return bytes;
  }

  // Static so that ListFromJson can use it for values it got from Optional. A number written with
  // a point, such as 3.0, is parsed as a float and refused.
  static std::int32_t Int32Of(const Json& value, const std::string& path) {
    if (!value.is_number_integer()) throw BadJson(path + " is not a whole number");
    // Compared in the type the parser stored. Read as signed, 18446744073709551615 would become -1
    // and seem to fit.
    bool fits = value.is_number_unsigned()
                    ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                    : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                          value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!fits) throw BadJson(path + " does not fit in 32 bits");
    return static_cast<std::int32_t>(value.get<std::int64_t>());
  }

 private:
  std::string Where() const { return path_.empty() ? "the world" : path_; }

  const Json& json_;
  std::string path_;
};

// The order matters: the capacity is set on the empty list, the elements are added, and the
// version comes last because additions are what the default version counts. With three elements
// and version 7, the list is filled first and then rebuilt with the same items and capacity and
// version 7.
template <class T>
SerialList<T> ListFromJson(const JsonObject& world, const char* key, const char* capacityKey, const char* versionKey,
                           T (*fromJson)(const Json&, const std::string&)) {
  const Json& array = world.Required(key);
  if (!array.is_array()) throw BadJson(world.Path(key) + " is not an array");
  SerialList<T> list;
  if (const Json* capacity = world.Optional(capacityKey)) {
    std::int32_t created = JsonObject::Int32Of(*capacity, world.Path(capacityKey));
    if (created < 0) throw BadJson(world.Path(capacityKey) + " is negative");
    list = SerialList<T>(created);
  }
  for (std::size_t i = 0; i < array.size(); ++i)
    list.Add(fromJson(array[i], world.Path(key) + "[" + std::to_string(i) + "]"));
  if (const Json* version = world.Optional(versionKey))
    list = SerialList<T>::Restored(list.items(), list.capacity(), JsonObject::Int32Of(*version, world.Path(versionKey)));
  return list;
}

void ValueFromJson(const JsonObject& object, const char* key, std::string& out) { out = object.Text(key); }
void ValueFromJson(const JsonObject& object, const char* key, ItemType& out) {
  out = static_cast<ItemType>(object.Int32(key));
}
void ValueFromJson(const JsonObject& object, const char* key, std::int32_t& out) { out = object.Int32(key); }
void ValueFromJson(const JsonObject& object, const char* key, float& out) { out = object.Float(key); }
void ValueFromJson(const JsonObject& object, const char* key, std::vector<std::uint8_t>& out) {
  out = *object.Bytes(key, false);
}
void ValueFromJson(const JsonObject& object, const char* key, std::optional<std::vector<std::uint8_t>>& out) {
  out = object.Bytes(key, true);
}
void ValueFromJson(const JsonObject& object, const char* key, std::optional<PosVector3>& out);

// A record from an object that holds each of its fields and nothing else.
template <class Record>
Record RecordFromJson(const Json& json, const std::string& path) {
  // The allowed keys come from the record's own fields, and each field is then fetched through
  // Required, so an extra key and a lacking one both fail.
  static constexpr auto kKeys = FieldNames<Record>();
  JsonObject object(json, path, kKeys);
  Record record;
  ForEachField<Record>([&](const auto& field) {
    // Copied to a string because the accessors take zero-terminated text.
    const std::string key(field.name);
    ValueFromJson(object, key.c_str(), record.*field.member);
  });
  return record;
}

void ValueFromJson(const JsonObject& object, const char* key, std::optional<PosVector3>& out) {
  const Json& json = object.Required(key);
  out = json.is_null() ? std::nullopt : std::optional(RecordFromJson<PosVector3>(json, object.Path(key)));
}

WorldData WorldDataFromJson(const Json& json) {
  // "form" was read by FromJson already but must be listed, or it would be refused as unknown. The
  // four shape keys may be absent.
  JsonObject object(json, "", {"form", "tempImg", "bg", "customBg", "custom", "adsWatched", "list", "customCapacity",
                               "customVersion", "listCapacity", "listVersion"});
  WorldData world;
  world.tempImg = *object.Bytes("tempImg", false);
  world.bg = object.Int32("bg");
  world.customBg = *object.Bytes("customBg", false);
  world.custom = ListFromJson(object, "custom", "customCapacity", "customVersion", &RecordFromJson<CustomData>);
  world.adsWatched = object.Int32("adsWatched");
  world.list = ListFromJson(object, "list", "listCapacity", "listVersion", &RecordFromJson<BlockData>);
  return world;
}

BlockList BlockListFromJson(const Json& json) {
  JsonObject object(json, "", {"form", "list", "listCapacity", "listVersion"});
  BlockList world;
  world.list = ListFromJson(object, "list", "listCapacity", "listVersion", &RecordFromJson<BlockEntry>);
  return world;
}

// The object check comes before the search for the key. A "form" that is not a text equals neither
// name and ends in the last error.
StoredWorld FromJson(const Json& json) {
  if (!json.is_object()) throw BadJson("the world is not a JSON object");
  auto form = json.find("form");
  if (form == json.end()) throw BadJson("the world lacks \"form\"");
  if (*form == "WorldData") return WorldDataFromJson(json);
  if (*form == "BlockList") return BlockListFromJson(json);
  throw BadJson("\"form\" is neither \"WorldData\" nor \"BlockList\"");
}

// The library's messages begin with a bracketed error code that means nothing to a reader.
std::string WithoutErrorCode(const char* message) {
  std::string text = message;
  // Cuts "[json.exception.parse_error.101] parse error at ..." down to "parse error at ...". A
  // message without such a start is kept whole.
  auto end = text.find("] ");
  return text.starts_with("[") && end != std::string::npos ? text.substr(end + 2) : text;
}

}  // namespace

std::string WorldToJson(const StoredWorld& world) {
  Json json = std::visit([](const auto& form) { return ToJson(form); }, world);
  // By default dump throws on text that is not valid UTF-8; the replace handler writes the
  // replacement character instead, so one bad name does not stop the whole dump.
  return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

Result<StoredWorld> WorldFromJson(std::string_view text) {
  Json json;
  try {
    json = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& error) {
    return Result<StoredWorld>::Failure("bad JSON: " + WithoutErrorCode(error.what()));
  }
  // Only BadJson is caught here, so the reading code must test a value's type before it calls get,
  // or a library exception would escape.
  try {
    return Result<StoredWorld>::Success(FromJson(json));
  } catch (const BadJson& error) {
    return Result<StoredWorld>::Failure(error.what());
  }
}

}  // namespace storage
