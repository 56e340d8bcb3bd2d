// Bars that the user drags to size the control docked before them:
//
//   panel.Dock({{Align::Left, scope_}, {Align::Left, splitter_}, {Align::Client, result_}});
#pragma once

#include <memory>

#include "platform/forms/panels.h"
#include "simulation/controls/property.h"

namespace halvorn {

enum TSpliterBevel { sbvNone, sbvLowered, sbvRaised, sbvDiped };

// 3 pixels thick unless SetWidth or SetHeight says otherwise.
class TVeskSplitter : public forms::PaintBox {
 public:
  TVeskSplitter();
  ~TVeskSplitter() override;

  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int width);

  Property<TSpliterBevel> Bevel{this, sbvRaised};
  Property<gui::Color> Color{this, gui::system_color::kButtonFace};
  int MinSize = 30;
  forms::Event OnMoved;

 protected:
  bool vertical() const;
  void Paint(gui::Surface& surface) override;
  void MouseDown(const forms::MouseEvent& event) override;
  void MouseMove(const forms::MouseEvent& event) override;
  void MouseUp(const forms::MouseEvent& event) override;
  // Shows where the splitter would go.
  virtual void DrawLine();

 private:
  struct Sizing;

  forms::Control* FindSizedControl() const;
  int Extent(const forms::Control& control) const;
  void CalcSplitSize(gui::Point at);
  void StopSizing();

  std::unique_ptr<Sizing> sizing_;
  int bevelWidth_ = 1;
};

// The grip of a tool-bar band, 11 pixels thick unless set.
class TCoolSplitter : public TVeskSplitter {
 public:
  TCoolSplitter();

  int HandleSpacing = 3;
  int HandleSize = 2;

 protected:
  void Paint(gui::Surface& surface) override;
  void DrawLine() override {}
};

}  // namespace halvorn
