/*
 * Walks a compiled display's elements in order, places those that need a place, draws what meets
 * the update rectangle and shows child windows. PaintDisplay runs one DisplayPainter per pass, and
 * Visit sends each element to the handler for its kind. The Flow carries the current position from
 * element to element, while rectangles, floats and resume points stay in the DisplayRecord, so a
 * later pass can repaint without layout or go on with the next page. A page ends when a handler
 * sets pageFull. Headers and footers are laid out separately by DrawPageHeaderFooter, on the whole
 * sheet.
 */
#include "render/display/display_painter.h"

#include <algorithm>

#include "engine/common/alert.h"
#include "render/display/display_text_host.h"
#include "render/display/flow.h"
#include "render/display/frames.h"
#include "render/display/marked_up_text.h"

namespace krv {
namespace {

// Both widens the area's size to the element's and insets the window again in VisitArea, so the
// window ends up with the area's own size.
constexpr int kAreaFrame = gui::metric::kDialogFrame + 1;

// Multiplies in 64 bits before dividing, so large lengths neither overflow nor lose precision. A
// shape without extent gives 0, and the result is held within 0 and kUnlimitedHeight. For example,
// length 50 with 200 over 100 gives 100.
int Scaled(int length, int numerator, int denominator) {
  if (denominator <= 0) return 0;
  return static_cast<int>(
      std::clamp<int64_t>(int64_t{length} * numerator / denominator, 0, kUnlimitedHeight));
}

// One pass over a display.
class DisplayPainter {
 public:
  // Without Collect, answers_ is null even when the request brings a list, so the text layouts
  // record no blanks.
  DisplayPainter(DisplayRecord& display, gui::Surface& surface, const PaintRequest& request)
      : display_(display),
        context_(display.context),
        surface_(surface),
        flags_(request.flags),
        update_(request.update.value_or(request.layout)),
        answers_(flags_.Has(PaintFlag::Collect) ? request.answers : nullptr),
        flow_(display, request.layout),
        textHost_(display) {}

  Result<PaintOutcome> Run() {
    TRY(Prepare());
    auto element = display_.elements.begin();
    // A Resume pass with no element recorded starts at the first one. The search compares
    // addresses, which works because elements do not move while their display lives.
    if (flags_.Has(PaintFlag::Resume) && display_.resumeElement) {
      element = std::ranges::find(display_.elements, display_.resumeElement,
                                  [](const DisplayElement& other) { return &other; });
    }
    for (; element != display_.elements.end() && !outcome_.pageFull; ++element) {
      // Recorded before the visit, so that if this element fills the page, the next Resume pass
      // visits it again.
      display_.resumeElement = &*element;
      TRY(Visit(*element));
      outcome_.extent = outcome_.extent.United(element->rect);
      // Elements without height, such as a float clear, leave the page empty, so the next one
      // still gets the rights of a page's first element.
      pageIsEmpty_ &= element->rect.height() <= 0;
    }
    outcome_.extent.right += display_.margin;
    outcome_.extent.bottom += display_.margin;
    // Waits until the loop is over, so a pass that fails on an element returns before it starts
    // any sound.
    if (soundToPlay_) TRY(context_.actions.PlaySoundElement(*soundToPlay_));
    return outcome_;
  }

 private:
  bool Paints() const { return flags_.Has(PaintFlag::Paint); }
  bool Paginates() const { return flags_.Has(PaintFlag::Paginate); }
  bool Draws(const DisplayElement& element) const {
    return Paints() && element.rect.Meets(update_);
  }
  // A placed element keeps its rectangle between passes. Without Layout, a changed layout
  // rectangle therefore does not move it.
  bool NeedsPlace(const DisplayElement& element) const {
    return flags_.Has(PaintFlag::Layout) || !element.placed;
  }
  int PageBottom() const { return flow_.inner().bottom; }

