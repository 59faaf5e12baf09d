/*
 * Reads the shop side of the bicycle file and lines it up with the tuning catalog. The first All()
 * runs Load() on the catalog's own path, logs the errors, fits the list to the catalog's length
 * and caches it for later calls. The two lists pair by index, so Load() keeps a place even for an
 * entry it cannot read.
 */
#include "content/data/BicycleShop.h"

#include <optional>

#include "content/data/BicycleTuning.h"
#include "content/data/JsonFields.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"

using Json = nlohmann::ordered_json;

namespace content {

namespace {

std::optional<std::vector<BicycleShopEntry>>& Cache() {
  static std::optional<std::vector<BicycleShopEntry>> cache;
  return cache;
}

void ReadShop(JsonFields& f, BicycleShopEntry& e) {
  f.Text("title", e.title)
      .Bool("locked", e.locked)
      .Int("speed", e.speed, 0, 100)
      .Int("control", e.control, 0, 100)
      .Int("grip", e.grip, 0, 100)
      .Int("price", e.price, 0, 10000000);
}

}  // namespace

// Errors are appended, not cleared, and the result is errors.empty(), so the caller must pass an
// empty list.
bool BicycleShop::Load(const std::string& path, std::vector<BicycleShopEntry>& out,
                       std::vector<std::string>& errors) {
  std::string readError;
  std::optional<Json> doc = engine::JsonFile::Read(path, readError);
  if (!doc) {
    errors.push_back(readError);
    return false;
  }
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole path.
  std::string file = path.substr(path.find_last_of('/') + 1);
  if (!doc->is_object() || !doc->contains("bicycles") || !(*doc)["bicycles"].is_array()) {
    errors.push_back(file + ": bicycles: expected a list of bicycles");
    return false;
  }
  std::vector<BicycleShopEntry> list;
  const Json& arr = (*doc)["bicycles"];
  for (size_t i = 0; i < arr.size(); ++i) {
    std::string where = EntryPath("bicycles", i, arr[i]);
    BicycleShopEntry e;
    if (arr[i].is_object() && arr[i].contains("name") && arr[i]["name"].is_string())
      e.title = arr[i]["name"].get<std::string>();
    std::string error;
    if (arr[i].is_object() && arr[i].contains("shop")) {
      // ReadEntry writes field by field, so it works on a copy: with speed 80 and grip 120, speed
      // is already stored when grip fails, and dropping the copy leaves e at speed 50.
      BicycleShopEntry read = e;
      if (JsonFields::ReadEntry(arr[i]["shop"], where + ".shop", read, &ReadShop, error))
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
    // With three bicycles and two shop entries, the third gets price 1000, locked, and its title
    // from the catalog.
    list.resize(catalog.size());
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].title.empty()) list[i].title = catalog[i].name;
    // Load() unlocks the first entry it read, but after a failed read the first entry comes from
    // resize and starts locked.
    if (!list.empty()) list.front().locked = false;
    cache = std::move(list);
  }
  return *cache;
}

void BicycleShop::Reset() {
  Cache().reset();
}

}  // namespace content
