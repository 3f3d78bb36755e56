/*
 * Holds the string and style of a UI text as plain data, with setters that store what they are
 * given without checking it.
 */
#pragma once
// A UI text: already formatted by the game; the front-end lays it out in the rectangle.

#include <string>

#include "engine/Graphic.h"

namespace corvanta {

// Row by row, so a value is row * 3 + column: MiddleRight is 1 * 3 + 2 = 5. DescribeProperties
// reports these numbers, so reordering changes its output.
enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
 public:
  const std::string& GetText() const { return text_; }
  // Chosen for temporaries, whose buffer can be taken over.
  void SetText(std::string&& text) { text_ = std::move(text); }
  void SetText(const std::string& text) { text_ = text; }
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  bool Bold() const { return bold_; }
  void SetBold(bool bold) { bold_ = bold; }

  void DescribeProperties(PropertySink& sink) const override;

 private:
  std::string text_;
  int fontSize_ = 40;
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  bool bold_ = false;
};

}  // namespace corvanta
