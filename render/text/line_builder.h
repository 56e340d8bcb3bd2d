// Fills one line of a paragraph with measured tokens, and aligns it when it is complete.
#pragma once

#include <vector>

#include "render/text/text_layout.h"
#include "render/text/text_scanner.h"

namespace krv {

// Where a line may lie at its height.
struct LineBounds {
  int top = 0;
  int left = 0;
  int right = 0;
  int continuation = 0;  // where every line but the first starts
  int start = 0;         // where this one does
  int rightLimit = 0;    // the paragraph's, floats aside
};

enum class LineEnding { Broken, LastOfParagraph };

class LineBuilder {
 public:
  // Small enough that measuring an endless word can stop early.
  static constexpr size_t kTokenBytes = 64;

  // What Undo goes back to.
  struct Checkpoint {
    CharacterFormat format;
    size_t itemCount;
    int pen;
    int height;
    int ascent;
  };

  LineBuilder(TextScanner& scanner, const TextEnvironment& environment, FormattedTextState& state,
              gui::Surface& surface, ChoiceRecords* answers);

  void StartTextLine(const LineBounds& bounds);
  const LineBounds& bounds() const { return bounds_; }
  int pen() const { return pen_; }
  int height() const { return height_; }
  bool empty() const { return items_.empty(); }
  bool HoldsOnlyTab() const;

  // Makes the line at least as high as the current font.
  void MakeRoomForFont();
  // Puts the token at the pen, whether it fits or not.
  Status Add(const TextToken& token);
  // Whether a tab at the pen would go to a left stop beyond the right bound.
  bool TabOverflows() const;

  Checkpoint Save() const { return {state_.character, items_.size(), pen_, height_, ascent_}; }
  void Undo(const Checkpoint& checkpoint);

  // Aligns the line and records its answer blanks.
  Result<TextLine> Finish(LineEnding ending);

 private:
  struct Item {
    TextToken token;
    int x = 0;
    int width = 0;
  };
  struct Justification;

  void SelectTextFont(const CharacterFormat& format);
  void UpdateLineHeight(int height, int ascent, int baselineOffset);
  Result<int> MeasureToken(const TextToken& token, int x);
  Result<int> AnswerBlankWidth(const TextToken& token, int x);

  TabStop FindNextTabStop(int x) const;
  Result<int> TabWidth(const TextToken& tab, int x);
  Result<int> MeasureTextRun(size_t position, int x, bool toDecimalPoint);

  Result<int> AlignedStart(int width) const;
  Result<int> PlaceItem(const Item& item, int x, int extraSpace, TextLine& line);
  void PlaceText(const TextToken& token, int x, int extraSpace, TextLine& line);
  void PlaceTabLeader(const TextToken& tab, int x, int gap, TextLine& line);
  Status RecordAnswerBlank(const Item& item, int x);

  TextScanner& scanner_;
  const TextEnvironment& environment_;
  FormattedTextState& state_;
  gui::Surface& surface_;
  ChoiceRecords* answers_;

  std::optional<CharacterFormat> fontFormat_;  // what the surface's font was chosen for
  gui::TextMetrics metrics_;

  LineBounds bounds_;
  std::vector<Item> items_;
  int pen_ = 0;
  int height_ = 0;
  int ascent_ = 0;
  bool runIsOpen_ = false;  // while placing: more text of its format can join the last run
};

}  // namespace krv
