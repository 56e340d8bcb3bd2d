// The connection to the session bus, and the objects that answer calls on it.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/posix_process.h"

namespace desktop {

// Texts on the bus are Unicode and end before any NUL.
QString ToBus(std::string_view text);
std::string FromBus(const QVariant& text);

// One connection serves all who hold it.
class Bus {
 public:
  static std::shared_ptr<Bus> Share();

  Bus();
  ~Bus();

  // Where no bus could be had, everything done with it fails.
  QDBusConnection& connection() { return connection_; }
  // Empty when nobody has the name.
  QString OwnerOf(const QString& name) const;
  // Returns when the bus has taken all that was sent.
  void Flush() const;

 private:
  QDBusConnection connection_;
  sys::Descriptor lifeline_;  // of a private bus
};

// Answers the methods of one interface at one path, from the message loop. A call with other
// arguments than its method's gets an error and reaches no handler.
class BusObject : public QDBusVirtualObject {
 public:
  using Answer = std::optional<QVariantList>;  // nothing is the error <interface>.NotProcessed
  struct Method {
    QString name;
    QString parameters;  // one letter for each
    QString result;      // one type, or none
    // It may destroy the object.
    std::function<Answer(const QVariantList&)> handler;
  };

  // `signalXml` describes the interface's signals to those who ask.
  BusObject(Bus& bus, QString path, QString interface, std::vector<Method> methods,
            QString signalXml = {});
  ~BusObject() override;

  // False when the path is taken or there is no bus.
  bool registered() const { return registered_; }

 private:
  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& call, const QDBusConnection& connection) override;

  Bus& bus_;
  QString path_;
  QString interface_;
  std::vector<Method> methods_;
  QString signalXml_;
  bool registered_;
};

// A call that never has the bus start a program.
QDBusMessage MakeCall(const QString& destination, const QString& path, const QString& interface,
                      const QString& method, const QVariantList& arguments);

}  // namespace desktop
