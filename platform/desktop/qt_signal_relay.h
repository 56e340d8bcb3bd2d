// Hands a bus signal to a function, as the toolkit delivers one only to a slot.
#pragma once

#include <QDBusMessage>
#include <QObject>
#include <functional>

#include "platform/gui/qt_session.h"

namespace desktop {

class SignalRelay : public QObject {
  Q_OBJECT

 public:
  std::function<void(const QDBusMessage&)> handler;  // it may destroy the relay

 public slots:
  void Relay(const QDBusMessage& signal) {
    const auto call = handler;
    gui::CallProgramFromToolkit([&] { call(signal); });
  }
};

}  // namespace desktop
