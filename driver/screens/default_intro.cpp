#include "driver/screens/default_intro.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "driver/screens/intro_dialog.h"
#include "driver/shell/driver.h"
#include "driver/shell/krvutils.h"
#include "driver/shell/window_layout.h"
#include "engine/run/run_clock.h"
#include "render/report/template_text.h"
#include "resources/driver/intro_resources.h"

namespace krv {
namespace {

using namespace intro_dialog;

constexpr int kTitleFrameWidth = 13;
constexpr gui::TextFormats kWrapped{gui::TextFormat::WordBreak, gui::TextFormat::NoPrefix};

std::optional<Message> PassSentence(const TestSettings& settings) {
  if (!settings.graded) return Message::IntroUngraded;
  if (!settings.passExpression.empty()) return Message::IntroPassByCriteria;
  switch (settings.passRule.kind) {
    case PassRuleKind::Score: return Message::IntroPassByScore;
    case PassRuleKind::EverySection: return Message::IntroPassEverySection;
    case PassRuleKind::SectionCount: return Message::IntroPassSectionCount;
  }
  return std::nullopt;
}

std::vector<Message> BodySentences(const Run& run) {
  const TestSettings& settings = run.test.settings;
  const Message opening = run.restarted ? Message::IntroReadyToRestart : Message::IntroReadyToStart;
  // A session limit is the test's time limit as much as a test limit is.
  const auto timeSentence = [&](Message limited) {
    return HasTimeLimit(run) ? limited : Message::IntroNoTimeLimit;
  };
  if (run.test.hasAdaptiveSection) {
    return {opening, Message::IntroAdaptive, timeSentence(Message::IntroAdaptiveTimeLimit),
            Message::IntroAdaptiveNoChanges};
  }
  std::vector<Message> sentences{opening, Message::IntroItemCount};
  if (const auto pass = PassSentence(settings)) sentences.push_back(*pass);
  if (!settings.allowReview || !settings.allowChanges) sentences.push_back(Message::IntroNoChanges);
  if (!settings.allowSkipping) sentences.push_back(Message::IntroNoSkipping);
  sentences.push_back(
      timeSentence(run.restarted ? Message::IntroTimeLeft : Message::IntroTimeAllotted));
  return sentences;
}

Result<std::string> Compose(Run& run, const std::vector<Message>& strings) {
  std::string text;
  for (const Message string : strings) TRY(AppendResourceString(text, string));
  return ExpandTemplateText(run, text, TemplateLayout::Raw, FieldOutputMode::Ansi);
}

gui::Font TitleFont(gui::Window dialog) {
  const gui::Font font{.face = sys::LoadString(Message::TitleFontFace),
                       .height = std::atoi(sys::LoadString(Message::TitleFontHeight).c_str()),
                       .weight = gui::Font::kBold,
                       .pitch = gui::FontPitch::Variable};
  return font.face.empty() || font.height == 0 ? dialog.GetFont() : font;
}

class DEFAULTINTRODIALOG : public IntroDialog {
 public:
  using IntroDialog::IntroDialog;

 private:
  Status Initialize() override {
    Run& run = driver().run;
    title_ = TRY(Compose(run, {Message::IntroTitle}));
    body_ = TRY(ComposeIntroText(run));

    const gui::Size before = dialog().Bounds().size();
    PlaceFullScreenWindow(dialog(), WindowFrame::Thin);
    const int wider = dialog().Bounds().width() - before.width;
    const int higher = dialog().Bounds().height() - before.height;
    MoveDialogItemBy(kTitleArea, 0, {wider, higher / 2});
    MoveDialogItemBy(kTextArea, higher / 2, {wider, higher - higher / 2});
    MoveDialogItemBy(kPrompt, higher, {wider, 0});
    // These two only mark the places that Paint fills.
    dialog().Item(kTitleArea).Hide();
    dialog().Item(kTextArea).Hide();
    dialog().Item(kPrompt).SetColors(gui::kBlack, gui::kLightGray);
    // Esc leaves only by the Exit button.
    if (!driver().options.offerExit) {
      dialog().Item(kPrompt).SetText(TRY(RequireString(Message::IntroPromptWithoutExit)));
    }
    buttons().LayoutButtonRow();
    CenterWindow(dialog());
    return {};
  }

  Status Paint(const gui::PaintEvent& paint) override {
    gui::Surface& surface = *paint.surface;
    surface.Fill(dialog().ClientRect(), gui::kLightGray);
    surface.opaqueBackground = false;
    PaintBody(surface, dialog().Item(kTextArea).Bounds());
    PaintTitle(surface, dialog().Item(kTitleArea).Bounds());
    return {};
  }

  std::string PageName() const override { return "Standard"; }

  // A control that widens as much as the dialog stays centred.
  void MoveDialogItemBy(int id, int down, gui::Size growth) const {
    MoveControlBy(dialog(), dialog().Item(id), {0, down}, growth);
  }

  void PaintBody(gui::Surface& surface, const gui::Rect& area) const {
    surface.Fill(area, gui::kWhite);
    surface.Frame(area, gui::kBlack);
    const int inset = surface.Metrics().averageWidth;
    surface.DrawText(area.Grown(-inset, -inset), body_, kWrapped);
  }

  void PaintTitle(gui::Surface& surface, const gui::Rect& area) const {
    DrawFrame3D(surface, area);
    const auto saved = surface.Save();
    surface.font = TitleFont(dialog());
    const int inset = surface.Metrics().averageWidth + kTitleFrameWidth;
    gui::Rect room = area.Grown(-inset, -inset);
    const int height = surface.MeasureText(title_, room.width(), kWrapped).height;
    room.top += std::max(room.height() - height, 0) / 2;
    surface.DrawText(room, title_, kWrapped | gui::TextFormat::Center);
  }

  std::string title_;
  std::string body_;
};

}  // namespace

Result<std::string> ComposeIntroText(Run& run) {
  return Compose(run, BodySentences(run));
}

IntroResult ShowDefaultIntroduction(Driver& driver) {
  return DEFAULTINTRODIALOG(driver).Show();
}

}  // namespace krv
