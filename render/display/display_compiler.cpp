/*
 * Turns an item's stream of property codes into a DisplayRecord with its elements. CompileDisplay
 * first sets the resolution and measures the font, because unit conversion depends on both, and
 * then reads codes until EndDisplay. Placement codes and some settings are held for the elements
 * that follow, other settings go straight to the record, and an element code appends an element
 * and runs its reader. The stream has no marks between values, so each reader must take exactly
 * its own values in their order.
 */
#include "render/display/display_compiler.h"

#include <algorithm>

#include "engine/common/alert.h"
#include "engine/store/pcode.h"
#include "platform/system/scope_exit.h"
#include "render/display/element_windows.h"

namespace krv {
namespace {

constexpr int kDefaultFloatMargin = 360;  // twips
constexpr size_t kMaxName = 31;
// Reached only by an area that holds itself.
constexpr int kMaxNestingDepth = 8;

// In the order of the PC's text mode.
constexpr gui::Color kFixedColours[] = {
    {0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128},   {128, 0, 0}, {128, 0, 128},
    {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},     {0, 255, 0}, {0, 255, 255},
    {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
};

// Of fixed pitch, and as large as the device's own font.
gui::Font FindDisplayFont(const gui::Surface& surface, sys::CharacterSet characterSet) {
  constexpr int kPrintedLinesPerInch = 6;
  const gui::DeviceInfo& device = surface.device();
  // A printer with 600 pixels per inch gets a height of 100.
  const int height = device.isPrinter ? device.pixelsPerInch.height / kPrintedLinesPerInch
                                      : surface.Metrics().height;
  return {.height = -height,
          .characterSet = characterSet,
          .pitch = gui::FontPitch::Fixed,
          .family = gui::FontFamily::Modern};
}

// Chooses the font and derives the character cell from it, which ConvertDisplayUnits multiplies
// by. On screen, outside DBCS mode, the driver's own face and cell size are used; otherwise any
// fixed-pitch font of a fitting height will do.
void ChooseDisplayFont(DisplayRecord& display, gui::Surface& surface, bool onScreen) {
  const auto saved = surface.Save();
  const DisplayContext& context = display.context;
  if (onScreen && !context.text.rules.DbcsMode()) {
    display.font = {.face = context.driverFontFace,
                    .height = context.driverFontCell.height,
                    .width = context.driverFontCell.width,
                    .characterSet = sys::CharacterSet::Oem,
                    .pitch = gui::FontPitch::Fixed,
                    .family = gui::FontFamily::Modern};
  } else {
    // A test that declares no character set is written in the OEM one, on paper as on the screen.
    const bool isOem = !context.text.TestCharsetActive && !context.text.rules.DbcsMode();
    display.font =
        FindDisplayFont(surface, isOem ? sys::CharacterSet::Oem : context.text.TestCharacterSet);
  }
  surface.font = display.font;
  // Measured with the font selected, since the device may supply a size other than the one
  // requested.
  const gui::TextMetrics metrics = surface.Metrics();
  display.cell = {metrics.averageWidth, metrics.height};

  static constexpr int kStep = 8;
  // Rounds to the nearest multiple of 8, but never below 8: 11 gives 8, 12 gives 16, and 3 gives 8
  // instead of 0.
  const auto rounded = [](int size) { return std::max(kStep, (size + kStep / 2) / kStep * kStep); };
  display.roundedCell = {rounded(display.cell.width), rounded(display.cell.height)};
}

// Failures that it has not shown are those of a damaged stream.
class DisplayCompiler {
 public:
  // The display's resolution must already be set, as the default float margin is converted here:
  // 360 twips are a quarter of an inch, or 24 pixels at 96 per inch.
  DisplayCompiler(DisplayRecord& display, gui::Window window, ObjectHandle& object, Expand expand)
      : display_(display),
        context_(display.context),
        window_(window),
        object_(object),
        expand_(expand),
        floatMargin_(TwipsToPixels(kDefaultFloatMargin, display.resolution.width)) {}

  Status Compile() {
    for (;;) {
      const Property code{TRY(ReadPcodeCount(object_))};
      if (code == Property::EndDisplay) return {};
      // Both give true only after reading the code's value, so such a code must not go on to the
      // skip below, which would swallow the next one.
      if (TRY(ReadPlacement(code)) || TRY(ReadSetting(code))) continue;
      if (const ElementReader read = ReaderOf(code)) {
        TRY(AddElement(code, read));
      } else {
        // A code without a reader still has a value in the stream; stepping over it keeps the next
        // read on a code.
        TRY(SkipPcodeValue(object_, code));
      }
    }
  }

 private:
  using ElementReader = Status (DisplayCompiler::*)(DisplayElement&);

  // Null for a code that is not an element. Kinds that share a reader are told apart there by
  // element.kind.
  static ElementReader ReaderOf(Property code) {
    using enum Property;
    using Self = DisplayCompiler;
    static constexpr std::pair<Property, ElementReader> kReaders[] = {
        {MarkedUpText, &Self::ReadMarkedUpText},
        {FormattedText, &Self::ReadFormattedText},
        {FilledRectangle, &Self::ReadRectangle},
        {PcxPicture, &Self::ReadPicture},
        {Bitmap, &Self::ReadPicture},
        {PictureFile, &Self::ReadPicture},
        {Metafile, &Self::ReadMetafile},
        {TestScoreGraph, &Self::ReadGraph},
        {SectionScoreGraph, &Self::ReadGraph},
        {GroupScoreGraph, &Self::ReadGraph},
        {FloatClear, &Self::ReadNothing},
        {ScrollBox, &Self::ReadScrollBox},
        {SoundButton, &Self::ReadSoundButton},
        {ApplicationButton, &Self::ReadApplicationButton},
        {ApplicationButtonInDirectory, &Self::ReadApplicationButton},
        {ExhibitButton, &Self::ReadNamingButton},
        {CommandButton, &Self::ReadNamingButton},
        {TimeRemaining, &Self::ReadTimeRemaining},
        {HotAreaSet, &Self::ReadArea},
        {FreeFormArea, &Self::ReadArea},
    };
    for (const auto& [kind, read] : kReaders) {
      if (kind == code) return read;
    }
    return nullptr;
  }

  // The values of a stream.

  Result<int> Word() { return TRY(ReadPcodeWord(object_)); }
  Result<std::string> String() { return ReadPcodeString(object_); }

  Result<std::string> Name() {
    std::string name = TRY(String());
    // Longer names fail instead of being cut, which could make them match another item.
    if (name.size() > kMaxName) return Fail(Internal::AssertData);
    return name;
  }

  Result<gui::Point> Pair() {
    // Read in its own statement so that x is surely taken from the stream before y.
    const int x = TRY(Word());
    return gui::Point{x, TRY(Word())};
  }

  Result<gui::Point> Position() {
    return ConvertDisplayUnits(display_, TRY(Pair()), UnitBase::Position);
  }

  Result<gui::Size> Size() {
    const gui::Point size = ConvertDisplayUnits(display_, TRY(Pair()), UnitBase::Size);
    return gui::Size{size.x, size.y};
  }

  // Widths convert along x and insets along y, because a cell's width and height differ. The
  // unused coordinate is 0 and is ignored.
  Result<int> Width() { return ConvertDisplayUnits(display_, {TRY(Word()), 0}, UnitBase::Size).x; }
  Result<int> Inset() {
    return ConvertDisplayUnits(display_, {0, TRY(Word())}, UnitBase::Position).y;
  }

  // An index beyond the table wraps round.
  Result<gui::Color> FixedColour() {
    return kFixedColours[TRY(ReadPcodeCount(object_)) % std::size(kFixedColours)];
  }

  // The codes that are not elements. These two give whether the code was theirs.

  Result<bool> ReadPlacement(Property code) {
    switch (code) {
      case Property::Position: position_ = {Placement::Explicit, TRY(Position())}; return true;
      case Property::PixelPosition: {
        const gui::Point at = TRY(Pair());
        // A negative x from FloatRight's value upwards is a Placement and not a coordinate. A
        // lower one stays an explicit position. The pair is in pixels already, so no units are
        // converted.
        const bool special = at.x < 0 && Placement{at.x} >= Placement::FloatRight;
        position_ = {special ? Placement{at.x} : Placement::Explicit, at, at.y};
        return true;
      }
      case Property::Centered: position_ = {Placement::Centred}; return true;
      case Property::FlowOffset:
        position_ = {.placement = Placement::Indented, .inset = TRY(Inset())};
        return true;
      case Property::FloatLeft:
      case Property::FloatRight:
        // Only the placement and inset change here, while the other codes replace the whole
        // position.
        position_.placement =
            code == Property::FloatLeft ? Placement::FloatLeft : Placement::FloatRight;
        position_.inset = TRY(Inset());
        ++display_.floatCount;
        return true;
      default: return false;
    }
  }

  // How long a setting lasts depends on where it goes: the text colour serves one element, the
  // float margin and box style hold until changed, and those stored in the record apply to the
  // whole display, the last one winning.
  Result<bool> ReadSetting(Property code) {
    // clang-format off
    switch (code) {
      case Property::TextColor:       textColour_ = TRY(FixedColour()); break;
      case Property::BackgroundColor: display_.background = TRY(FixedColour()); break;
      case Property::FloatMargin:     floatMargin_ = TRY(Width()); break;
      case Property::ContentWidth:    display_.contentWidth = TRY(Width()); break;
      case Property::Margin:          display_.margin = TRY(Width()); break;
      case Property::BoxStyle:        boxStyle_ = BoxStyle{TRY(Word())}; break;
      case Property::WindowSize:      TRY(ReadWindowSize()); break;
      case Property::FontTable:       TRY(ReadDisplayFontTable()); break;
      case Property::ColorTable:      TRY(ReadColourTable()); break;
      default: return false;
    }
    // clang-format on
    return true;
  }

  Status ReadWindowSize() {
    const bool fullScreen = TRY(ReadPcodeByte(object_)) != 0;
    display_.windowSizing = fullScreen ? WindowSizing::FullScreen : WindowSizing::Given;
    // A size follows in the stream only when the window is not full screen.
    if (!fullScreen) display_.windowSize = TRY(Size());
    return {};
  }

  Status ReadDisplayFontTable() {
    // A later table replaces an earlier one instead of adding to it. A count of 0 or less leaves
    // it empty.
    display_.tables.fonts.clear();
    for (int left = TRY(Word()); left > 0; --left) {
      const int family = TRY(Word());
      display_.tables.fonts.push_back({family, TRY(Name()), context_.text.TestCharacterSet});
    }
    return {};
  }

  Status ReadColourTable() {
    display_.tables.colours.clear();
    for (int left = TRY(Word()); left > 0; --left) {
      gui::Color& colour = display_.tables.colours.emplace_back();
      // The stream gives one byte for each part, red first.
      for (uint8_t* part : {&colour.red, &colour.green, &colour.blue}) {
        *part = TRY(ReadPcodeByte(object_));
      }
    }
    return {};
  }

  // The elements.

  Status AddElement(DisplayElementKind kind, ElementReader read) {
    DisplayElement& element = display_.elements.emplace_back();
    // Set before the reader runs, because several readers branch on the kind.
    element.kind = kind;
    // Taking the position resets it, so a placement code counts for one element and the next
    // starts from the default.
    element.position = std::exchange(position_, {});
    element.floatMargin = floatMargin_;
    TRY((this->*read)(element));
    // Reset after any element, not just after text: a colour code followed by a picture does not
    // reach the text behind the picture.
    textColour_ = gui::kBlack;
    return {};
  }

  Result<std::string> Text(DisplayElementKind kind) {
    std::string text = TRY(String());
    // Button references are expanded even under Expand::No, which holds back only the data. They
    // go first, so the data's expansion sees their result.
    text = TRY(context_.buttonReferences.ExpandButtonRefs(text, context_.text.rules));
    if (expand_ == Expand::No) return text;
    return context_.data.ExpandText(text, kind);
  }

  Status ReadNothing(DisplayElement&) { return {}; }

  Status ReadMarkedUpText(DisplayElement& element) {
    std::string text = TRY(Text(element.kind));
    // Cuts at the first zero character. Without one, find gives npos and the minimum keeps the
    // full size. Formatted text is stored without this step or the tab replacement.
    text.resize(std::min(text.size(), text.find('\0')));
    std::ranges::replace(text, '\t', ' ');
    element.payload = MarkedUpTextElement{std::move(text), textColour_};
    return {};
  }

  Status ReadFormattedText(DisplayElement& element) {
    element.payload = FormattedTextElement{TRY(Text(element.kind)), textColour_};
    return {};
  }

  Status ReadRectangle(DisplayElement& element) {
    const gui::Point topLeft = TRY(Position());
    // The pair holds the lower right corner, not an extent: from (10, 20) to (110, 60) the size is
    // 100 by 40.
    const auto [right, bottom] = TRY(Size());
    // Replaces the position that AddElement took from an earlier placement code.
    element.position = {Placement::Explicit, topLeft};
    element.size = {right - topLeft.x, bottom - topLeft.y};
    element.payload = FilledRectangle{TRY(FixedColour())};
    return {};
  }

  Status ReadPicture(DisplayElement& element) {
    // A PCX picture has no size in the stream, so reading one would eat into its name.
    if (element.kind != Property::PcxPicture) element.size = TRY(Size());
    // A picture file is read without the length limit on names, as a path can exceed it.
    element.name = TRY(element.kind == Property::PictureFile ? String() : Name());
    element.payload = PictureElement{};
    return {};
  }

  Status ReadMetafile(DisplayElement& element) {
    // The first word tells whether the size is in display units or in pixels. Negative pixel sizes
    // become 0.
    if (const bool inUnits = TRY(Word()) != 0; inUnits) {
      element.size = TRY(Size());
    } else {
      const auto [width, height] = TRY(Pair());
      element.size = {std::max(0, width), std::max(0, height)};
    }
    element.name = TRY(Name());
    element.payload = MetafileElement{};
    return {};
  }

  Status ReadGraph(DisplayElement& element) {
    // Only the group graph has a name in the stream, ahead of its size.
    if (element.kind == Property::GroupScoreGraph) element.name = TRY(Name());
    element.size = TRY(Size());
    return {};
  }

  Status ReadScrollBox(DisplayElement& element) {
    element.name = TRY(Name());
    element.size = TRY(Size());
    // The box style must be in the payload before the window is created from the element.
    element.payload = ScrollBox{boxStyle_};
    return CreateScrollBox(display_, window_, element, expand_);
  }

  Status ReadSoundButton(DisplayElement& element) {
    ItemButton& button = element.payload.emplace<ItemButton>();
    button.autoPlay = TRY(ReadPcodeByte(object_)) != 0;
    button.label = TRY(String());
    element.name = TRY(Name());
    return CreateItemButton(display_, window_, element);
  }

  Status ReadApplicationButton(DisplayElement& element) {
    ItemButton& button = element.payload.emplace<ItemButton>();
    button.label = TRY(String());
    button.program = TRY(String());
    button.parameters = TRY(String());
    element.size = TRY(Size());
    button.filesToCopy = TRY(ReadPcodeStringList(object_));
    // Only this kind has a directory after its list of files; for the other, the next value is
    // already a new code.
    if (element.kind == Property::ApplicationButtonInDirectory) {
      button.workingDirectory = TRY(String());
    }
    return CreateApplicationButton(display_, window_, element);
  }

  // An exhibit or command button.
  Status ReadNamingButton(DisplayElement& element) {
    element.payload = ItemButton{.label = TRY(String())};
    element.name = TRY(Name());
    element.size = TRY(Size());
    return CreateItemButton(display_, window_, element);
  }

  Status ReadTimeRemaining(DisplayElement& element) {
    return CreateTimeWindow(display_, window_, element);
  }

  Status ReadArea(DisplayElement& element) {
    const bool hot = element.kind == Property::HotAreaSet;
    // Kept as a result instead of leaving through TRY, so that an unreadable name ends in the same
    // message as a window that cannot be made.
    Result<std::string> name = Name();
    if (name) element.name = *std::move(name);
    const Status made = !name ? Status(PassOn(name.error()))
                        : hot ? CreateHotAreaWindow(display_, window_, element)
                              : CreateFreeFormWindow(display_, window_, element);
    // An error already shown passes through unchanged, which spares the user a second message. Any
    // other becomes one that says which kind of area failed.
    if (made || made.error().shown) return made;
    return FailFatally(Message::CannotReadItem, hot ? "hot area" : "free-form");
  }

  DisplayRecord& display_;
  DisplayContext& context_;
  const gui::Window window_;
  ObjectHandle& object_;
  const Expand expand_;

  // For the next element.
  ElementPosition position_;
  gui::Color textColour_ = gui::kBlack;
  int floatMargin_;
  BoxStyle boxStyle_ = BoxStyle::Sunken;
};

}  // namespace

Result<std::unique_ptr<DisplayRecord>> CompileDisplay(DisplayContext& context, gui::Window window,
                                                      gui::Surface& surface, ObjectHandle& object,
                                                      Expand expand) {
  // Counted before the check, and lowered by the guard on every way out, the failing ones
  // included. Displays nested 8 deep pass; a ninth fails.
  ++context.nestingDepth;
  const sys::ScopeExit leave([&] { --context.nestingDepth; });
  if (context.nestingDepth > kMaxNestingDepth) return FailFatally(Message::InternalError);

  auto display = std::make_unique<DisplayRecord>(context);
  display->resolution = surface.device().pixelsPerInch;
  display->textState = SetParagraphDefaults(display->resolution);
  // Without a window the display is treated as bound for paper. The compiler below needs the cell
  // set here and the resolution set above.
  ChooseDisplayFont(*display, surface, static_cast<bool>(window));

  const Status compiled = DisplayCompiler(*display, window, object, expand).Compile();
  // On failure the half-built record is destroyed on return, so callers get a complete display or
  // an error.
  if (compiled) return display;
  // A nested display's failure is shown by its holder, which can name it.
  if (compiled.error().shown || context.nestingDepth > 1) return PassOn(compiled.error());
  return FailFatally(Message::CannotReadItem, "");
}

Result<std::unique_ptr<DisplayRecord>> CompileDisplay(DisplayContext& context, gui::Window window,
                                                      ObjectHandle& object, Expand expand) {
  // Needs a real window, as the surface to measure on comes from it.
  gui::Surface surface = window.GetSurface();
  return CompileDisplay(context, window, surface, object, expand);
}

// A positive value counts character cells from the base; zero or a negative one is a distance in
// twips with its sign turned. With cells 8 pixels wide and a base of 1, 5 gives 32; at 96 pixels
// per inch, -720 gives 48.
gui::Point ConvertDisplayUnits(const DisplayRecord& display, gui::Point units, UnitBase base) {
  const auto convert = [base](int value, int cell, int pixelsPerInch) {
    return value > 0 ? (value - static_cast<int>(base)) * cell
                     : TwipsToPixels(-value, pixelsPerInch);
  };
  return {convert(units.x, display.cell.width, display.resolution.width),
          convert(units.y, display.cell.height, display.resolution.height)};
}

}  // namespace krv
