#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/data/JsonFields.h"
#include "engine/platform/JsonFile.h"

namespace content {

// Reads the non-empty list under `key` ("tracks", "bicycles", "levels") of
// a data file's document, each entry an object read by `read(fields, item)`.
// False with `error` naming the file, the entry and the field of the first
// bad value; `out` is left as it was then.
template <typename T, typename ReadEntry>
bool ReadJsonList(const nlohmann::ordered_json& doc, const std::string& file,
                  const std::string& key, ReadEntry read, std::vector<T>& out, std::string& error) {
  if (!doc.is_object() || !doc.contains(key) || !doc[key].is_array() || doc[key].empty()) {
    error = file + ": " + key + ": expected a list of " + key;
    return false;
  }
  std::vector<T> list;
  const nlohmann::ordered_json& arr = doc[key];
  for (size_t i = 0; i < arr.size(); ++i) {
    T item;
    std::string fieldError;
    if (!JsonFields::ReadEntry(arr[i], EntryPath(key, i, arr[i]), item, read, fieldError)) {
      error = file + ": " + fieldError;
      return false;
    }
    list.push_back(std::move(item));
  }
  out = std::move(list);
  return true;
}

// The same for a file that holds one such list.
template <typename T, typename ReadEntry>
bool LoadJsonList(const std::string& path, const std::string& key, ReadEntry read,
                  std::vector<T>& out, std::string& error) {
  std::string readError;
  std::optional<nlohmann::ordered_json> doc = engine::JsonFile::Read(path, readError);
  if (!doc) {
    error = readError;
    return false;
  }
  return ReadJsonList(*doc, path.substr(path.find_last_of('/') + 1), key, read, out, error);
}

}  // namespace content