  Status Prepare() {
    if (Paints()) surface_.Fill(update_, display_.background);
    // Floats outlive a pass. When everything is placed again the old ones must go first, or texts
    // would flow around places that are no longer taken.
    if (flags_.Has(PaintFlag::Layout)) display_.floats.clear();
    if (!flags_.Has(PaintFlag::Collect)) return {};
    // Collecting needs a list to fill. The check comes before the clearing below, which
    // dereferences answers_.
    if (!answers_ || flags_.Has({PaintFlag::Resume, PaintFlag::Paginate})) {
      return Fail(Message::InternalError);
    }
    if (!Paints()) answers_->clear();
    return {};
  }

  Status Visit(DisplayElement& element) {
    // Ends the page before an element that lies wholly below it. The rectangle means something
    // only once the element is placed, so one that still needs a place goes on to its handler, and
    // so does the first on a page.
    if (Paginates() && !pageIsEmpty_ && !NeedsPlace(element) && element.rect.top > PageBottom()) {
      outcome_.pageFull = true;
      return {};
    }
    switch (element.kind) {
      case Property::MarkedUpText: return VisitMarkedUpText(element);
      case Property::FormattedText: return VisitFormattedText(element);
      case Property::FilledRectangle: return VisitRectangle(element);
      case Property::PcxPicture: return VisitGraphic(element);
      case Property::Bitmap:
      case Property::PictureFile:
        return VisitFigure(element, &DisplayPainter::MeasurePicture, &DisplayPainter::DrawPicture);
      case Property::Metafile:
        return VisitFigure(element, &DisplayPainter::MeasureMetafile,
                           &DisplayPainter::DrawMetafile);
      case Property::TestScoreGraph:
      case Property::SectionScoreGraph:
      case Property::GroupScoreGraph:
        return VisitFigure(element, &DisplayPainter::MeasureGraph, &DisplayPainter::DrawGraph);
      case Property::FloatClear: flow_.SkipPastFloats(); return {};
      case Property::ScrollBox: return VisitScrollBox(element);
      case Property::HotAreaSet:
      case Property::FreeFormArea: return VisitArea(element);
      case Property::TimeRemaining: return PlaceWindow(element, element.size, Shrink::Yes);
      // Takes every kind not named above to have an ItemButton payload. A new kind with another
      // payload needs its own case, since As would throw in VisitButton.
      default: return VisitButton(element);
    }
  }

  // Texts.

  // A text follows the flow unless it has a position of its own.
  void StartText(const DisplayElement& element) {
    if (element.position.placement != Placement::Explicit) return;
    const auto [x, y] = element.position.at;
    // Only the first thing on a page is moved up. With a page bottom of 1000 and a cell height of
    // 19, a text at y 1200 starts at the top of the page instead, with its x kept.
    const bool offThePage = Paginates() && pageIsEmpty_ && y + display_.cell.height > PageBottom();
    flow_.left = flow_.lineX = x;
    flow_.y = offThePage ? flow_.inner().top : y;
  }

  Status VisitMarkedUpText(DisplayElement& element) {
    auto& text = element.As<MarkedUpTextElement>();
    if (!flags_.Has(PaintFlag::Resume)) text.resumeLine = 0;
    if (NeedsPlace(element)) {
      StartText(element);
      TRY(LayoutMarkedUpText(display_, element, flow_, answers_));
      element.placed = true;
      // Applies only after a layout; a text that is already placed does not touch the flow.
      flow_.SkipPastFloats();
    }
    const size_t endLine = Paginates() ? EndOfPage(text) : text.lines.size();
    outcome_.pageFull = endLine < text.lines.size();
    if (Paints()) {
      DrawMarkedUpText(display_, text, endLine, surface_, update_);
      // Only a painting pass advances the resume point. One that merely measures reports pageFull
      // without using up any lines.
      text.resumeLine = outcome_.pageFull ? endLine : 0;
    }
    return {};
  }

  // The first line that is left for the next page.
  size_t EndOfPage(const MarkedUpTextElement& text) const {
    size_t line = text.resumeLine + (pageIsEmpty_ ? 1 : 0);
    while (line < text.lines.size() && text.lines[line].box.bottom <= PageBottom()) ++line;
    // Needed for a text without lines, where the unconditional first line would give 1.
    return std::min(line, text.lines.size());
  }

