#include "platform/desktop/registered_message.h"

#include <unistd.h>

#include <QDBusConnectionInterface>

#include "platform/desktop/qt_bus.h"
#include "platform/desktop/qt_signal_relay.h"

namespace desktop {
namespace {

constexpr char kInterface[] = "org.quarnex.Window";
constexpr char kBroadcast[] = "Broadcast";
constexpr char kSignature[] = "sui";
constexpr char kBroadcastXml[] =
    "<signal name='Broadcast'><arg type='s'/><arg type='u'/><arg type='i'/></signal>";
// Handles stay positive for callers that keep them in a signed word.
constexpr int kHandleCount = 0x7FFF;

QString NameOf(WindowHandle handle) {
  return QString("org.quarnex.Window.W%1").arg(handle);
}

QString PathOf(WindowHandle handle) {
  return QString("/org/quarnex/Window/%1").arg(handle);
}

QVariantList ArgumentsOf(const RegisteredMessage& message) {
  return {ToBus(message.name), message.wParam, message.lParam};
}

}  // namespace

class MessagePort::State {
 public:
  explicit State(Receiver receiver) : receiver_(std::move(receiver)) {
    // Starting from the process id, two programs seldom try the same handle.
    for (int i = 0; i < kHandleCount && handle_ == 0 && bus_->connection().isConnected(); ++i) {
      TryHandle(1 + (getpid() + i) % kHandleCount);
    }
    relay_.handler = [this](const QDBusMessage& signal) {
      if (signal.signature() == kSignature && signal.path() != PathOf(handle_)) {
        Receive(signal.arguments());
      }
    };
    bus_->connection().connect({}, {}, kInterface, kBroadcast, &relay_, SLOT(Relay(QDBusMessage)));
  }
  ~State() {
    if (handle_ != 0) bus_->connection().unregisterService(NameOf(handle_));
  }

  WindowHandle handle() const { return handle_; }

  void Send(const QDBusMessage& message) const {
    bus_->connection().send(message);
    bus_->Flush();
  }

 private:
  void TryHandle(WindowHandle candidate) {
    const auto post = [this](const QVariantList& arguments) {
      Receive(arguments);
      return QVariantList();
    };
    object_.emplace(*bus_, PathOf(candidate), kInterface,
                    std::vector<BusObject::Method>{{"Post", kSignature, "", post}}, kBroadcastXml);
    if (object_->registered() && bus_->connection().registerService(NameOf(candidate))) {
      handle_ = candidate;
    }
  }

  // On a copy, as the receiver may destroy the port.
  void Receive(const QVariantList& arguments) const {
    const Receiver receiver = receiver_;
    receiver({FromBus(arguments[0]), arguments[1].toUInt(), arguments[2].toInt()});
  }

  std::shared_ptr<Bus> bus_ = Bus::Share();
  Receiver receiver_;
  WindowHandle handle_ = 0;
  std::optional<BusObject> object_;
  SignalRelay relay_;
};

MessagePort::MessagePort(Receiver receiver)
    : state_(std::make_unique<State>(std::move(receiver))) {}
MessagePort::~MessagePort() = default;

WindowHandle MessagePort::handle() const {
  return state_->handle();
}

void MessagePort::Post(WindowHandle to, const RegisteredMessage& message) const {
  state_->Send(MakeCall(NameOf(to), PathOf(to), kInterface, "Post", ArgumentsOf(message)));
}

void MessagePort::Broadcast(const RegisteredMessage& message) const {
  QDBusMessage signal = QDBusMessage::createSignal(PathOf(handle()), kInterface, kBroadcast);
  signal.setArguments(ArgumentsOf(message));
  state_->Send(signal);
}

}  // namespace desktop
