// The elements that a compiled display is made of.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/store/property.h"
#include "platform/gui/window.h"
#include "render/pictures/pictures.h"
#include "render/text/text_layout.h"

namespace krv {

struct DisplayContext;
struct DisplayRecord;

// An element's kind is the code that it was read from.
using DisplayElementKind = Property;

// The values are those that a pixel position may give in place of its x.
enum class Placement {
  Explicit = 0,
  Flow = -1,
  Centred = -2,
  Indented = -3,
  FloatLeft = -4,
  FloatRight = -5,
};

struct ElementPosition {
  Placement placement = Placement::Flow;
  gui::Point at;  // when explicit
  int inset = 0;  // when indented or floating
};

struct MarkedUpLine {
  size_t start = 0;
  size_t length = 0;
  gui::Rect box;
};

struct MarkedUpTextElement {
  std::string text;
  gui::Color colour;
  std::vector<MarkedUpLine> lines;
  size_t resumeLine = 0;
};

struct FormattedTextElement {
  FormattedText text;
  gui::Color colour;
  TextLayout layout;
  TextResume resume;
};

struct FilledRectangle {
  gui::Color colour;
};

// A bitmap, a picture file or a PCX picture.
struct PictureElement {
  gui::Bitmap bitmap;  // decoded when it is first needed
};

struct MetafileElement {
  std::optional<PlaceableMetafile> metafile;  // read when it is first needed
};

enum class BoxStyle { Sunken = 0, Border = 1, Plain = 2 };

struct ScrollBox {
  BoxStyle style = BoxStyle::Sunken;
  std::unique_ptr<DisplayRecord> display;
};

// A sound, application, exhibit or command button.
struct ItemButton {
  std::string label;
  bool autoPlay = false;
  // Of an application button, with their keywords still in them.
  std::string program;
  std::string parameters;
  std::vector<std::string> filesToCopy;
  std::string workingDirectory;
};

// What hot-area sets and free-form areas have in common.
struct AnswerArea {
  virtual ~AnswerArea();

  gui::Size size;
  std::unique_ptr<DisplayRecord> display;
};

// Stays at one address for as long as its display lives.
struct DisplayElement {
  template <class Payload>
  Payload& As() {
    return std::get<Payload>(payload);
  }
  template <class Payload>
  const Payload& As() const {
    return std::get<Payload>(payload);
  }
  // Of a hot-area set or a free-form area; null until it is loaded.
  AnswerArea* area() const;

  DisplayElementKind kind{};
  ElementPosition position;
  gui::Size size;  // as the stream gives it; 0 leaves a side to the element
  int floatMargin = 0;
  // Of its object, picture file, sound, exhibit or command; for a group score graph, its section.
  std::string name;

  gui::Rect rect;
  bool placed = false;

  std::variant<std::monostate, MarkedUpTextElement, FormattedTextElement, FilledRectangle,
               PictureElement, MetafileElement, ScrollBox, ItemButton, std::unique_ptr<AnswerArea>>
      payload;
  // Last, so that it goes before the things that it shows.
  gui::OwnedWindow window;
};

}  // namespace krv
