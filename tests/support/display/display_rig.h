// Compiles displays without a run or a driver, and notes what they ask of those.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "render/display/display_compiler.h"
#include "render/display/display_painter.h"
#include "samples/builder/display/display.h"
#include "samples/builder/test_file.h"

namespace test {

class DisplayRig : krv::DisplayData, krv::DisplayActions, krv::DisplayWindows, krv::DisplayGraphs {
 public:
  static constexpr gui::Size kTimeWindowSize{120, 30};
  static constexpr gui::Size kAreaSize{100, 60};
  static constexpr int kGraphHeight = 70;

  // Writes the file, with the display in it, and compiles that. Ends the use of earlier displays.
  // Without a window, as for a printer. An area's object is a display and nothing else.
  krv::Result<std::unique_ptr<krv::DisplayRecord>> Compile(const samples::Stream& display,
                                                           gui::Surface& surface,
                                                           gui::Window window = {},
                                                           krv::Expand expand = krv::Expand::No);
  // The same display once more.
  krv::Result<std::unique_ptr<krv::DisplayRecord>> Recompile(gui::Surface& surface,
                                                             gui::Window window = {},
                                                             krv::Expand expand = krv::Expand::No);

  samples::TestFile file;
  krv::TestText text;
  krv::WordBreakRules wordBreaks;
  std::map<std::string, int, std::less<>> answerColumns;  // "" is the current item
  std::vector<std::string> calls;

 private:
  krv::Result<std::string> ExpandText(std::string_view text, krv::DisplayElementKind) override;
  krv::Result<std::string> ExpandPath(std::string_view path) override;
  std::optional<int> AnswerColumns(std::string_view itemName) const override;

  krv::Status PlaySoundElement(krv::DisplayElement& soundButton) override;
  krv::Status StartApplication(const krv::ItemButton& button) override;
  krv::Status OpenExhibit(std::string_view name) override;
  krv::Status RunCommand(std::string_view name, gui::Window) override;
  bool IsDdeBusy() const override { return false; }
  gui::WindowProcedure TimeRemainingProcedure(krv::DisplayElement& element) override;

  gui::WindowProcedure MakeProcedure(krv::DisplayRecord&, krv::DisplayElement& element) override;
  krv::Result<std::unique_ptr<krv::AnswerArea>> LoadArea(krv::DisplayContext& context,
                                                         krv::DisplayElement& element) override;

  krv::Result<gui::Size> MeasureGraph(gui::Surface&, const krv::DisplayElement& element) override;
  krv::Status DrawGraph(gui::Surface&, const krv::DisplayElement& element) override;

  krv::Status Note(std::string_view verb, std::string_view name);

  std::unique_ptr<krv::ObjectStore> store_;
  std::optional<krv::DisplayContext> context_;
};

// A metafile, without a placeable header, of a filled ellipse on 100 by 100 units.
std::string EllipseMetafile(gui::Color colour);
// The same as a tdWMetafile object whose bounds have the size.
std::string PlaceableEllipse(gui::Color colour, gui::Size size);
// A BMP file of one colour.
std::string PlainBmp(gui::Color colour, gui::Size size);
// A PCX image of four planes and one of their sixteen colours, in the longest runs there are.
std::string PlainPcx(int colourIndex, gui::Size size);
// A PCX image of four planes whose pixels have the colours that `colourOf` gives, in runs.
std::string PatternPcx(gui::Size size, const std::function<int(int x, int y)>& colourOf);
// A tdGraphic object of the PCX images.
std::string GraphicObject(const std::vector<std::string>& images);

}  // namespace test