  Status VisitFormattedText(DisplayElement& element) {
    auto& text = element.As<FormattedTextElement>();
    const TextEnvironment environment = textHost_.Environment(&element);
    if (!flags_.Has(PaintFlag::Resume)) text.resume = {};
    if (NeedsPlace(element)) {
      StartText(element);
      // Passes the display's own text state rather than a copy, so what one text's codes change in
      // it is there for the next text. The order in which elements are laid out therefore matters.
      text.layout = TRY(LayoutFormattedText(text.text, environment, display_.textState, surface_,
                                            {.area = flow_.inner(),
                                             .flow = {flow_.left, flow_.y},
                                             .floats = display_.floats,
                                             .paginate = Paginates(),
                                             .firstOnPage = pageIsEmpty_,
                                             .resume = text.resume,
                                             .answers = answers_}));
      element.rect = text.layout.bounds;
      element.placed = true;
      // The next element starts below the last paragraph. A text without paragraphs leaves the
      // flow where it was.
      if (!text.layout.paragraphs.empty()) flow_.y = text.layout.paragraphs.back().rect.bottom;
      flow_.SkipPastFloats();
    }
    outcome_.pageFull = Paginates() && text.layout.nextPage;
    if (Paints()) {
      TRY(DrawFormattedText(text.layout, environment, surface_, update_));
      // When no page follows, the resume point returns to the start of the text.
      text.resume = text.layout.nextPage.value_or(TextResume());
    }
    return {};
  }

  // Elements that are drawn.

  Status VisitRectangle(DisplayElement& element) {
    TRY(flow_.PlaceElement(element, element.size, Shrink::No));
    if (Draws(element)) surface_.Fill(element.rect, element.As<FilledRectangle>().colour);
    return {};
  }

  // A picture or a graph, which no page break can divide.
  Status VisitFigure(DisplayElement& element,
                     Result<gui::Size> (DisplayPainter::*measure)(DisplayElement&),
                     Status (DisplayPainter::*draw)(DisplayElement&)) {
    if (NeedsPlace(element)) {
      TRY(flow_.PlaceElement(element, TRY((this->*measure)(element)), Shrink::No));
    }
    const bool overflows = Paginates() && element.rect.bottom > PageBottom();
    // False only for an explicitly placed figure while the flow is still at the top of the page.
    // Such a figure neither ends the page nor is clipped at its bottom.
    const bool couldMoveUp =
        flow_.y > flow_.inner().top || element.position.placement != Placement::Explicit;
    // With a page bottom of 1000, a figure from 900 to 1100 that follows a text ends the page and
    // is not drawn on it. On an empty page the same figure is accepted, and the part below 1000 is
    // clipped away.
    outcome_.pageFull = overflows && couldMoveUp && !pageIsEmpty_;
    if (outcome_.pageFull || !Draws(element)) return {};

    const auto saved = surface_.Save();
    if (overflows && couldMoveUp) {
      surface_.ExcludeClip(
          {element.rect.left, PageBottom(), element.rect.right, element.rect.bottom});
    }
    return (this->*draw)(element);
  }

  Result<gui::Bitmap> LoadPicture(const DisplayElement& element) {
    if (element.kind == Property::Bitmap) {
      return context_.bitmaps.LoadBitmapObject(context_.store, element.name);
    }
    return context_.bitmaps.LoadPictureFile(TRY(context_.data.ExpandPath(element.name)));
  }

  // Decodes once and keeps the bitmap in the element. A failed load stores nothing, so the next
  // call tries again.
  Result<gui::Bitmap> PictureOf(DisplayElement& element) {
    gui::Bitmap& bitmap = element.As<PictureElement>().bitmap;
    if (!bitmap) bitmap = TRY(LoadPicture(element));
    return bitmap;
  }

  Result<gui::Size> MeasurePicture(DisplayElement& element) {
    // With both sides given, the picture is not decoded for layout, so one that cannot be loaded
    // fails only when it is drawn.
    if (element.size.width > 0 && element.size.height > 0) return element.size;
    return FitPictureSize(TRY(PictureOf(element)).size(), element.size);
  }

