/*
 * Splits rich text into runs of one style each, and looks up colours by name. Parse scans for '<',
 * lets ReadTag judge what follows, and keeps the open tags on a stack from which each piece of
 * text takes its style. Whatever is not a valid, properly nested tag stays in the output as
 * ordinary text.
 */
#include "engine/ui/Text.h"

#include <cctype>
#include <charconv>

namespace engine {

namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};
// Names must be in lower case here, since ColorByName lowers only the name it is given.
constexpr NamedColor kNamedColors[] = {
    {"aqua", Color::FromBytes(0, 255, 255)},        {"black", Color::FromBytes(0, 0, 0)},
    {"blue", Color::FromBytes(0, 0, 255)},          {"brown", Color::FromBytes(165, 42, 42)},
    {"cyan", Color::FromBytes(0, 255, 255)},        {"darkblue", Color::FromBytes(0, 0, 160)},
    {"fuchsia", Color::FromBytes(255, 0, 255)},     {"green", Color::FromBytes(0, 128, 0)},
    {"grey", Color::FromBytes(128, 128, 128)},      {"gray", Color::FromBytes(128, 128, 128)},
    {"lightblue", Color::FromBytes(173, 216, 230)}, {"lime", Color::FromBytes(0, 255, 0)},
    {"magenta", Color::FromBytes(255, 0, 255)},     {"maroon", Color::FromBytes(128, 0, 0)},
    {"navy", Color::FromBytes(0, 0, 128)},          {"olive", Color::FromBytes(128, 128, 0)},
    {"orange", Color::FromBytes(255, 165, 0)},      {"purple", Color::FromBytes(128, 0, 128)},
    {"red", Color::FromBytes(255, 0, 0)},           {"silver", Color::FromBytes(192, 192, 192)},
    {"teal", Color::FromBytes(0, 128, 128)},        {"white", Color::FromBytes(255, 255, 255)},
    {"yellow", Color::FromBytes(255, 255, 0)},
};

enum class TagKind { Color, Bold, Italic, Size };

struct Tag {
  TagKind kind;
  bool closing = false;
  Color color;
  int size = 0;
  size_t length = 0;  // characters the tag spans, '<' to '>'
};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Reads a tag at text[0] == '<'; false when it is not one we style with.
bool ReadTag(std::string_view text, Tag& tag) {
  size_t end = text.find('>');
  if (end == std::string_view::npos) return false;
  std::string_view body = text.substr(1, end - 1);
  // A second '<' before the '>' means the first was plain text: in "a < b <i>" the first is
  // refused, and the scan then reaches the real tag.
  if (body.find('<') != std::string_view::npos) return false;
  tag.length = end + 1;
  tag.closing = !body.empty() && body[0] == '/';
  if (tag.closing) body.remove_prefix(1);
  std::string_view key = body, value;
  size_t eq = body.find('=');
  if (eq != std::string_view::npos) {
    key = body.substr(0, eq);
    value = body.substr(eq + 1);
    // Quotes come off only as a matching pair, so "red" and 'red' both give red; the size check
    // keeps a lone quote from counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
  }
  std::string k = Lower(key);
  if (tag.closing) {
    // A closing tag takes no value: "</color=red>" is refused and shows as text.
    if (eq != std::string_view::npos) return false;
    if (k == "color")
      tag.kind = TagKind::Color;
    else if (k == "b")
      tag.kind = TagKind::Bold;
    else if (k == "i")
      tag.kind = TagKind::Italic;
    else if (k == "size")
      tag.kind = TagKind::Size;
    else
      return false;
    return true;
  }
  if (k == "b" && eq == std::string_view::npos) {
    tag.kind = TagKind::Bold;
    return true;
  }
  if (k == "i" && eq == std::string_view::npos) {
    tag.kind = TagKind::Italic;
    return true;
  }
  if (k == "color" && !value.empty()) {
    tag.kind = TagKind::Color;
    // An unknown name or a malformed code returns false, so the whole tag shows as text and no
    // colour is pushed.
    if (value[0] == '#') return Color::TryParseHtml(std::string(value).c_str(), tag.color);
    return Text::ColorByName(value, tag.color);
  }
  if (k == "size" && !value.empty()) {
    tag.kind = TagKind::Size;
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), tag.size);
    // The number must fill the whole value: "20px" stops at the p and is refused, as are zero,
    // negative and overflowing sizes.
    return ec == std::errc() && ptr == value.data() + value.size() && tag.size > 0;
  }
  return false;
}

}  // namespace

