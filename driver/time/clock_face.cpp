/*
 * Draws an analogue clock in local time: the face bitmap, then two lines as hands. The caller
 * keeps the minute last drawn, and DrawClock returns early while it has not changed.
 * DrawClockButton wipes the button first and so resets that minute to force a full drawing.
 */
#include "driver/time/clock_face.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "driver/shell/driver.h"

namespace krv {
namespace {

constexpr int kMinutesPerHour = 60;
constexpr int kMinutesPerDial = 12 * kMinutesPerHour;
// Between the face and the edge of its button.
constexpr gui::Point kFaceInset{1, 1};

// `turn` is the part of the dial that the hand has covered since twelve.
void DrawHand(gui::Surface& surface, gui::Point centre, int length, double turn) {
  // Angle zero points to the right, so a quarter circle is taken off to start at twelve. As y
  // grows downwards, angles run clockwise: a turn of 0.25 gives angle 0, three o'clock.
  const double angle = turn * 2 * std::numbers::pi - std::numbers::pi / 2;
  surface.Line(centre, centre + gui::Point{static_cast<int>(std::cos(angle) * length),
                                           static_cast<int>(std::sin(angle) * length)});
}

}  // namespace

Status DrawClock(const Driver& driver, gui::Surface& surface, gui::Point at, int& lastMinute) {
  const gui::Bitmap& face = driver.time.clockFace;
  if (!face) return Fail(Message::InternalError);
  const sys::DateTime now = sys::ToLocalTime(sys::Now());
  const int minute = now.hour * kMinutesPerHour + now.minute;
  if (std::exchange(lastMinute, minute) == minute) return {};

  const gui::Point centre{face.size().width / 2, face.size().height / 2};
  const int minuteHand = std::min(centre.x, centre.y) + 1;
  // A 32 by 32 face has its centre at 16, which makes the minute hand 17 long and the hour hand 5
  // * 17 / 7 + 1 = 13.
  const int hourHand = 5 * minuteHand / 7 + 1;

  const auto saved = surface.Save();
  surface.DrawBitmap(face, at);
  surface.pen = {};
  DrawHand(surface, at + centre, minuteHand, static_cast<double>(now.minute) / kMinutesPerHour);
  // The hour hand moves between the hours too: 15:30 is minute 930, 210 on the dial, and 210 / 720
  // puts it halfway from three to four.
  DrawHand(surface, at + centre, hourHand,
           static_cast<double>(minute % kMinutesPerDial) / kMinutesPerDial);
  return {};
}

Status DrawClockButton(const Driver& driver, const gui::DrawItemEvent& item, int& lastMinute) {
  const gui::Point corner = item.rect.topLeft();
  item.surface->Fill(item.rect, gui::kWhite);
  if (item.focused) item.surface->FocusRect(gui::Rect::At(corner, ClockButtonSize(driver)));
  // The fill has erased the old hands, so an unchanged minute must not stop the drawing.
  lastMinute = kNoMinuteDrawn;
  return DrawClock(driver, *item.surface, corner + kFaceInset, lastMinute);
}

gui::Size ClockButtonSize(const Driver& driver) {
  const gui::Size face = driver.time.clockFace.size();
  return {face.width + 2 * kFaceInset.x, face.height + 2 * kFaceInset.y};
}

}  // namespace krv