  Status DrawPicture(DisplayElement& element) {
    DrawDib(surface_, TRY(PictureOf(element)), element.rect.topLeft(), element.rect.size());
    return {};
  }

  // A PCX picture that cannot be read or drawn is left as far as it was drawn, without a message,
  // and its failure stays on the error stack. The rest of the display is placed and drawn, so that
  // a damaged picture never keeps a candidate from an item's answers; one whose size cannot be read
  // takes no room.
  Status VisitGraphic(DisplayElement& element) {
    return VisitFigure(element, &DisplayPainter::MeasureGraphic, &DisplayPainter::DrawGraphic);
  }

  Result<gui::Size> MeasureGraphic(DisplayElement& element) {
    return GetGraphicObjectSize(context_.store, element.name).value_or(gui::Size{});
  }

  Status DrawGraphic(DisplayElement& element) {
    (void)DrawGraphicObject(surface_, context_.store, element.name, element.rect.topLeft());
    return {};
  }

  // The pointer leads into the element's payload and is good for as long as the metafile there is
  // not replaced.
  Result<const PlaceableMetafile*> MetafileOf(DisplayElement& element) {
    std::optional<PlaceableMetafile>& metafile = element.As<MetafileElement>().metafile;
    if (!metafile) metafile = TRY(LoadMetafileObject(context_.store, element.name));
    return &*metafile;
  }

  Result<gui::Size> MeasureMetafile(DisplayElement& element) {
    auto [width, height] = element.size;
    if (width > 0 && height > 0) return element.size;
    const Result<const PlaceableMetafile*> metafile = MetafileOf(element);
    // Whatever the reason for the failed load, the caller gets CannotReadItem.
    if (!metafile) return FailFatally(Message::CannotReadItem, "");

    const gui::Rect& bounds = (*metafile)->bounds;
    // Bounds may run right to left or bottom to top; only their extent counts for the proportions.
    const gui::Size shape{std::abs(bounds.width()), std::abs(bounds.height())};
    if (height > 0) return gui::Size{Scaled(height, shape.width, shape.height), height};
    // With neither side given, the metafile fills the width of the flow. For a width of 600 and a
    // shape of 200 by 100, the height becomes 300.
    if (width == 0) width = flow_.inner().width();
    return gui::Size{width, Scaled(width, shape.height, shape.width)};
  }

  Status DrawMetafile(DisplayElement& element) {
    return PlayMetafileObject(surface_, *TRY(MetafileOf(element)), element.rect.topLeft(),
                              element.rect.size());
  }

  Result<gui::Size> MeasureGraph(DisplayElement& element) {
    return context_.graphs.MeasureGraph(surface_, element);
  }
  Status DrawGraph(DisplayElement& element) { return context_.graphs.DrawGraph(surface_, element); }

  // Elements that are windows.

  // The window lies `frame` inside the element's rectangle.
  Status PlaceWindow(DisplayElement& element, gui::Size size, Shrink shrink, int frame = 0) {
    if (NeedsPlace(element)) {
      TRY(flow_.PlaceElement(element, size, shrink));
      const gui::Rect rect = element.rect.Grown(-frame, -frame);
      // The window moves only when its element is placed, so a new scroll offset in the mapping
      // reaches placed windows only in a pass with Layout.
      element.window.Move(gui::Rect::At(surface_.mapping.ToDevice(rect.topLeft()), rect.size()));
    }
    // Windows are made hidden, and a pass without Paint leaves them so.
    if (Paints()) element.window.Show();
    return {};
  }

  Status VisitScrollBox(DisplayElement& element) {
    const bool sunken = element.As<ScrollBox>().style == BoxStyle::Sunken;
    TRY(PlaceWindow(element, element.size, Shrink::Yes, sunken ? gui::metric::kDialogFrame : 0));
    if (sunken && Draws(element)) {
      DrawButtonFrame(surface_, element, gui::FocusWindow() == element.window);
    }
    return {};
  }

  Status VisitArea(DisplayElement& element) {
    // The area must be loaded by now, since area() is null until then.
    const gui::Size size =
        gui::Rect::At({}, element.area()->size).Grown(kAreaFrame, kAreaFrame).size();
    TRY(PlaceWindow(element, size, Shrink::No, kAreaFrame));
    if (Draws(element)) DrawAreaFrame(surface_, element);
    return {};
  }

