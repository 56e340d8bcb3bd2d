// Lays a formatted text out paragraph by paragraph, and each paragraph piece by piece, a piece
// being what no line may break within. Each step of the line loop takes the cursor and gives it
// back moved on; what the step adds to the paragraph goes into the paragraph's draft.
#include "render/text/text_layout.h"

#include <utility>

#include "render/text/line_builder.h"
#include "render/text/paragraph_frame.h"

namespace krv {
namespace {

// Where the line loop stands in a paragraph.
struct Cursor {
  size_t position = 0;       // the next byte to lay out
  size_t splitPieceEnd = 0;  // where the piece that a line had to split ends
  bool paragraphEnded = false;

  // The rest of a split piece ends where the whole did, which spares an endless word from being
  // searched once for each of its lines.
  bool InSplitPiece() const { return position < splitPieceEnd; }
};

// Where a paragraph's lines may lie, floats aside.
struct Limits {
  int left = 0;
  int right = 0;
};

// A paragraph while its lines are laid out.
struct Draft {
  TextParagraph paragraph;
  size_t start = 0;  // of its text: a page that resumes within it reads its codes again from there
  Limits limits;
  bool placesFirstLine = false;        // its first line is placed however tall it is
  size_t lineStart = 0;                // of the line being filled
  std::optional<TextResume> nextPage;  // set when the page filled up
};

// An unbreakable piece, as far as it was put on the line.
struct Piece {
  size_t end = 0;
  int width = 0;
  bool holdsText = false;
};

class TextLayouter {
 public:
  TextLayouter(const FormattedText& text, const TextEnvironment& environment,
               FormattedTextState& state, gui::Surface& surface, const TextLayoutRequest& request)
      : text_(text),
        environment_(environment),
        state_(state),
        request_(request),
        scanner_(text, environment.rules, state),
        line_(scanner_, environment, state, surface, request.answers) {}

  Result<TextLayout> LayOut() {
    TextLayout layout;
    for (size_t position = request_.resume.paragraph;
         !layout.nextPage && scanner_.ByteAt(position) != '\0';) {
      position = TRY(LayoutParagraph(position, layout));
    }
    // No paragraph follows in the last one's frame.
    if (!layout.paragraphs.empty()) CloseFrame(layout.paragraphs.back());
    for (const TextParagraph& paragraph : layout.paragraphs) {
      layout.bounds = layout.bounds.United(GetParagraphRect(paragraph));
    }
    if (!layout.paragraphs.empty()) {
      layout.bounds.right = std::max(layout.bounds.right, request_.area.right);
    }
    return layout;
  }

 private:
  // Adds the paragraph that begins at `start` to the layout, unless the page is full before its
  // first line. Gives where the next paragraph begins.
  //
  // The last paragraph of the layout stays open at its bottom: its bottom border takes room only
  // once the next paragraph is known to stand in a frame of its own, or there is none.
  Result<size_t> LayoutParagraph(size_t start, TextLayout& layout) {
    ResetTextState(state_);
    const size_t textStart = TRY(scanner_.SkipFormatCodes(start));
    Draft draft = StartParagraph(start, layout.paragraphs.empty());
    TextParagraph* previous = layout.paragraphs.empty() ? nullptr : &layout.paragraphs.back();
    const bool joined = previous && JoinsFrame(*previous, draft.paragraph);
    const int top =
        previous ? previous->rect.bottom + (joined ? 0 : ClosingRoom(*previous)) : request_.flow.y;

    Cursor cursor = TRY(StartFirstLine(textStart, top, joined, draft));
    while (!cursor.paragraphEnded && !draft.nextPage) cursor = TRY(LayoutPiece(cursor, draft));
    layout.nextPage = draft.nextPage;
    if (draft.paragraph.lines.empty()) return cursor.position;

    if (previous && !joined) CloseFrame(*previous);
    TextParagraph& paragraph = draft.paragraph;
    paragraph.spaceAfter = state_.paragraph.spaceAfter;
    paragraph.rect.bottom = paragraph.lines.back().band.bottom + paragraph.spaceAfter;
    layout.paragraphs.push_back(std::move(paragraph));
    return cursor.position;
  }

  // Whether the paragraph goes on in the frame of the one before, with no border between them.
  static bool JoinsFrame(const TextParagraph& previous, const TextParagraph& paragraph) {
    return !paragraph.border.sides.Has(BorderSide::Between) && HasSameBorder(previous, paragraph);
  }

  // The paragraph's first line on this page, below `top`, its space before and, when it opens a
  // frame, its top border.
  Result<Cursor> StartFirstLine(size_t position, int top, bool joined, Draft& draft) {
    const auto [resumed, atFirstLine] = TRY(SkipToResumePoint(position));
    TextParagraph& paragraph = draft.paragraph;
    paragraph.rect.top = GetLineBounds(top, atFirstLine, draft.limits).top;
    int lineTop = paragraph.rect.top + paragraph.spaceBefore;
    if (!joined) lineTop += BorderRoom(paragraph.border, BorderSide::Top);
    // The floats beside the first line are those at its own height, below the space before.
    StartTextLine(resumed, GetLineBounds(lineTop, atFirstLine, draft.limits), draft);
    return Cursor{.position = resumed};
  }

