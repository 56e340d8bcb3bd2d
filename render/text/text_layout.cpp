#include "render/text/text_layout.h"

#include <utility>

#include "render/text/line_builder.h"
#include "render/text/paragraph_frame.h"

namespace krv {
namespace {

class TextLayouter {
 public:
  TextLayouter(const FormattedText& text, const TextEnvironment& environment,
               FormattedTextState& state, gui::Surface& surface, const TextLayoutRequest& request)
      : text_(text),
        environment_(environment),
        state_(state),
        request_(request),
        scanner_(text, environment.rules, state),
        line_(scanner_, environment, state, surface, request.answers),
        position_(request.resume.paragraph),
        y_(request.flow.y) {}

  Result<TextLayout> LayOut() {
    while (!PageIsFull() && scanner_.ByteAt(position_) != '\0') TRY(LayoutParagraph());
    CloseBottomBorder();
    for (const TextParagraph& paragraph : layout_.paragraphs) {
      layout_.bounds = layout_.bounds.United(GetParagraphRect(paragraph));
    }
    if (!layout_.paragraphs.empty()) {
      layout_.bounds.right = std::max(layout_.bounds.right, request_.area.right);
    }
    return std::move(layout_);
  }

 private:
  struct Piece {
    size_t end = 0;
    int width = 0;
    bool holdsText = false;
  };

  bool PageIsFull() const { return layout_.nextPage.has_value(); }

  Status LayoutParagraph() {
    paragraphStart_ = position_;
    ResetTextState(state_);
    position_ = TRY(scanner_.SkipFormatCodes(position_));
    const ParagraphFormat& format = state_.paragraph;
    FindLimits();
    paragraph_ = {.rect = {leftLimit_, 0, rightLimit_, 0},
                  .spaceBefore = format.spaceBefore,
                  .shading = format.shading,
                  .border = format.border};

    const bool joined = !layout_.paragraphs.empty() &&
                        !format.border.sides.Has(BorderSide::Between) &&
                        HasSameBorder(layout_.paragraphs.back(), paragraph_);
    if (!joined) CloseBottomBorder();
    const bool atFirstLine = TRY(SkipToResumePoint());
    paragraph_.rect.top = GetLineBounds(y_, atFirstLine).top;
    int lineTop = paragraph_.rect.top + paragraph_.spaceBefore;
    if (!joined) lineTop += BorderRoom(paragraph_.border, BorderSide::Top);
    // The floats beside the first line are those at its own height, below the space before.
    StartTextLine(GetLineBounds(lineTop, atFirstLine));

    for (bool ended = false; !ended && !PageIsFull();) ended = TRY(LayoutPiece());
    if (paragraph_.lines.empty()) return {};

    paragraph_.spaceAfter = format.spaceAfter;
    y_ = paragraph_.rect.bottom = paragraph_.lines.back().band.bottom + format.spaceAfter;
    layout_.paragraphs.push_back(std::move(paragraph_));
    borderIsOpen_ = true;
    return {};
  }

  void CloseBottomBorder() {
    if (!std::exchange(borderIsOpen_, false)) return;
    TextParagraph& last = layout_.paragraphs.back();
    y_ = last.rect.bottom += BorderRoom(last.border, BorderSide::Bottom);
  }

  // Applies the codes of the lines that earlier pages took. Gives whether there were none.
  Result<bool> SkipToResumePoint() {
    bool atFirstLine = true;
    while (position_ < request_.resume.line) {
      const TextToken token =
          TRY(scanner_.Next(position_, request_.resume.line, LineBuilder::kTokenBytes));
      if (!token.EndsRun()) atFirstLine = false;
      position_ = token.end;
    }
    return atFirstLine;
  }

  int HangingIndent() const { return std::max(0, -state_.paragraph.firstLineIndent); }

  void FindLimits() {
    const gui::Rect& area = request_.area;
    const ParagraphFormat& format = state_.paragraph;
    leftLimit_ = request_.flow.x != 0
                     ? request_.flow.x
                     : area.left + state_.document.leftMargin + format.leftIndent - HangingIndent();
    rightLimit_ = area.right - format.rightIndent - state_.document.rightMargin;
    if (leftLimit_ >= rightLimit_) rightLimit_ = area.right;
    if (leftLimit_ >= rightLimit_) leftLimit_ = area.left;
  }

