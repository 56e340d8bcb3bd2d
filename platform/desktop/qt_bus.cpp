#include "platform/desktop/qt_bus.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QDBusConnectionInterface>
#include <algorithm>
#include <thread>

#include "platform/gui/qt_session.h"
#include "platform/system/code_page.h"
#include "platform/system/path.h"

namespace desktop {
namespace {

constexpr char kAddressVariable[] = "DBUS_SESSION_BUS_ADDRESS";
constexpr char kConnectionName[] = "quarnex";
constexpr std::chrono::seconds kDaemonStartLimit{30};

// Runs the daemon until its own input ends, which is when the last program that holds the other end
// of that pipe has gone, however it went. A daemon has no such option of its own.
constexpr char kPrivateBusScript[] =
    "dbus-daemon --session --nofork --print-address </dev/null & exec >&-; "
    "read -r line; kill $!; wait";

QDBusConnection ConnectTo(const std::string& address) {
  QDBusConnection::disconnectFromBus(kConnectionName);
  return QDBusConnection::connectToBus(QString::fromStdString(address), kConnectionName);
}

std::optional<std::string> SessionAddress() {
  if (std::optional<std::string> address = sys::GetEnvironment(kAddressVariable)) {
    if (!address->empty()) return address;
  }
  const std::optional<std::string> runtime = sys::GetEnvironment("XDG_RUNTIME_DIR");
  if (!runtime || access((*runtime + "/bus").c_str(), F_OK) != 0) return std::nullopt;
  return "unix:path=" + *runtime + "/bus";
}

// Gives its address. Every program started from here inherits the lifeline.
std::optional<std::string> StartPrivateBus(sys::Descriptor& lifeline) {
  sys::IoResult<sys::Pipe> input = sys::MakePipe();
  sys::IoResult<sys::Pipe> output = sys::MakePipe();
  if (!input || !output) return std::nullopt;
  const sys::IoResult<pid_t> keeper =
      sys::Spawn({"/bin/sh", "-c", kPrivateBusScript}, {.input = input->readEnd.get(),
                                                        .output = output->writeEnd.get(),
                                                        .errors = sys::SpawnOptions::kNothing,
                                                        .processGroup = 0});
  if (!keeper) return std::nullopt;
  std::thread([pid = *keeper] { sys::WaitForChild(pid); }).detach();
  lifeline = std::move(input->writeEnd);
  fcntl(lifeline.get(), F_SETFD, 0);
  output->writeEnd = sys::Descriptor();
  return sys::ReadLine(output->readEnd, kDaemonStartLimit);
}

}  // namespace

QString ToBus(std::string_view text) {
  return QString::fromStdString(sys::ToUtf8(text.substr(0, text.find('\0'))));
}

std::string FromBus(const QVariant& text) {
  return sys::FromUtf8(text.toString().toStdString());
}

std::shared_ptr<Bus> Bus::Share() {
  static std::weak_ptr<Bus> shared;
  std::shared_ptr<Bus> bus = shared.lock();
  if (!bus) shared = bus = std::make_shared<Bus>();
  return bus;
}

Bus::Bus() : connection_(QString()) {
  if (const std::optional<std::string> address = SessionAddress())
    connection_ = ConnectTo(*address);
  if (connection_.isConnected()) return;
  if (const std::optional<std::string> address = StartPrivateBus(lifeline_)) {
    setenv(kAddressVariable, address->c_str(), true);
    connection_ = ConnectTo(*address);
  }
}

Bus::~Bus() {
  Flush();
  QDBusConnection::disconnectFromBus(kConnectionName);
}

QString Bus::OwnerOf(const QString& name) const {
  return connection_.isConnected() ? connection_.interface()->serviceOwner(name).value()
                                   : QString();
}

// The bus answers in order, so any question will do.
void Bus::Flush() const {
  OwnerOf(connection_.baseService());
}

BusObject::BusObject(Bus& bus, QString path, QString interface, std::vector<Method> methods,
                     QString signalXml)
    : bus_(bus),
      path_(std::move(path)),
      interface_(std::move(interface)),
      methods_(std::move(methods)),
      signalXml_(std::move(signalXml)),
      registered_(bus.connection().registerVirtualObject(path_, this)) {}

BusObject::~BusObject() {
  if (registered_) bus_.connection().unregisterObject(path_);
}

QString BusObject::introspect(const QString&) const {
  QString xml = QString("<interface name='%1'>").arg(interface_);
  for (const Method& method : methods_) {
    xml += QString("<method name='%1'>").arg(method.name);
    for (const QChar type : method.parameters) xml += QString("<arg type='%1'/>").arg(type);
    if (!method.result.isEmpty()) {
      xml += QString("<arg type='%1' direction='out'/>").arg(method.result);
    }
    xml += "</method>";
  }
  return xml + signalXml_ + "</interface>";
}

bool BusObject::handleMessage(const QDBusMessage& call, const QDBusConnection& connection) {
  const auto method = std::ranges::find(methods_, call.member(), &Method::name);
  const bool known = method != methods_.end();
  // The toolkit answers for the standard interfaces.
  if (call.interface().isEmpty() ? !known : call.interface() != interface_) return false;
  if (!known || call.signature() != method->parameters) {
    connection.send(
        call.createErrorReply(known ? QDBusError::InvalidArgs : QDBusError::UnknownMethod,
                              "No " + call.member() + "(" + call.signature() + ")"));
    return true;
  }
  const QString refusal = interface_ + ".NotProcessed";
  const auto handler = method->handler;
  Answer answer;
  gui::CallProgramFromToolkit([&] { answer = handler(call.arguments()); });
  connection.send(answer ? call.createReply(*answer)
                         : call.createErrorReply(refusal, "Not processed"));
  return true;
}

QDBusMessage MakeCall(const QString& destination, const QString& path, const QString& interface,
                      const QString& method, const QVariantList& arguments) {
  QDBusMessage call = QDBusMessage::createMethodCall(destination, path, interface, method);
  call.setArguments(arguments);
  call.setAutoStartService(false);
  return call;
}

}  // namespace desktop