  // After the codes at the paragraph's start.
  Draft StartParagraph(size_t start, bool firstInLayout) const {
    const ParagraphFormat& format = state_.paragraph;
    const Limits limits = FindLimits();
    return {.paragraph = {.rect = {limits.left, 0, limits.right, 0},
                          .spaceBefore = format.spaceBefore,
                          .shading = format.shading,
                          .border = format.border},
            .start = start,
            .limits = limits,
            .placesFirstLine = request_.firstOnPage && firstInLayout};
  }

  static int ClosingRoom(const TextParagraph& paragraph) {
    return BorderRoom(paragraph.border, BorderSide::Bottom);
  }

  static void CloseFrame(TextParagraph& paragraph) {
    paragraph.rect.bottom += ClosingRoom(paragraph);
  }

  struct Resumed {
    size_t position;
    bool atFirstLine;  // no line was passed over
  };

  // Applies the codes of the lines that earlier pages took.
  Result<Resumed> SkipToResumePoint(size_t position) {
    Resumed resumed{position, true};
    while (resumed.position < request_.resume.line) {
      const TextToken token =
          TRY(scanner_.Next(resumed.position, request_.resume.line, LineBuilder::kTokenBytes));
      if (!token.EndsRun()) resumed.atFirstLine = false;
      resumed.position = token.end;
    }
    return resumed;
  }

  int HangingIndent() const { return std::max(0, -state_.paragraph.firstLineIndent); }

  Limits FindLimits() const {
    const gui::Rect& area = request_.area;
    const ParagraphFormat& format = state_.paragraph;
    Limits limits{.left = request_.flow.x != 0 ? request_.flow.x
                                               : area.left + state_.document.leftMargin +
                                                     format.leftIndent - HangingIndent(),
                  .right = area.right - format.rightIndent - state_.document.rightMargin};
    if (limits.left >= limits.right) limits.right = area.right;
    if (limits.left >= limits.right) limits.left = area.left;
    return limits;
  }

