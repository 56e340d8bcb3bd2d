#include "platform/desktop/dde.h"

#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <limits>

#include "platform/desktop/qt_bus.h"
#include "platform/gui/loop.h"
#include "platform/system/ascii.h"
#include "platform/system/code_page.h"
#include "platform/system/format.h"

namespace desktop {
namespace {

using std::chrono::milliseconds;

constexpr char kPath[] = "/org/quarnex/Dde";
constexpr char kInterface[] = "org.quarnex.Dde";
constexpr int kNoBusTimeout = std::numeric_limits<int>::max();

// A character that a bus name cannot hold in its place becomes '-' and its code.
QString BusNameOf(std::string_view service) {
  std::string element;
  for (const char c : sys::AnsiUpper(service)) {
    const bool plain = sys::IsLetter(c) || c == '_' || (sys::IsDigit(c) && !element.empty());
    element += plain ? std::string(1, c) : sys::Format("-%02X", static_cast<uint8_t>(c));
  }
  return QString::fromStdString(sys::Format("%s.%s", kInterface, element));
}

BusObject::Answer Acknowledge(bool processed) {
  return processed ? BusObject::Answer(QVariantList()) : std::nullopt;
}

BusObject::Answer ServeConnect(const DdeService&, const QVariantList&) {
  return Acknowledge(true);
}

BusObject::Answer ServeRequest(const DdeService& service, const QVariantList& texts) {
  const auto data = service.request ? service.request(FromBus(texts[0])) : std::nullopt;
  return data ? BusObject::Answer(QVariantList{ToBus(*data)}) : std::nullopt;
}

BusObject::Answer ServePoke(const DdeService& service, const QVariantList& texts) {
  return Acknowledge(service.poke && service.poke(FromBus(texts[0]), FromBus(texts[1])));
}

BusObject::Answer ServeExecute(const DdeService& service, const QVariantList& texts) {
  return Acknowledge(service.execute && service.execute(FromBus(texts[0])));
}

std::vector<BusObject::Method> MethodsOf(DdeService description) {
  const auto service = std::make_shared<const DdeService>(std::move(description));
  // Every call names the topic first.
  const auto onTopic = [&service](auto serve) {
    return [service, serve](const QVariantList& arguments) -> BusObject::Answer {
      const std::string topic = FromBus(arguments.front());
      if (sys::AnsiUpper(topic) != sys::AnsiUpper(service->topic)) return std::nullopt;
      return serve(*service, arguments.mid(1));
    };
  };
  return {{"Connect", "s", "", onTopic(ServeConnect)},
          {"Request", "ss", "s", onTopic(ServeRequest)},
          {"Poke", "sss", "", onTopic(ServePoke)},
          {"Execute", "ss", "", onTopic(ServeExecute)}};
}

// The bus is given no time-out of its own, so NoReply can only mean that the peer has left it.
DdeError ErrorOf(const QDBusError& error) {
  switch (error.type()) {
    case QDBusError::NoReply:
    case QDBusError::ServiceUnknown:
    case QDBusError::UnknownObject:
    case QDBusError::Disconnected: return DdeError::ServerDied;
    default:
      return error.name() == "org.freedesktop.DBus.Error.NameHasNoOwner" ? DdeError::ServerDied
                                                                         : DdeError::NotProcessed;
  }
}

// Takes its own share of the bus, as the link may be destroyed while it waits.
DdeResult<QVariantList> Transact(std::shared_ptr<Bus> bus, const QDBusMessage& call,
                                 milliseconds timeout) {
  // The watcher's event is what wakes the loop.
  const QDBusPendingCallWatcher pending(bus->connection().asyncCall(call, kNoBusTimeout));
  gui::DispatchUntil([&] { return pending.isFinished(); }, timeout);
  if (!pending.isFinished()) return sys::Unexpected{DdeError::TimedOut};
  if (pending.isError()) return sys::Unexpected{ErrorOf(pending.error())};
  return pending.reply().arguments();
}

}  // namespace

class DdeServer::State {
 public:
  explicit State(DdeService service)
      : name_(BusNameOf(service.name)),
        object_(*bus_, kPath, kInterface, MethodsOf(std::move(service))),
        serving_(object_.registered() &&
                 bus_->connection()
                     .interface()
                     ->registerService(name_, QDBusConnectionInterface::QueueService)
                     .isValid()) {}
  ~State() {
    if (serving_) bus_->connection().interface()->unregisterService(name_);
  }

