/*
 * Reads free-form areas from the store and paints them. LoadFreeFormArea compiles the display,
 * then gathers the fields from a stream of property codes, with the readers above it taking the
 * values that follow a code. FreeFormWndProc paints the result and, in answer key mode, marks the
 * places of the fields. The edits themselves are not made here.
 */
#include "render/windows/free_form.h"

#include "engine/run/run.h"
#include "engine/store/pcode.h"
#include "render/windows/area_stream.h"

namespace krv {
namespace {

constexpr size_t kLongestFaceName = 32;
// Bits that may be combined in one word: 5 is Bold and StrikeOut.
enum class FieldStyle : uint16_t { Bold = 1, Italic = 2, StrikeOut = 4, Underline = 8 };

// Just the lowest bit counts, so 3 is on and 2 is off.
Result<bool> ReadSwitch(ObjectHandle& object) {
  return (TRY(ReadPcodeByte(object)) & 1) != 0;
}

Result<gui::Color> ReadColour(ObjectHandle& object) {
  gui::Color colour;
  colour.red = TRY(ReadPcodeByte(object));
  colour.green = TRY(ReadPcodeByte(object));
  colour.blue = TRY(ReadPcodeByte(object));
  return colour;
}

void SetStyle(gui::Font& font, int bits) {
  const auto has = [&](FieldStyle style) { return (bits & static_cast<int>(style)) != 0; };
  font.weight = has(FieldStyle::Bold) ? gui::Font::kBold : gui::Font::kNormal;
  font.italic = has(FieldStyle::Italic);
  font.strikeOut = has(FieldStyle::StrikeOut);
  font.underline = has(FieldStyle::Underline);
}

// Takes the properties whose value is one word. It is also where an unknown code ends up and
// fails.
Status SetFieldNumber(FreeFormField& field, Property code, int value) {
  using enum Property;
  using gui::Style;
  gui::Font& font = field.font;
  switch (code) {
    // Zero forces upper case and another value lower case. A field without this property keeps
    // forcedCase empty.
    case FieldCase: field.forcedCase = value == 0 ? Style::UpperCase : Style::LowerCase; break;
    case FieldMaxLength: field.maxLength = value; break;
    // The masks here and below drop the higher bits, so 0x22 is read as family 2.
    case FieldFamily: font.family = static_cast<gui::FontFamily>(value & 0x0F); break;
    case FieldPitch: font.pitch = static_cast<gui::FontPitch>(value & 0x03); break;
    // Kept beside the font, whose height is left unset here.
    case FieldSize: field.halfPoints = value; break;
    case FieldStyle: SetStyle(font, value); break;
    case FieldCharacterSet: font.characterSet = static_cast<sys::CharacterSet>(value & 0xFF); break;
    default: return Fail(Internal::AssertData);
  }
  return {};
}

// A value must be consumed in full, or the next code would be read from the middle of it. Codes
// not named here are taken to carry a word.
Status ReadFieldProperty(ObjectHandle& object, Property code, FreeFormField& field) {
  using enum Property;
  switch (code) {
    case FieldBorder: field.border = TRY(ReadSwitch(object)); break;
    case FieldMultiLine: field.multiLine = TRY(ReadSwitch(object)); break;
    case FieldTextColor: field.textColour = TRY(ReadColour(object)); break;
    case FieldBackground: field.background = TRY(ReadColour(object)); break;
    case FieldFace:
      // Longer names are cut to the first 32 characters; shorter ones stay whole.
      field.font.face = TRY(ReadPcodeString(object)).substr(0, kLongestFaceName);
      break;
    default: return SetFieldNumber(field, code, TRY(ReadPcodeWord(object)));
  }
  return {};
}

Result<FreeFormField> ReadFieldStart(ObjectHandle& object) {
  FreeFormField field;
  field.location = TRY(ReadPcodeWord(object));
  field.rect = TRY(ReadRect(object));
  return field;
}

void DrawFreeFormFieldOutlines(gui::Surface& surface, const FreeFormArea& area,
                               const ItemResponseState& state) {
  const auto saved = surface.Save();
  surface.pen = {.style = gui::PenStyle::Dot};
  surface.brush = gui::kNoBrush;
  surface.horizontalAlign = gui::HorizontalAlign::Right;
  for (const FreeFormField& field : area.fields) {
    // Outside the edit, which would cover it.
    const gui::Rect outline = field.rect.Grown(1, 1);
    // Drawn just for fields without a border of their own.
    if (!field.border) surface.Rectangle(outline);
    // A field whose location is unknown to the state gets no name. The name ends at the outline's
    // right edge, owing to the alignment set above.
    if (state.IsLocation(field.location)) {
      surface.TextOut({outline.right, outline.bottom}, state.records[field.location].itemName);
    }
  }
}

}  // namespace

Result<std::unique_ptr<FreeFormArea>> LoadFreeFormArea(DisplayContext& context, gui::Window window,
                                                       std::string_view name) {
  auto area = std::make_unique<FreeFormArea>();
  ObjectHandle object = TRY(OpenAreaObject(context, window, td::kFreeForm, name, *area));
  // The open field, or null between fields. It points into area->fields, which may move when it
  // grows, so it is set anew from each emplace_back.
  FreeFormField* field = nullptr;
  while (const auto code = TRY(ReadPropertyCode(object))) {
    if (code == Property::EndObject) break;
    if (code == Property::ChoiceCount) {
      // The count is not used, but has to be read to reach the next code.
      TRY(ReadPcodeWord(object));
    } else if (code == Property::WindowSize) {
      area->size = TRY(ReadAreaSize(object));
    } else if (code == Property::BeginField) {
      field = &area->fields.emplace_back(TRY(ReadFieldStart(object)));
    } else if (!field) {
      // A field's property with no field open means the object is malformed.
      return Fail(Internal::AssertData);
    } else if (code == Property::EndField) {
      field = nullptr;
    } else {
      TRY(ReadFieldProperty(object, *code, *field));
    }
  }
  return area;
}

gui::WindowProcedure FreeFormWndProc(const ItemResponseState& state, DisplayElement& element) {
  // Holds references, so the state and the element must outlive the window. Other messages, and a
  // paint before the area is loaded, get the default handling.
  return [&state, &element](gui::Msg& message) {
    if (message.id != gui::WM_PAINT || !element.area()) return gui::Reply::Default;
    const auto& area = static_cast<const FreeFormArea&>(*element.area());
    // The outlines go on top of the display, so they wait for it and are skipped if painting it
    // fails.
    if (PaintArea(area, message) && state.run.test.settings.answerKeyMode) {
      DrawFreeFormFieldOutlines(*message.As<gui::PaintEvent>().surface, area, state);
    }
    return gui::Reply::Handled;
  };
}

}  // namespace krv