bool Text::ColorByName(std::string_view name, Color& out) {
  std::string n = Lower(name);
  for (const NamedColor& c : kNamedColors)
    if (c.name == n) {
      out = c.color;
      return true;
    }
  return false;
}

// Tags that are never closed hold to the end of the text. The base style applies wherever no open
// tag overrides it.
std::vector<TextRun> Text::Parse(std::string_view text, const Color& baseColor, int baseSize,
                                 bool bold, bool italic) {
  struct Style {
    TagKind kind;
    Color color;
    int size;
  };
  std::vector<Style> stack;
  std::vector<TextRun> runs;
  auto current = [&] {
    TextRun r;
    r.color = baseColor;
    r.size = baseSize;
    r.bold = bold;
    r.italic = italic;
    // Walked from the outermost tag inwards, so the innermost colour or size wins, while bold and
    // italic can only be switched on.
    for (const Style& s : stack) {
      if (s.kind == TagKind::Color) r.color = s.color;
      if (s.kind == TagKind::Size) r.size = s.size;
      if (s.kind == TagKind::Bold) r.bold = true;
      if (s.kind == TagKind::Italic) r.italic = true;
    }
    return r;
  };
  auto append = [&](std::string_view piece) {
    TextRun style = current();
    if (!runs.empty()) {
      TextRun& last = runs.back();
      // Neighbouring pieces of equal style join into one run: "a < b" arrives as "a ", "<" and "
      // b" but comes out as a single run.
      if (last.color == style.color && last.size == style.size && last.bold == style.bold &&
          last.italic == style.italic) {
        last.text += piece;
        return;
      }
    }
    style.text = std::string(piece);
    runs.push_back(std::move(style));
  };

  size_t i = 0;
  while (i < text.size()) {
    size_t lt = text.find('<', i);
    if (lt == std::string_view::npos) {
      append(text.substr(i));
      break;
    }
    if (lt > i) append(text.substr(i, lt - i));
    Tag tag;
    bool styled = false;
    if (ReadTag(text.substr(lt), tag)) {
      if (!tag.closing) {
        // The tag itself is not appended; it only changes the style of what follows.
        stack.push_back({tag.kind, tag.color, tag.size});
        styled = true;
      } else if (!stack.empty() && stack.back().kind == tag.kind) {
        // Only the innermost open tag can be closed. In "<b><i>x</b>" the "</b>" meets an open
        // italic, so it is kept as text and both styles stay on.
        stack.pop_back();
        styled = true;
      }
    }
    if (styled) {
      i = lt + tag.length;
    } else {
      // Only the '<' is consumed, so the scan picks up right behind it and can still find a tag
      // further along.
      append("<");
      i = lt + 1;
    }
  }
  return runs;
}

// Goes through Parse, so it removes exactly the tags that styling would consume and keeps the
// rest; the style arguments have no effect on the result.
std::string Text::StripTags(std::string_view text) {
  std::string out;
  for (const TextRun& r : Parse(text, Color::white(), 0, false, false))
    out += r.text;
  return out;
}

std::string Text::PlainText() const {
  return richText ? StripTags(text) : text;
}

std::vector<TextRun> Text::ParseRichText() const {
  bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  bool italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
  if (!richText) {
    // Empty text gives no runs at all, just as Parse does for an empty string.
    if (text.empty()) return {};
    return {TextRun{text, color, bold, italic, fontSize}};
  }
  return Parse(text, color, fontSize, bold, italic);
}

}  // namespace engine
