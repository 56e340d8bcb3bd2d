#include "samples/builder/display/answer_areas.h"

namespace samples {
namespace {

using krv::Property;

Stream AreaStart(gui::Size size, const Stream& display) {
  Stream stream;
  stream.Code(Property::BeginDisplay).Append(display);
  return stream.Code(Property::WindowSize).Byte(0).Word(size.width).Word(size.height);
}

void AddRect(Stream& stream, Property code, int key, gui::Rect rect) {
  stream.Code(code).Word(key).Word(rect.left).Word(rect.top).Word(rect.right).Word(rect.bottom);
}

void AddColour(Stream& stream, Property code, gui::Color colour) {
  stream.Code(code).Byte(colour.red).Byte(colour.green).Byte(colour.blue);
}

}  // namespace

HotAreas::HotAreas(gui::Size size, const Stream& display, char elsewhere)
    : stream_(AreaStart(size, display)) {
  stream_.Code(Property::HotAreaWord).Word(elsewhere);
}

HotAreas& HotAreas::Ellipse(char label, gui::Rect bounds) {
  AddRect(stream_, Property::HotEllipse, label, bounds);
  return *this;
}

HotAreas& HotAreas::Rectangle(char label, gui::Rect bounds) {
  AddRect(stream_, Property::HotRectangle, label, bounds);
  return *this;
}

HotAreas& HotAreas::Polygon(char label, std::initializer_list<gui::Point> points) {
  stream_.Code(Property::HotPolygon).Word(label).Word(static_cast<int>(points.size()));
  for (const auto [x, y] : points) stream_.Word(x).Word(y);
  return *this;
}

FreeForm::FreeForm(gui::Size size, const Stream& display) : stream_(AreaStart(size, display)) {}

FreeForm& FreeForm::Field(int location, gui::Rect rect) {
  if (inField_) stream_.Code(Property::EndField);
  inField_ = true;
  AddRect(stream_, Property::BeginField, location, rect);
  return *this;
}

FreeForm& FreeForm::NoBorder() {
  stream_.Code(Property::FieldBorder).Byte(0);
  return *this;
}

FreeForm& FreeForm::MultiLine() {
  stream_.Code(Property::FieldMultiLine).Byte(1);
  return *this;
}

FreeForm& FreeForm::UpperCase() {
  stream_.Code(Property::FieldCase).Word(0);
  return *this;
}

FreeForm& FreeForm::LowerCase() {
  stream_.Code(Property::FieldCase).Word(1);
  return *this;
}

FreeForm& FreeForm::MaxLength(int bytes) {
  stream_.Code(Property::FieldMaxLength).Word(bytes);
  return *this;
}

FreeForm& FreeForm::Colours(gui::Color text, gui::Color background) {
  AddColour(stream_, Property::FieldTextColor, text);
  AddColour(stream_, Property::FieldBackground, background);
  return *this;
}

FreeForm& FreeForm::Font(std::string_view face, int points, bool bold) {
  stream_.Code(Property::FieldFace).Text(face).Code(Property::FieldSize).Word(2 * points);
  stream_.Code(Property::FieldStyle).Word(bold);
  return *this;
}

FreeForm::operator Stream() const {
  Stream stream = stream_;
  if (inField_) stream.Code(Property::EndField);
  return stream.Code(Property::EndObject);
}

}  // namespace samples
