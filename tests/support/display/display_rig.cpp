#include "tests/support/display/display_rig.h"

#include "samples/builder/require.h"

namespace test {

using namespace krv;

namespace {

constexpr std::string_view kFileName = "displays.res";
constexpr std::string_view kDisplayName = "Page";

}  // namespace

Result<std::unique_ptr<DisplayRecord>> DisplayRig::Compile(const samples::Stream& display,
                                                           gui::Surface& surface,
                                                           gui::Window window, Expand expand) {
  // The context refers to the store, so it goes first, and both go before the file they were
  // opened on is written anew.
  context_.reset();
  store_.reset();
  file.Object(td::kDisplay, kDisplayName) = display;
  file.Write(kFileName);
  store_ = samples::Require(ObjectStore::OpenObjectStore(kFileName));
  // The rig is passed four times, once for each interface it implements. The context also refers
  // to the public text and word break rules, so a test can change those and recompile.
  context_.emplace(DisplayContext{*store_, *this, *this, *this, *this, text, wordBreaks});
  return Recompile(surface, window, expand);
}

Result<std::unique_ptr<DisplayRecord>> DisplayRig::Recompile(gui::Surface& surface,
                                                             gui::Window window, Expand expand) {
  // Needs an earlier Compile, which opens the store and fills the context.
  ObjectHandle object = TRY(store_->OpenObject(td::kDisplay, kDisplayName));
  return CompileDisplay(*context_, window, surface, object, expand);
}

Result<std::string> DisplayRig::ExpandText(std::string_view source, DisplayElementKind) {
  // The brackets show in the output which text was expanded: "Name" becomes "(Name)".
  return "(" + std::string(source) + ")";
}

Result<std::string> DisplayRig::ExpandPath(std::string_view path) {
  TRY(Note("path", path));
  return std::string(path);
}

std::optional<int> DisplayRig::AnswerColumns(std::string_view itemName) const {
  // An item that the test has not entered has no answer, which differs from a count of 0.
  const auto found = answerColumns.find(itemName);
  return found == answerColumns.end() ? std::nullopt : std::optional(found->second);
}

Status DisplayRig::PlaySoundElement(DisplayElement& soundButton) {
  soundButton.As<ItemButton>().autoPlay = false;
  return Note("play", soundButton.name);
}

Status DisplayRig::StartApplication(const ItemButton& button) {
  return Note("start", button.program);
}

Status DisplayRig::OpenExhibit(std::string_view name) {
  return Note("exhibit", name);
}

Status DisplayRig::RunCommand(std::string_view name, gui::Window) {
  return Note("run", name);
}

gui::WindowProcedure DisplayRig::TimeRemainingProcedure(DisplayElement& element) {
  element.size = kTimeWindowSize;
  return [](gui::Msg&) { return gui::Reply::Default; };
}

gui::WindowProcedure DisplayRig::MakeProcedure(DisplayRecord&, DisplayElement& element) {
  // The procedure keeps references to the rig and the element, so both must outlive the window
  // that uses it.
  return [this, &element](gui::Msg& message) {
    if (message.id == WM_SETDISPLAY) calls.push_back("show " + element.name);
    return gui::Reply::Default;
  };
}

Result<std::unique_ptr<AnswerArea>> DisplayRig::LoadArea(DisplayContext& context,
                                                         DisplayElement& element) {
  // The element's own name is the name of the area's object, which must be in the same store.
  ObjectHandle object = TRY(context.store.OpenObject(td::kDisplay, element.name));
  auto area = std::make_unique<AnswerArea>();
  area->size = kAreaSize;
  area->display = TRY(CompileDisplay(context, element.window, object, Expand::No));
  return area;
}

Result<gui::Size> DisplayRig::MeasureGraph(gui::Surface&, const DisplayElement& element) {
  // The width is the element's own; only the height is made up.
  return gui::Size{element.size.width, kGraphHeight};
}

Status DisplayRig::DrawGraph(gui::Surface&, const DisplayElement& element) {
  return Note("graph", element.name);
}

Status DisplayRig::Note(std::string_view verb, std::string_view name) {
  // Notes read like "play Bell": the verb, a space and the name.
  calls.push_back(sys::Format("%s %s", verb, name));
  return {};
}

std::string EllipseMetafile(gui::Color colour) {
  sys::ByteWriter records;
  const auto record = [&](int function, std::initializer_list<int> words) {
    // A record's size is in 16-bit words and includes itself: two words for the size, one for the
    // function, then the arguments. The window extent, with two arguments, has size 5.
    records.U32(3 + words.size()).U16(function);
    for (const int word : words) records.I16(word);
  };
  record(0x020C, {100, 100});                                           // window extent
  record(0x02FC, {0, colour.red | colour.green << 8, colour.blue, 0});  // make a brush
  record(0x012D, {0});                                                  // select it
  record(0x0418, {100, 100, 0, 0});                                     // ellipse
  // A record with function 0 and no arguments ends the metafile.
  record(0, {});
  sys::ByteWriter header;
  // The total is in words as well: 9 for this header and 26 for the five records make 35. The 7 is
  // the size of the largest record, which has four arguments.
  header.U16(1).U16(9).U16(0x300).U32(9 + records.size() / 2).U16(1).U32(7).U16(0);
  return header.data() + records.data();
}

std::string PlaceableEllipse(gui::Color colour, gui::Size size) {
  sys::ByteWriter header;
  header.U32(0x9AC6CDD7).U16(0).I16(0).I16(0).I16(size.width).I16(size.height);
  return header.U16(96).U32(0).U16(0).data() + EllipseMetafile(colour);
}

std::string PlainBmp(gui::Color colour, gui::Size size) {
  // One bit for each pixel, in rows filled up to 4 bytes: a width of 33 takes 8 bytes. All bits
  // are 0, so each pixel has the first colour of the palette.
  const std::string rows((size.width + 31) / 32 * 4 * size.height, '\0');
  sys::ByteWriter bmp;
  // The pixels begin at byte 62, after 14 bytes of file header, 40 of picture header and two
  // palette entries of 4.
  bmp.Bytes("BM").U32(62 + rows.size()).U32(0).U32(62);
  bmp.U32(40).I32(size.width).I32(size.height).U16(1).U16(1).Padded({}, 24);
  bmp.U8(colour.blue).U8(colour.green).U8(colour.red).Padded({}, 5);
  return bmp.Bytes(rows).data();
}

std::string PlainPcx(int colourIndex, gui::Size size) {
  return PatternPcx(size, [&](int, int) { return colourIndex; });
}

std::string PatternPcx(gui::Size size, const std::function<int(int x, int y)>& colourOf) {
  constexpr int kLongestRun = 63;
  constexpr uint8_t kRunMark = 0xC0;
  // Rows have an even number of bytes in each plane: 10 pixels take 2 bytes, and 17 take 4.
  const int bytesPerPlane = (size.width + 15) / 16 * 2;
  sys::ByteWriter pcx;
  // The bounds include their last pixel, hence the size less 1. The fields up to the padding below
  // fill the 128 bytes of a PCX header.
  pcx.U8(10).U8(3).U8(1).U8(1).I16(0).I16(0).I16(size.width - 1).I16(size.height - 1);
  pcx.I16(96).I16(480).Padded({}, 48).U8(0).U8(4).U16(bytesPerPlane).Padded({}, 60);
  std::vector<int> colours(size.width);
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) colours[x] = colourOf(x, y);
    for (int plane = 0; plane < 4; ++plane) {
      std::string bytes(bytesPerPlane, '\0');
      for (int x = 0; x < size.width; ++x) {
        // Each plane holds one bit of the colour, so colour 5 sets planes 0 and 2. The leftmost
        // pixel is the top bit: x = 10 is bit 5 of byte 1.
        bytes[x / 8] |= (colours[x] >> plane & 1) << (7 - x % 8);
      }
      for (size_t at = 0; at < bytes.size();) {
        size_t run = 1;
        while (at + run < bytes.size() && run < kLongestRun && bytes[at + run] == bytes[at]) ++run;
        const uint8_t byte = bytes[at];
        // A byte of 0xC0 or more would be read as a run mark, so it needs one even when it stands
        // alone: a single 0xFF becomes C1 FF, three zeros C3 00, and a single 0x41 just 41.
        if (run > 1 || byte >= kRunMark) pcx.U8(kRunMark + run);
        pcx.U8(byte);
        at += run;
      }
    }
  }
  return pcx.data();
}

std::string GraphicObject(const std::vector<std::string>& images) {
  sys::ByteWriter object;
  object.U16(1).U16(images.size());
  // Offsets count from the start of the object, past the two leading numbers and the table. Two
  // images of 100 and 50 bytes lie at 12 and 112.
  size_t offset = 4 + 4 * images.size();
  for (const std::string& image : images) object.U32(std::exchange(offset, offset + image.size()));
  for (const std::string& image : images) object.Bytes(image);
  return object.data();
}

}  // namespace test
