// Gives the formatted texts of a display the items and pictures that they name.
#pragma once

#include "render/display/display_record.h"

namespace krv {

class DisplayTextHost : public TextHost {
 public:
  explicit DisplayTextHost(const DisplayRecord& display) : display_(display) {}

  // For a text element; for a header or footer, without one.
  TextEnvironment Environment(const DisplayElement* element = nullptr) const;

  std::optional<int> AnswerColumns(std::string_view itemName) const override;
  Status PlayEmbeddedMetafile(gui::Surface& surface, const PictureBlock& picture,
                              gui::Point topLeft) const override;

 private:
  const DisplayRecord& display_;
};

}  // namespace krv
