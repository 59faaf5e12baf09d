#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A stretch of text drawn with one style.
struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  bool italic = false;
  int size = 0;
  bool operator==(const TextRun&) const = default;
};

// A label. With richText on, <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=name>, <b>, <i> and <size=N> tags (each closed by its </...>) style
// parts of the text; anything that is not a well-formed tag shows as written.
class Text : public Graphic {
 public:
  std::string text;
  std::string font = "DejaVuSans";
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  float lineSpacing = 1;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  // The characters shown, tags removed; line breaks kept.
  std::string PlainText() const;
  // The runs the renderer draws, in order; line breaks stay inside the runs.
  std::vector<TextRun> ParseRichText() const;

  static std::string StripTags(std::string_view text);
  static std::vector<TextRun> Parse(std::string_view text, const Color& baseColor, int baseSize,
                                    bool bold, bool italic);
  // Colour names a tag may use ("red", "white", "orange", ...).
  static bool ColorByName(std::string_view name, Color& out);
};

}  // namespace engine