  static gui::Size SizeItemButton(const DisplayElement& element) {
    constexpr int kPaddingCharacters = 4;
    // Measures with the button window's surface, not the one being painted, so the label's width
    // matches the metrics used for the padding.
    const gui::Surface surface = element.window.GetSurface();
    const gui::TextMetrics metrics = surface.Metrics();
    const int width = surface.TextWidth(element.As<ItemButton>().label) +
                      kPaddingCharacters * metrics.averageWidth;
    // The stream's size is a minimum. A label 60 wide with an average character width of 8 needs
    // 92, so a given width of 80 is raised to 92. A text height of 16 gives at least 28.
    return {std::max(width, element.size.width),
            std::max(metrics.height * 7 / 4, element.size.height)};
  }

  Status VisitButton(DisplayElement& element) {
    // Each auto-play button visited replaces the one before, so a pass starts at most one sound,
    // that of the last.
    if (Paints() && element.As<ItemButton>().autoPlay) soundToPlay_ = &element;
    return PlaceWindow(element, SizeItemButton(element), Shrink::Yes);
  }

  DisplayRecord& display_;
  DisplayContext& context_;
  gui::Surface& surface_;
  // Must stay declared before answers_, whose initializer reads it; members are initialized in the
  // order of their declaration.
  const PaintFlags flags_;
  const gui::Rect update_;
  ChoiceRecords* const answers_;
  Flow flow_;
  const DisplayTextHost textHost_;

  PaintOutcome outcome_;
  // What comes first on a page is put there whether it fits or not, so that printing always ends.
  bool pageIsEmpty_ = true;
  DisplayElement* soundToPlay_ = nullptr;
};

// Its codes leave the display's text state alone.
Result<TextLayout> LayoutMarginText(const DisplayRecord& display, const FormattedText& text,
                                    const TextEnvironment& environment, gui::Surface& surface,
                                    const gui::Rect& page, int y) {
  // A copy, because the layout changes the state it is given.
  FormattedTextState state = display.textState;
  return LayoutFormattedText(text, environment, state, surface,
                             {.area = page, .flow = {0, y}, .paginate = true});
}

Status DrawMarginTexts(const DisplayRecord& display, gui::Surface& surface, const gui::Rect& page) {
  const DisplayTextHost host(display);
  const TextEnvironment environment = host.Environment();
  const auto layOut = [&](const FormattedText& text, int y) {
    return LayoutMarginText(display, text, environment, surface, page, y);
  };
  const DocumentFormat& document = display.textState.document;
  const TextLayout header = TRY(layOut(document.header, page.top + document.headerDistance));
  TRY(DrawFormattedText(header, environment, surface, page));

  // Laid out from 0 first, so that the bottom of its bounds is the footer's height. With a page
  // bottom of 1100, a distance of 50 and a height of 40, the second layout starts at 1010 and ends
  // at 1050.
  const int height = TRY(layOut(document.footer, 0)).bounds.bottom;
  const TextLayout footer =
      TRY(layOut(document.footer, page.bottom - document.footerDistance - height));
  return DrawFormattedText(footer, environment, surface, page);
}

}  // namespace

Result<PaintOutcome> PaintDisplay(DisplayRecord& display, gui::Surface& surface,
                                  const PaintRequest& request) {
  // Restores the surface's tools on every way out, so it has to live until the function returns.
  const auto saved = surface.Save();
  const Result<PaintOutcome> outcome = DisplayPainter(display, surface, request).Run();
  // Makes any error of the pass fatal in one place, so the steps inside can simply hand theirs up
  // with TRY.
  if (!outcome) return FailFatally(outcome.error());
  return outcome;
}

Status DrawPageHeaderFooter(const DisplayRecord& display, gui::Surface& surface,
                            const gui::Rect& page) {
  const Status drawn = DrawMarginTexts(display, surface, page);
  if (!drawn) return FailFatally(drawn.error());
  return {};
}

}  // namespace krv