  // At `y`, or below the floats that leave an inch or less there.
  LineBounds GetLineBounds(int y, bool firstLine) const {
    for (;;) {
      LineBounds bounds{
          .top = y, .left = leftLimit_, .right = rightLimit_, .rightLimit = rightLimit_};
      int belowFloats = y;
      for (const auto& [side, placed, keepFree] : request_.floats) {
        if (keepFree.top > y || keepFree.bottom < y) continue;
        if (side == FloatSide::Left) bounds.left = std::max(bounds.left, keepFree.right);
        if (side == FloatSide::Right) bounds.right = std::min(bounds.right, keepFree.left);
        belowFloats = std::max(belowFloats, keepFree.bottom + 1);
      }
      bounds.continuation = bounds.left + HangingIndent();
      if (bounds.continuation > bounds.right) bounds.continuation = bounds.left;
      bounds.start = bounds.continuation + (firstLine ? state_.paragraph.firstLineIndent : 0);

      const int room = bounds.right - std::max(bounds.start, bounds.continuation);
      if (belowFloats == y || room > state_.resolution.width) {
        if (bounds.start > bounds.right) bounds.start = bounds.continuation;
        bounds.start = std::max(bounds.start, bounds.left);
        return bounds;
      }
      y = belowFloats;
    }
  }

  LineBounds NextLineBounds() const {
    return GetLineBounds(line_.bounds().top + line_.height(), false);
  }

  void StartTextLine(const LineBounds& bounds) {
    lineStart_ = position_;
    line_.StartTextLine(bounds);
    line_.MakeRoomForFont();
  }

  bool LineOverflowsPage() const {
    const int top = line_.bounds().top;
    const bool mustPlace =
        top == request_.area.top ||
        (request_.firstOnPage && layout_.paragraphs.empty() && paragraph_.lines.empty());
    return request_.paginate && !mustPlace && top + line_.height() > request_.area.bottom;
  }

  // Places the line, or leaves it for the next page.
  Status AdvanceTextLine(LineEnding ending) {
    if (LineOverflowsPage()) {
      layout_.nextPage = {paragraphStart_, lineStart_};
    } else {
      paragraph_.lines.push_back(TRY(line_.Finish(ending)));
    }
    return {};
  }

  // The next line starts at the current position.
  Status BreakLine() {
    TRY(AdvanceTextLine(LineEnding::Broken));
    StartTextLine(NextLineBounds());
    return {};
  }

  // Places one piece and what ends it. Gives whether that ended the paragraph.
  Result<bool> LayoutPiece() {
    // The rest of a split piece ends where the whole did, which spares an endless word from being
    // searched once for each of its lines.
    if (position_ >= splitPieceEnd_) {
      pieceEnd_ = FindLineBreak(text_, position_, environment_.wordBreaks, environment_.rules);
    }
    const LineBuilder::Checkpoint before = line_.Save();
    const Piece piece = TRY(AddPiece());
    if (piece.holdsText && line_.pen() > line_.bounds().right) {
      line_.Undo(before);
      TRY(WrapOverflowingPiece(piece));
      return false;
    }
    position_ = piece.end;
    return FollowPiece();
  }

  // Gives up on a piece once it is too wide for this line and for any other.
  Result<Piece> AddPiece() {
    const int start = line_.pen();
    Piece piece{.end = position_};
    while (!piece.holdsText || line_.pen() <= line_.bounds().right ||
           piece.width <= rightLimit_ - leftLimit_) {
      const TextToken token = TRY(scanner_.Next(piece.end, pieceEnd_, LineBuilder::kTokenBytes));
      piece.end = token.EndsRun() ? token.start : token.end;
      if (token.EndsRun()) break;
      TRY(line_.Add(token));
      piece.width = line_.pen() - start;
      piece.holdsText |= token.kind != TokenKind::Blanks && token.kind != TokenKind::Mark;
    }
    return piece;
  }

