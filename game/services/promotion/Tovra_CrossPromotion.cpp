/*
 * Reads a developer's list of games from an XML file and shows them in turn on a banner or frame
 * panel. Start loads the list unless Initialized is already set, then schedules RepeatPromo, which
 * puts one game on display and stores its store link for OpenPromoGame. SetResourceFolder has to
 * run before that first load, because the path is built there. With no usable list the panel is
 * hidden and no rotation starts.
 */
#include "game/services/promotion/Tovra_CrossPromotion.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "game/services/promotion/PromoIcons.h"

namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

// Package names are letters, digits, dots and underscores; anything else in
// the list would change the store address, so such an entry is left out.
bool IsPackageName(const std::string& id) {
  if (id.empty() || id.size() > 150) return false;
  // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
  // non-ASCII bytes.
  for (char c : id)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_') return false;
  return true;
}

std::string Child(const pugi::xml_node& node, const char* name) {
  // A missing element reads as an empty string, so callers test for empty rather than for absence.
  return node.child(name).text().as_string();
}

}  // namespace

const char* ToString(Developers developer) {
  switch (developer) {
    case Developers::SpokesStudio:
      return "SpokesStudio";
    case Developers::TrailWorks:
      return "TrailWorks";
    case Developers::PocketArcade:
      return "PocketArcade";
    case Developers::NorthHill:
      return "NorthHill";
    case Developers::Sidecar:
      return "Sidecar";
  }
  // Reached only by a value outside the enum, such as a bad cast.
  return "SpokesStudio";
}

void Tovra_CrossPromotion::SetResourceFolder(std::string folder) {
  Folder() = std::move(folder);
}

std::string Tovra_CrossPromotion::StorePage(const std::string& bundleId) {
  return "https://play.google.com/store/apps/details?id=" + bundleId;
}

// Appends to out and judges success by whether it is empty at the end, so pass an empty vector.
// One bad entry is skipped without failing the list; error is set only when false is returned.
bool Tovra_CrossPromotion::ParseList(const std::string& text, const std::string& iconFolder,
                                     std::vector<Games>& out, std::string& error) {
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_string(text.c_str());
  if (!parsed) {
    error = std::string("not well-formed XML (") + parsed.description() + " at byte " +
            std::to_string(parsed.offset) + ")";
    return false;
  }
  // The root element holds one element per game; their names are not read.
  pugi::xml_node root = doc.last_child();
  // Steps back from the last top-level node past anything that is not an element.
  while (root && root.type() != pugi::node_element)
    root = root.previous_sibling();
  if (!root) {
    error = "no root element";
    return false;
  }
  for (pugi::xml_node game : root.children()) {
    if (game.type() != pugi::node_element) continue;
    std::string name = Child(game, "name");
    std::string bundle = Child(game, "bundleid");
    if (name.empty() || !IsPackageName(bundle)) {
      engine::Log::Warning("Cross promotion: entry '" + name + "' has no usable bundleid; skipped");
      continue;
    }
    // Each call may evict an older icon: with 70 different games the first six icons are gone by
    // the end, and RepeatPromo has them drawn again.
    out.emplace_back(name, PromoIcon(iconFolder + "/" + bundle), bundle, Child(game, "appid"));
  }
  if (out.empty()) {
    error = "no games listed";
    return false;
  }
  return true;
}

void Tovra_CrossPromotion::LoadGames() {
  // Set before reading, so a missing or bad file is not tried again by a later Start.
  Initialized = true;
  PromoGames.clear();
  const std::string name = ToString(Developr);
  const std::filesystem::path path =
      std::filesystem::path(Folder()) / "CrossPromotion" / "Developers" / (name + ".xml");
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Warning("Cross promotion: cannot read " + path.string() + "; panel hidden");
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  DeveloperFile = text.str();
  std::string error;
  std::vector<Games> games;
  if (!ParseList(DeveloperFile, "CrossPromotion/Icons/" + name, games, error)) {
    engine::Log::Warning("Cross promotion: " + path.string() + ": " + error + "; panel hidden");
    return;
  }
  PromoGames = std::move(games);
}

void Tovra_CrossPromotion::Start() {
  if (!Initialized) LoadGames();
  if (!EnabePromotion || PromoGames.empty()) {
    if (PromotionPanel) PromotionPanel->SetActive(false);
    return;
  }
  // The callback holds a Ref and tests it, so a tick after the component is gone does nothing.
  engine::Ref<Tovra_CrossPromotion> self(this);
  InvokeRepeating(
      "RepeatPromo",
      [self] {
        if (self) self->RepeatPromo();
      },
      1, RepeatRate > 0 ? RepeatRate : 5);
  if (PromotionPanel) PromotionPanel->SetActive(true);
  if (BannerPanel) BannerPanel->SetActive(PromoType == Promo::Banner);
  if (FramePanel) FramePanel->SetActive(PromoType == Promo::Frame);
}

void Tovra_CrossPromotion::RepeatPromo() {
  if (PromoGames.empty()) return;
  // An index left outside the current list, for instance after a shorter one was loaded, restarts
  // at the first game.
  if (index < 0 || index >= static_cast<int>(PromoGames.size())) index = 0;
  Games& game = PromoGames[static_cast<std::size_t>(index)];
  // An icon let go since the list was read is drawn again.
  if (!game.Icon)
    game.Icon =
        PromoIcon(std::string("CrossPromotion/Icons/") + ToString(Developr) + "/" + game.BundleID);
  promoName = game.Name;
  if (PromoType == Promo::Banner) {
    if (Icon_banner) Icon_banner->sprite = game.Icon;
    if (Name_banner) Name_banner->text = game.Name;
  } else if (Icon_frame) {
    Icon_frame->sprite = game.Icon;
  }
  promoLink = StorePage(game.BundleID);
  // Moves on after display, so index already names the next game: with three games it runs 0, 1,
  // 2, 0.
  index = (index + 1) % static_cast<int>(PromoGames.size());
}

void Tovra_CrossPromotion::OpenPromoGame() {
  // Uses the link saved by the last rotation rather than index, which has moved past the game on
  // display.
  if (!promoLink.empty()) engine::Application::OpenURL(promoLink);
}

// Makes the next Start read the file again; the folder, index and promoLink keep their values.
void Tovra_CrossPromotion::ResetForTests() {
  Initialized = false;
  PromoGames.clear();
}
