#include "render/display/display_text_host.h"

#include "platform/gui/metafile.h"

namespace krv {
namespace {

// The largest size of that shape within the box.
gui::Size FitInto(gui::Size box, gui::Size shape) {
  const int64_t width = int64_t{box.height} * shape.width / shape.height;
  if (width <= box.width) return {static_cast<int>(width), box.height};
  return {box.width, static_cast<int>(int64_t{box.width} * shape.height / shape.width)};
}

void SetPictureMapping(gui::Surface& surface, const PictureBlock& picture, gui::Point topLeft) {
  const gui::MapMode mode{picture.mappingMode};
  surface.mapping = {.viewportOrigin = surface.mapping.ToDevice(topLeft)};
  gui::SetMapMode(surface, mode);
  if (mode != gui::MapMode::Isotropic && mode != gui::MapMode::Anisotropic) return;

  const gui::Size shape{std::abs(picture.extent.width), std::abs(picture.extent.height)};
  const bool hasShape = shape.width > 0 && shape.height > 0;
  const gui::Size size =
      hasShape && picture.extent.width < 0 ? FitInto(picture.goal, shape) : picture.goal;
  // Most metafiles set a window extent of their own.
  surface.mapping.windowExtent = hasShape ? shape : size;
  surface.mapping.viewportExtent = size;
  surface.mapping.viewportOrigin.y += picture.goal.height - size.height;
}

}  // namespace

TextEnvironment DisplayTextHost::Environment(const DisplayElement* element) const {
  return {.host = *this,
          .rules = display_.context.text.rules,
          .wordBreaks = display_.context.wordBreaks,
          .tables = display_.tables,
          .cellWidth = display_.cell.width,
          .textColour = element ? element->As<FormattedTextElement>().colour : gui::kBlack,
          .background = display_.background,
          .element = element};
}

std::optional<int> DisplayTextHost::AnswerColumns(std::string_view itemName) const {
  return display_.context.data.AnswerColumns(itemName);
}

Status DisplayTextHost::PlayEmbeddedMetafile(gui::Surface& surface, const PictureBlock& picture,
                                             gui::Point topLeft) const {
  Result<ObjectHandle> object = display_.context.store.OpenObject(td::kMetafile, picture.name);
  if (!object) return Fail(Message::CannotReadGraphic);
  Result<std::string> bits = object->ReadRest();
  if (!bits || bits->size() < picture.dataSize) return Fail(Message::CannotReadGraphic);
  bits->resize(picture.dataSize);
  if (picture.goal.width == 0 || picture.goal.height == 0) return {};

  const auto saved = surface.Save();
  SetPictureMapping(surface, picture, topLeft);
  if (!gui::PlayMetafile(surface, *bits, gui::MapMode{picture.mappingMode})) {
    return Fail(Message::CannotReadGraphic);
  }
  return {};
}

}  // namespace krv