  Result<bool> FollowPiece() {
    const char byte = scanner_.ByteAt(position_);
    if (byte == ' ') TRY(AddBlanks());
    switch (FormatCode(byte)) {
      case FormatCode::Tab: TRY(AdvanceToTabStop()); break;
      case FormatCode::LineBreak:
        ++position_;
        TRY(BreakLine());
        break;
      case FormatCode::PageBreak:
        ++position_;
        TRY(request_.paginate ? BreakPage() : BreakLine());
        break;
      case FormatCode::EndParagraph: ++position_; [[fallthrough]];
      case FormatCode::End: TRY(AdvanceTextLine(LineEnding::LastOfParagraph)); return true;
      default: break;
    }
    return false;
  }

  Status AddBlanks() {
    const LineBuilder::Checkpoint before = line_.Save();
    const TextToken blanks = TRY(scanner_.Next(position_, text_.size(), text_.size()));
    TRY(line_.Add(blanks));
    position_ = blanks.end;
    if (line_.pen() <= line_.bounds().right) return {};
    line_.Undo(before);
    return BreakLine();
  }

  Status AdvanceToTabStop() {
    if (line_.TabOverflows() && !line_.empty()) TRY(BreakLine());
    if (PageIsFull()) return {};
    const TextToken tab = TRY(scanner_.Next(position_, text_.size(), 1));
    position_ = tab.end;
    return line_.Add(tab);
  }

  Status BreakPage() {
    // An empty line is not worth a page of its own.
    if (!line_.empty() || !LineOverflowsPage()) TRY(AdvanceTextLine(LineEnding::Broken));
    if (!PageIsFull()) layout_.nextPage = {paragraphStart_, position_};
    return {};
  }

  Status WrapOverflowingPiece(const Piece& piece) {
    const LineBounds next = NextLineBounds();
    const bool startsLine = line_.empty() || line_.HoldsOnlyTab();
    if (startsLine || piece.width > next.right - next.continuation) {
      TRY(AddFittingPart(startsLine));
      // When all of it had to be taken, what follows it ends the line.
      return position_ >= pieceEnd_ ? Status() : BreakLine();
    }
    TRY(AdvanceTextLine(LineEnding::Broken));
    while (scanner_.ByteAt(position_ = TRY(scanner_.SkipFormatCodes(position_))) == ' ')
      ++position_;
    StartTextLine(next);
    return {};
  }

  Status AddFittingPart(bool atLeastOne) {
    splitPieceEnd_ = pieceEnd_;
    for (;;) {
      const LineBuilder::Checkpoint before = line_.Save();
      const TextToken token = TRY(scanner_.Next(position_, pieceEnd_, 1));
      if (token.EndsRun()) {
        position_ = pieceEnd_ = splitPieceEnd_ = token.start;
        return {};
      }
      TRY(line_.Add(token));
      const bool fits = line_.pen() <= line_.bounds().right;
      if (!fits && !atLeastOne) {
        line_.Undo(before);
        return {};
      }
      position_ = token.end;
      atLeastOne &= token.kind == TokenKind::Mark;
      if (!fits) paragraph_.rect.right = std::max(paragraph_.rect.right, line_.pen());
    }
  }

  const FormattedText& text_;
  const TextEnvironment& environment_;
  FormattedTextState& state_;
  const TextLayoutRequest& request_;
  TextScanner scanner_;
  LineBuilder line_;

  TextLayout layout_;
  bool borderIsOpen_ = false;  // the last paragraph has no room for its bottom border yet
  TextParagraph paragraph_;
  int leftLimit_ = 0;
  int rightLimit_ = 0;

  size_t position_;
  int y_;  // below the finished paragraphs
  size_t paragraphStart_ = 0;
  size_t lineStart_ = 0;
  size_t pieceEnd_ = 0;
  size_t splitPieceEnd_ = 0;
};

}  // namespace

Result<TextLayout> LayoutFormattedText(const FormattedText& text,
                                       const TextEnvironment& environment,
                                       FormattedTextState& state, gui::Surface& surface,
                                       const TextLayoutRequest& request) {
  const auto saved = surface.Save();
  return TextLayouter(text, environment, state, surface, request).LayOut();
}

}  // namespace krv