  // At `y`, or below the floats that leave an inch or less there.
  LineBounds GetLineBounds(int y, bool firstLine, const Limits& limits) const {
    for (;;) {
      LineBounds bounds{
          .top = y, .left = limits.left, .right = limits.right, .rightLimit = limits.right};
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

  LineBounds NextLineBounds(const Draft& draft) const {
    return GetLineBounds(line_.bounds().top + line_.height(), false, draft.limits);
  }

  void StartTextLine(size_t position, const LineBounds& bounds, Draft& draft) {
    draft.lineStart = position;
    line_.StartTextLine(bounds);
    line_.MakeRoomForFont();
  }

  bool LineOverflowsPage(const Draft& draft) const {
    const int top = line_.bounds().top;
    const bool mustPlace =
        top == request_.area.top || (draft.placesFirstLine && draft.paragraph.lines.empty());
    return request_.paginate && !mustPlace && top + line_.height() > request_.area.bottom;
  }

  // Places the line, or leaves it for the next page.
  Status AdvanceTextLine(LineEnding ending, Draft& draft) {
    if (LineOverflowsPage(draft)) {
      draft.nextPage = {draft.start, draft.lineStart};
    } else {
      draft.paragraph.lines.push_back(TRY(line_.Finish(ending)));
    }
    return {};
  }

  // The next line starts at `position`.
  Status BreakLine(size_t position, Draft& draft) {
    TRY(AdvanceTextLine(LineEnding::Broken, draft));
    StartTextLine(position, NextLineBounds(draft), draft);
    return {};
  }

  // Places one piece and what ends it.
  Result<Cursor> LayoutPiece(Cursor cursor, Draft& draft) {
    const size_t pieceEnd =
        cursor.InSplitPiece()
            ? cursor.splitPieceEnd
            : FindLineBreak(text_, cursor.position, environment_.wordBreaks, environment_.rules);
    const LineBuilder::Checkpoint before = line_.Save();
    const Piece piece = TRY(AddPiece(cursor.position, pieceEnd, draft.limits));
    if (piece.holdsText && line_.pen() > line_.bounds().right) {
      line_.Undo(before);
      return WrapOverflowingPiece(cursor.position, piece, pieceEnd, draft);
    }
    cursor.position = piece.end;
    return FollowPiece(cursor, draft);
  }

  // Gives up on a piece once it is too wide for this line and for any other.
  Result<Piece> AddPiece(size_t position, size_t pieceEnd, const Limits& limits) {
    const int start = line_.pen();
    Piece piece{.end = position};
    while (!piece.holdsText || line_.pen() <= line_.bounds().right ||
           piece.width <= limits.right - limits.left) {
      const TextToken token = TRY(scanner_.Next(piece.end, pieceEnd, LineBuilder::kTokenBytes));
      piece.end = token.EndsRun() ? token.start : token.end;
      if (token.EndsRun()) break;
      TRY(line_.Add(token));
      piece.width = line_.pen() - start;
      piece.holdsText |= token.kind != TokenKind::Blanks && token.kind != TokenKind::Mark;
    }
    return piece;
  }

  // By the byte that ends the piece at the cursor.
  Result<Cursor> FollowPiece(Cursor cursor, Draft& draft) {
    size_t& position = cursor.position;
    const char byte = scanner_.ByteAt(position);
    if (byte == ' ') position = TRY(AddBlanks(position, draft));
    switch (FormatCode(byte)) {
      case FormatCode::Tab: position = TRY(AdvanceToTabStop(position, draft)); break;
      case FormatCode::LineBreak: TRY(BreakLine(++position, draft)); break;
      case FormatCode::PageBreak:
        ++position;
        TRY(request_.paginate ? BreakPage(position, draft) : BreakLine(position, draft));
        break;
      case FormatCode::EndParagraph: ++position; [[fallthrough]];
      case FormatCode::End:
        TRY(AdvanceTextLine(LineEnding::LastOfParagraph, draft));
        cursor.paragraphEnded = true;
        break;
      default: break;
    }
    return cursor;
  }

  // Gives the position after them.
  Result<size_t> AddBlanks(size_t position, Draft& draft) {
    const LineBuilder::Checkpoint before = line_.Save();
    const TextToken blanks = TRY(scanner_.Next(position, text_.size(), text_.size()));
    TRY(line_.Add(blanks));
    if (line_.pen() > line_.bounds().right) {
      line_.Undo(before);
      TRY(BreakLine(blanks.end, draft));
    }
    return blanks.end;
  }

  // Gives the position after the tab.
  Result<size_t> AdvanceToTabStop(size_t position, Draft& draft) {
    if (line_.TabOverflows() && !line_.empty()) TRY(BreakLine(position, draft));
    if (draft.nextPage) return position;
    const TextToken tab = TRY(scanner_.Next(position, text_.size(), 1));
    TRY(line_.Add(tab));
    return tab.end;
  }

  // The next page starts at `position`.
  Status BreakPage(size_t position, Draft& draft) {
    // An empty line is not worth a page of its own.
    if (!line_.empty() || !LineOverflowsPage(draft)) {
      TRY(AdvanceTextLine(LineEnding::Broken, draft));
    }
    if (!draft.nextPage) draft.nextPage = {draft.start, position};
    return {};
  }

  // Splits the piece at `position` over lines, or moves it to the next one.
  Result<Cursor> WrapOverflowingPiece(size_t position, const Piece& piece, size_t pieceEnd,
                                      Draft& draft) {
    const LineBounds next = NextLineBounds(draft);
    const bool startsLine = line_.empty() || line_.HoldsOnlyTab();
    if (startsLine || piece.width > next.right - next.continuation) {
      const Cursor cursor = TRY(AddFittingPart(position, pieceEnd, startsLine, draft));
      // The rest goes on the next line. When none is left, what follows the piece ends this one.
      if (cursor.InSplitPiece()) TRY(BreakLine(cursor.position, draft));
      return cursor;
    }
    TRY(AdvanceTextLine(LineEnding::Broken, draft));
    while (scanner_.ByteAt(position = TRY(scanner_.SkipFormatCodes(position))) == ' ') ++position;
    StartTextLine(position, next, draft);
    return Cursor{.position = position};
  }

  // Adds what fits of the piece at `position`, or at least one character. Gives a cursor inside
  // the piece unless all of it was taken.
  Result<Cursor> AddFittingPart(size_t position, size_t pieceEnd, bool atLeastOne, Draft& draft) {
    for (;;) {
      const LineBuilder::Checkpoint before = line_.Save();
      const TextToken token = TRY(scanner_.Next(position, pieceEnd, 1));
      if (token.EndsRun()) return Cursor{.position = token.start};
      TRY(line_.Add(token));
      const bool fits = line_.pen() <= line_.bounds().right;
      if (!fits && !atLeastOne) {
        line_.Undo(before);
        return Cursor{.position = position, .splitPieceEnd = pieceEnd};
      }
      position = token.end;
      atLeastOne &= token.kind == TokenKind::Mark;
      TextParagraph& paragraph = draft.paragraph;
      if (!fits) paragraph.rect.right = std::max(paragraph.rect.right, line_.pen());
    }
  }

  const FormattedText& text_;
  const TextEnvironment& environment_;
  FormattedTextState& state_;
  const TextLayoutRequest& request_;
  TextScanner scanner_;
  LineBuilder line_;  // the line being filled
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
