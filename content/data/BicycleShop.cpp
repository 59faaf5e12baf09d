/*
 * Reads the shop details of each bicycle from JSON and caches them in a list that matches the
 * tuning catalog index by index. Load parses a file and gathers errors without giving up on the
 * other entries; All logs those errors, fits the list to the catalog and keeps it until Reset. The
 * two caches are separate, so resetting the catalog alone leaves this list at its old length.
 */
#include "content/data/BicycleShop.h"

#include <optional>

#include "content/data/BicycleTuning.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"

using Json = nlohmann::ordered_json;

namespace content {

namespace {

// The optional tells "not read yet" apart from a list that was read and is empty.
std::optional<std::vector<BicycleShopEntry>>& Cache() {
  static std::optional<std::vector<BicycleShopEntry>> cache;
  return cache;
}

// A missing key succeeds and leaves `out` as it was. A number written as 50.0 is refused, because
// the JSON library stores it as a float.
bool Int(const Json& o, const char* key, int& out, int max, const std::string& where,
         std::string& error) {
  if (!o.contains(key)) return true;
  const Json& v = o[key];
  if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > max) {
    error = where + "." + key + ": expected a whole number from 0 to " + std::to_string(max);
    return false;
  }
  out = v.get<int>();
  return true;
}

bool ReadEntry(const Json& o, const std::string& where, BicycleShopEntry& e, std::string& error) {
  if (!o.is_object()) {
    error = where + ": expected an object";
    return false;
  }
  if (o.contains("title")) {
    if (!o["title"].is_string()) {
      error = where + ".title: expected a string";
      return false;
    }
    e.title = o["title"].get<std::string>();
  }
  if (o.contains("locked")) {
    if (!o["locked"].is_boolean()) {
      error = where + ".locked: expected true or false";
      return false;
    }
    e.locked = o["locked"].get<bool>();
  }
  return Int(o, "speed", e.speed, 100, where, error) &&
         Int(o, "control", e.control, 100, where, error) &&
         Int(o, "grip", e.grip, 100, where, error) &&
         Int(o, "price", e.price, 10000000, where, error);
}

}  // namespace

// A file that can't be read or has the wrong shape leaves `out` untouched. Bad entries still fill
// `out`, although the result is false. Pass an empty `errors`, since messages already in it also
// make the result false.
bool BicycleShop::Load(const std::string& path, std::vector<BicycleShopEntry>& out,
                       std::vector<std::string>& errors) {
  std::string readError;
  std::optional<Json> doc = engine::JsonFile::Read(path, readError);
  if (!doc) {
    errors.push_back(readError);
    return false;
  }
  // Without a slash, npos + 1 wraps to 0 and the whole path is kept.
  std::string file = path.substr(path.find_last_of('/') + 1);
  if (!doc->is_object() || !doc->contains("bicycles") || !(*doc)["bicycles"].is_array()) {
    errors.push_back(file + ": bicycles: expected a list of bicycles");
    return false;
  }
  std::vector<BicycleShopEntry> list;
  const Json& arr = (*doc)["bicycles"];
  for (size_t i = 0; i < arr.size(); ++i) {
    std::string where = "bicycles[" + std::to_string(i) + "]";
    BicycleShopEntry e;
    if (arr[i].is_object() && arr[i].contains("name") && arr[i]["name"].is_string())
      e.title = arr[i]["name"].get<std::string>();
    std::string error;
    if (arr[i].is_object() && arr[i].contains("shop")) {
      // ReadEntry writes fields as it goes, so it works on a copy. If price is bad after speed was
      // read, the entry keeps all its defaults and the bicycle's name as title.
      BicycleShopEntry read = e;
      if (ReadEntry(arr[i]["shop"], where + ".shop", read, error))
        e = read;
      else
        errors.push_back(file + ": " + error);
    }
    list.push_back(e);
  }
  if (!list.empty()) list.front().locked = false;
  out = std::move(list);
  return errors.empty();
}

const std::vector<BicycleShopEntry>& BicycleShop::All() {
  auto& cache = Cache();
  if (!cache) {
    std::vector<BicycleShopEntry> list;
    std::vector<std::string> errors;
    Load(BicycleCatalog::DefaultPath(), list, errors);
    for (const std::string& e : errors)
      engine::Log::Error("Bicycle shop: " + e + "; the defaults take its place");
    // One entry per bicycle the catalog rides, whatever the file held.
    const std::vector<BicycleTuning>& catalog = BicycleCatalog::All();
    // Extra entries are cut and missing ones get defaults. If the catalog fell back to its single
    // built-in bicycle, only the first entry remains.
    list.resize(catalog.size());
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].title.empty()) list[i].title = catalog[i].name;
    // Repeated after Load because the resize may have just created the first entry, locked by
    // default.
    if (!list.empty()) list.front().locked = false;
    cache = std::move(list);
  }
  return *cache;
}

// References obtained from All() become invalid here.
void BicycleShop::Reset() {
  Cache().reset();
}

}  // namespace content
