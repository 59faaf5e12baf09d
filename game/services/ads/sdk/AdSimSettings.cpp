/*
 * Answers how each local ad network should behave, from one JSON document held in a single static
 * State. The first query loads that document from a file, or keeps the one given by a test, and
 * reads the play times from it. For then builds its answer afresh on each call, laying the
 * document's levels over the defaults from general to specific. Set edits the document in memory
 * and runs it through the same loading path, so file, test and run-time values meet the same
 * checks.
 */
#include "game/services/ads/sdk/AdSimSettings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Log.h"

namespace sdk {

namespace {

// The document is kept as it was read, bad values included; checking happens whenever a value is
// taken out of it.
struct State {
  bool loaded = false;
  bool fromTests = false;
  bool quiet = false;  // bad values are told once, when the settings are read
  nlohmann::json document = nlohmann::json::object();
  std::string source;
  AdPlayTimes times;
};

State& S() {
  static State s;
  return s;
}

// These strings are the keys looked up in the settings and also what ToString returns, so changing
// one changes both.
const char* Key(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "banner";
    case AdKind::MRec:
      return "mrec";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded";
    case AdKind::RewardedInterstitial:
      return "rewardedInterstitial";
    case AdKind::AppOpen:
      return "appOpen";
  }
  return "banner";
}

// What a network pays per impression when the settings do not say.
double DefaultRevenue(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return 0.0004;
    case AdKind::MRec:
      return 0.0012;
    case AdKind::Interstitial:
      return 0.006;
    case AdKind::Rewarded:
      return 0.012;
    case AdKind::RewardedInterstitial:
      return 0.009;
    case AdKind::AppOpen:
      return 0.004;
  }
  return 0;
}

void Bad(const std::string& field, const char* wanted) {
  if (S().quiet) return;
  // Both branches yield a temporary string, and binding it to a const reference keeps it alive to
  // the end of the function.
  const std::string& from = S().source.empty() ? std::string("ad settings") : S().source;
  engine::Log::Warning("Ads: " + from + ": \"" + field + "\" " + wanted + "; default kept");
}

// A number from `obj[name]` in [lo, hi], or nothing (logged when present but bad).
std::optional<double> Number(const nlohmann::json& obj, const char* name, const std::string& path,
                             double lo, double hi) {
  auto it = obj.find(name);
  if (it == obj.end()) return std::nullopt;
  // The type test has to come first, as get<double>() throws on a value that isn't a number. Both
  // bounds are allowed: a fillRate of exactly 0 or 1 passes.
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < lo ||
      it->get<double>() > hi) {
    Bad(path + name,
        lo == 0 && hi == 1 ? "is not a number from 0 to 1" : "is not a fitting number");
    return std::nullopt;
  }
  return it->get<double>();
}

// Writes only the fields that are present and valid, so whatever an earlier, more general level
// set stays in place for the rest.
void Apply(const nlohmann::json& obj, const std::string& path, AdUnitBehaviour& b) {
  if (!obj.is_object()) return;
  if (auto v = Number(obj, "fillRate", path, 0, 1)) b.fillRate = *v;
  if (auto v = Number(obj, "loadSeconds", path, 0, 3600)) b.loadSeconds = *v;
  if (auto v = Number(obj, "timeoutSeconds", path, 0, 3600)) b.timeoutSeconds = *v;
  if (auto v = Number(obj, "revenue", path, 0, 1000)) b.revenue = *v;
  if (auto it = obj.find("displayFails"); it != obj.end()) {
    if (it->is_boolean())
      b.displayFails = it->get<bool>();
    else
      Bad(path + "displayFails", "is not true or false");
  }
}

void ReadTimes(const nlohmann::json& doc) {
  AdPlayTimes& t = S().times;
  // Starts from the defaults again, so a time that is gone from the document doesn't linger from
  // the previous read.
  t = {};
  if (!doc.is_object()) return;
  if (auto v = Number(doc, "interstitialCloseAfter", "", 0, 600)) t.interstitialCloseAfter = *v;
  if (auto v = Number(doc, "rewardedSeconds", "", 0, 600)) t.rewardedSeconds = *v;
  if (auto v = Number(doc, "appOpenCloseAfter", "", 0, 600)) t.appOpenCloseAfter = *v;
}

void Load() {
  State& s = S();
  // Set before any reading, because Loaded goes on to call For, which calls Loaded again; the flag
  // stops that recursion.
  s.loaded = true;
  s.quiet = false;
  // A supplied document and its source are kept as they are, and no file is looked at.
  if (s.fromTests) return ReadTimes(s.document);
  s.document = nlohmann::json::object();
  s.source.clear();
  std::string path = engine::LaunchOptions::Current().adsPath;
  // A path from the launch options wins; the data folder is tried only without one. The error_code
  // form of exists reports trouble as false instead of throwing.
  if (path.empty() && !engine::Application::persistentDataPath().empty()) {
    std::string local = (std::filesystem::path(engine::Application::persistentDataPath()) /
                         AdSimSettings::kDataFileName)
                            .string();
    std::error_code ec;
    if (std::filesystem::exists(local, ec)) path = local;
  }
  if (!path.empty()) {
    std::string error;
    auto doc = engine::JsonFile::Read(path, error);
    if (!doc) {
      engine::Log::Warning("Ads: " + error + "; every ad fills as by default");
    } else if (!doc->is_object()) {
      engine::Log::Warning("Ads: " + path + " does not hold a JSON object; defaults used");
    } else {
      // Going through text gives a plain nlohmann::json, whatever JSON type the reader returns.
      s.document = nlohmann::json::parse(doc->dump());
      s.source = path;
    }
  }
  ReadTimes(s.document);
}

