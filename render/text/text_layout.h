// Lays a formatted text out into paragraphs, lines and runs, and draws the result.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/surface.h"
#include "render/text/choice_record.h"
#include "render/text/text_state.h"
#include "render/text/word_break.h"

namespace krv {

enum class FloatSide { Left, Right };

// An element at one side of a display, with text flowing past it.
struct TextFloat {
  FloatSide side = FloatSide::Left;
  gui::Rect placed;
  gui::Rect keepFree;
};

// What a text refers to by name.
class TextHost {
 public:
  virtual ~TextHost() = default;

  // In characters; of the current item for an empty name. Nothing when there is no such item.
  virtual std::optional<int> AnswerColumns(std::string_view itemName) const = 0;
  virtual Status PlayEmbeddedMetafile(gui::Surface& surface, const PictureBlock& picture,
                                      gui::Point topLeft) const = 0;
};

// What a text takes from its display and its element.
struct TextEnvironment {
  const TextHost& host;
  const TextRules& rules;
  const WordBreakRules& wordBreaks;
  const TextTables& tables;
  int cellWidth = 0;
  gui::Color textColour = gui::kBlack;
  gui::Color background = gui::kWhite;
  const DisplayElement* element = nullptr;
};

struct TextRun {
  gui::Point at;  // on its baseline
  CharacterFormat format;
  std::string text;
  int extraSpace = 0;  // to spread over its blanks
};

struct TextPicture {
  gui::Point topLeft;
  PictureBlock block;
};

struct TextLine {
  gui::Rect band;  // between the bounds at its height
  std::vector<TextRun> runs;
  std::vector<TextPicture> pictures;
};

struct TextParagraph {
  gui::Rect rect;  // with the space before and after it and its top and bottom borders
  int spaceBefore = 0;
  int spaceAfter = 0;
  int shading = 0;
  ParagraphBorder border;
  std::vector<TextLine> lines;  // at least one
};

// Offsets into the text.
struct TextResume {
  size_t paragraph = 0;
  size_t line = 0;
};

struct TextLayout {
  std::vector<TextParagraph> paragraphs;
  gui::Rect bounds;
  std::optional<TextResume> nextPage;  // set when the page filled up
};

struct TextLayoutRequest {
  gui::Rect area;
  // Where the text starts. An x other than 0 takes the place of the left margin and indent.
  gui::Point flow;
  std::span<const TextFloat> floats;
  bool paginate = false;
  bool firstOnPage = false;  // its first line is then placed however tall it is
  TextResume resume;
  ChoiceRecords* answers = nullptr;  // collects the answer blanks
};

// Measures with the surface. The text's document settings stay in the state.
Result<TextLayout> LayoutFormattedText(const FormattedText& text,
                                       const TextEnvironment& environment,
                                       FormattedTextState& state, gui::Surface& surface,
                                       const TextLayoutRequest& request);

// Draws the paragraphs that meet the update rectangle.
Status DrawFormattedText(const TextLayout& layout, const TextEnvironment& environment,
                         gui::Surface& surface, const gui::Rect& update);

}  // namespace krv
