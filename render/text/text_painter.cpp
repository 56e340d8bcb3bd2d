// Draws a formatted text that has been laid out.
#include "render/text/paragraph_frame.h"
#include "render/text/text_layout.h"

namespace krv {
namespace {

// `selected` is the format that the surface's tools were last set for.
void DrawTextRun(const TextRun& run, const TextEnvironment& environment, gui::Surface& surface,
                 std::optional<CharacterFormat>& selected) {
  // An empty optional differs from every format, so the first run sets the tools. Later runs of
  // the same format rely on them, so nothing drawn between runs may leave another font or text
  // colour on the surface.
  if (selected != run.format) {
    selected = run.format;
    const TextTables& tables = environment.tables;
    surface.font = tables.SelectTextFont(run.format);
    surface.textColor = tables.GetTextColour(run.format.textColour, environment.textColour);
  }
  surface.TextOut(run.at, run.text, run.extraSpace);
}

Status DrawAlignedLine(const TextLine& line, const TextEnvironment& environment,
                       gui::Surface& surface, std::optional<CharacterFormat>& selected) {
  for (const TextRun& run : line.runs) DrawTextRun(run, environment, surface, selected);
  for (const TextPicture& picture : line.pictures) {
    // A picture that fails ends the whole drawing; what came before it stays on the surface.
    TRY(environment.host.PlayEmbeddedMetafile(surface, picture.block, picture.topLeft));
  }
  return {};
}

}  // namespace

Status DrawFormattedText(const TextLayout& layout, const TextEnvironment& environment,
                         gui::Surface& surface, const gui::Rect& update) {
  const auto saved = surface.Save();
  surface.opaqueBackground = false;
  surface.horizontalAlign = gui::HorizontalAlign::Left;
  // Left and baseline alignment make `run.at` the left end of the run's baseline, so runs at one
  // height stand level whatever their font sizes.
  surface.verticalAlign = gui::VerticalAlign::Baseline;

  const TextTables& tables = environment.tables;
  const std::vector<TextParagraph>& paragraphs = layout.paragraphs;
  std::optional<CharacterFormat> selected;
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    const TextParagraph& paragraph = paragraphs[i];
    if (!GetParagraphRect(paragraph).Meets(update)) continue;
    // The neighbours come from the whole layout, even those outside `update`, so a paragraph gets
    // the same joins in a partial drawing as in a full one.
    const FrameJoins joins{
        .above = i > 0 && HasSameBorder(paragraphs[i - 1], paragraph),
        .below = i + 1 < paragraphs.size() && HasSameBorder(paragraph, paragraphs[i + 1]),
    };
    // An index beyond the colour table is no shading, where a text would be black; without a
    // table every index is black.
    const bool inTable = tables.colours.empty() || paragraph.shading < std::ssize(tables.colours);
    // With eight colours in the table, shading 1 to 7 fills and 8 does not. The fill comes before
    // the lines, which it would otherwise cover.
    if (paragraph.shading != 0 && inTable) {
      FillParagraphBackground(surface, paragraph, joins,
                              tables.GetTextColour(paragraph.shading, environment.background));
    }
    for (const TextLine& line : paragraph.lines) {
      TRY(DrawAlignedLine(line, environment, surface, selected));
    }
    if (paragraph.border.style != BorderStyle::None) {
      DrawParagraphBorder(surface, paragraph, joins,
                          tables.GetTextColour(paragraph.border.colour, environment.textColour));
    }
  }
  return {};
}

}  // namespace krv
