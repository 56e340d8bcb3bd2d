/*
 * Destroys answer areas where DisplayRecord is complete, and finds an element's area in its
 * payload, or null.
 */
#include "render/display/display_element.h"

#include "render/display/display_record.h"

namespace krv {

AnswerArea::~AnswerArea() = default;

AnswerArea* DisplayElement::area() const {
  const auto* area = std::get_if<std::unique_ptr<AnswerArea>>(&payload);
  return area ? area->get() : nullptr;
}

}  // namespace krv