  bool serving() const { return serving_; }

 private:
  std::shared_ptr<Bus> bus_ = Bus::Share();
  QString name_;
  BusObject object_;
  bool serving_;
};

DdeResult<DdeServer> DdeServer::Start(DdeService service) {
  auto state = std::make_shared<State>(std::move(service));
  if (!state->serving()) return sys::Unexpected{DdeError::SystemError};
  return DdeServer(std::move(state));
}

// A link addresses the program that it met, never a later owner of the service's name.
class DdeLink::State {
 public:
  State(std::shared_ptr<Bus> bus, const QString& name, QString server, std::string_view topic)
      : bus_(std::move(bus)),
        server_(std::move(server)),
        topic_(ToBus(topic)),
        watcher_(name, bus_->connection()) {
    QObject::connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, &watcher_,
                     [this](const QString&, const QString& formerOwner) {
                       if (formerOwner == server_) ServerEnded();
                     });
  }

  bool ended() const { return ended_; }

  DdeResult<QVariantList> Call(const QString& method, QVariantList texts,
                               milliseconds timeout) const {
    if (ended_) return sys::Unexpected{DdeError::ServerDied};
    texts.prepend(topic_);
    return Transact(bus_, MakeCall(server_, kPath, kInterface, method, texts), timeout);
  }

  std::shared_ptr<std::function<void()>> onEnded = std::make_shared<std::function<void()>>();

 private:
  // Through the queue, as the handler may destroy the watcher that is reporting.
  void ServerEnded() {
    ended_ = true;
    gui::PostCall([pending = std::weak_ptr(onEnded)] {
      const auto handler = pending.lock();
      if (handler && *handler) std::exchange(*handler, nullptr)();
    });
  }

  std::shared_ptr<Bus> bus_;
  QString server_;
  QString topic_;
  QDBusServiceWatcher watcher_;
  bool ended_ = false;
};

DdeLink::DdeLink(std::unique_ptr<State> state) : state_(std::move(state)) {}
DdeLink::DdeLink(DdeLink&&) noexcept = default;
DdeLink& DdeLink::operator=(DdeLink&&) noexcept = default;
DdeLink::~DdeLink() = default;

DdeResult<DdeLink> DdeLink::Connect(std::string_view service, std::string_view topic,
                                    milliseconds timeout) {
  const std::shared_ptr<Bus> bus = Bus::Share();
  const QString name = BusNameOf(service);
  const QString server = bus->OwnerOf(name);
  if (server.isEmpty()) return sys::Unexpected{DdeError::NoConversation};
  auto state = std::make_unique<State>(bus, name, server, topic);
  // Whatever keeps a server from accepting, there is no conversation, and the caller may try again.
  if (!state->Call("Connect", {}, timeout) || state->ended()) {
    return sys::Unexpected{DdeError::NoConversation};
  }
  return DdeLink(std::move(state));
}

DdeResult<std::string> DdeLink::Request(std::string_view item, milliseconds timeout) const {
  const QVariantList answer = TRY(state_->Call("Request", {ToBus(item)}, timeout));
  if (answer.size() != 1 || answer.front().typeId() != QMetaType::QString) {
    return sys::Unexpected{DdeError::NotProcessed};
  }
  return FromBus(answer.front());
}

DdeStatus DdeLink::Poke(std::string_view item, std::string_view data, milliseconds timeout) const {
  TRY(state_->Call("Poke", {ToBus(item), ToBus(data)}, timeout));
  return {};
}

DdeStatus DdeLink::Execute(std::string_view commands, milliseconds timeout) const {
  TRY(state_->Call("Execute", {ToBus(commands)}, timeout));
  return {};
}

void DdeLink::OnServerEnded(std::function<void()> handler) {
  *state_->onEnded = std::move(handler);
}

}  // namespace desktop