State& Loaded() {
  if (!S().loaded) {
    Load();
    // Read every entry once, so each bad value is told now and only now.
    S().quiet = false;
    for (const char* net : {"admob", "max"})
      for (AdKind k : {AdKind::Banner, AdKind::MRec, AdKind::Interstitial, AdKind::Rewarded,
                       AdKind::RewardedInterstitial, AdKind::AppOpen})
        AdSimSettings::For(net, k);
    S().quiet = true;
  }
  return S();
}

}  // namespace

const char* ToString(AdKind kind) {
  return Key(kind);
}

AdUnitBehaviour AdSimSettings::For(const std::string& network, AdKind kind) {
  const nlohmann::json& doc = Loaded().document;
  AdUnitBehaviour b;
  b.revenue = DefaultRevenue(kind);
  // Later calls overwrite earlier ones, so the order sets the priority: top level, format,
  // network, then format within network. With {"fillRate": 0.5, "max": {"interstitial":
  // {"fillRate": 0}}}, a max interstitial gets 0 and a max banner 0.5.
  Apply(doc, "", b);
  if (auto f = doc.find(Key(kind)); f != doc.end()) Apply(*f, std::string(Key(kind)) + ".", b);
  if (auto net = doc.find(network); net != doc.end() && net->is_object()) {
    Apply(*net, network + ".", b);
    if (auto f = net->find(Key(kind)); f != net->end())
      Apply(*f, network + "." + Key(kind) + ".", b);
  }
  return b;
}

const AdPlayTimes& AdSimSettings::Times() {
  // The reference points into the static State, so it stays valid and shows the new values after a
  // later read.
  return Loaded().times;
}

const std::string& AdSimSettings::Source() {
  return Loaded().source;
}

// Reads the file anew, which drops values changed through Set; a test document stays in force.
void AdSimSettings::Reload() {
  S().loaded = false;
  Loaded();
}

bool AdSimSettings::Set(const std::string& path, const std::string& value, std::string& error) {
  static const std::vector<std::string> kNetworks = {"admob", "max"};
  static const std::vector<std::string> kFormats = {
      "banner", "mrec", "interstitial", "rewarded", "rewardedInterstitial", "appOpen"};
  static const std::vector<std::string> kUnitKeys = {"fillRate", "loadSeconds", "timeoutSeconds",
                                                     "displayFails", "revenue"};
  static const std::vector<std::string> kTimes = {"interstitialCloseAfter", "rewardedSeconds",
                                                  "appOpenCloseAfter"};
  auto in = [](const std::vector<std::string>& v, const std::string& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
  };
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    std::size_t dot = path.find('.', start);
    // For the last part `dot` is npos, and substr cuts the oversized count at the end of the
    // string.
    parts.push_back(path.substr(start, dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  std::size_t i = 0;
  // A network or format counts as a prefix only when something follows it.
  // "max.interstitial.fillRate" moves i to 2, and 2 + 1 equals the three parts; "max" alone is
  // taken as a key and refused.
  const bool network = parts.size() > 1 && in(kNetworks, parts[0]);
  if (network) ++i;
  const bool format = parts.size() > i + 1 && in(kFormats, parts[i]);
  if (format) ++i;
  const std::string& key = parts.back();
  const bool fits =
      i + 1 == parts.size() && (in(kUnitKeys, key) || (!network && !format && in(kTimes, key)));
  if (!fits) {
    error = "no ad setting '" + path + "'";
    return false;
  }
  // With exceptions turned off, malformed text comes back as a discarded value.
  nlohmann::json parsed = nlohmann::json::parse(value, nullptr, false);
  if (parsed.is_discarded() || !(parsed.is_number() || parsed.is_boolean())) {
    error = "'" + value + "' is not a number or true/false";
    return false;
  }
  // The settings must be loaded before the edit, or the first later query would replace the edited
  // document with the file's.
  State& s = Loaded();
  nlohmann::json* node = &s.document;
  for (std::size_t j = 0; j + 1 < parts.size(); ++j) {
    if (!(*node)[parts[j]].is_object()) (*node)[parts[j]] = nlohmann::json::object();
    node = &(*node)[parts[j]];
  }
  (*node)[key] = parsed;
  // Read again, as a file would be, so a bad value is told and not used.
  const bool tests = s.fromTests;
  // Posing as a test document makes Load keep the edited one instead of reading the file. The flag
  // is put back afterwards, so Reload still knows where to read from.
  s.fromTests = true;
  s.loaded = false;
  Loaded();
  s.fromTests = tests;
  return true;
}

// Only builds the document; it takes effect once handed to SetForTests. Banners and rectangles
// aren't listed and keep their default fill rate.
nlohmann::json AdSimSettings::NoFullScreenFill() {
  return {{"rewarded", {{"fillRate", 0}}},
          {"interstitial", {{"fillRate", 0}}},
          {"rewardedInterstitial", {{"fillRate", 0}}},
          {"appOpen", {{"fillRate", 0}}}};
}

void AdSimSettings::SetForTests(nlohmann::json document) {
  State& s = S();
  // The null test must come before the move below. Nothing is parsed here: clearing `loaded`
  // leaves that to the next query.
  s.fromTests = !document.is_null();
  s.document = s.fromTests ? std::move(document) : nlohmann::json::object();
  s.source = s.fromTests ? "test settings" : "";
  s.loaded = false;
}

}  // namespace sdk
