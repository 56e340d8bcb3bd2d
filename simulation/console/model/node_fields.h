// What each class of node adds to its base, in the order of the simulation file.
#pragma once

#include <array>
#include <cstdint>

#include "simulation/console/model/console_node.h"

namespace halvorn {

// Numbers that stand for a choice stay plain integers: a file may hold any value.
enum UserKind : int32_t { kUser, kGroup, kEveryone };
enum AccessKind : int32_t { kSingleComputer, kGroupOfComputers, kDomainName };
enum ContentSource : int32_t { kLocalDirectory, kNetworkShare, kRedirection };
enum ExecutePermission : int32_t { kNoExecute, kScriptOnly, kExecute };
enum DefaultAccess : int32_t { kGrantedByDefault, kDeniedByDefault };

enum LogField {
  kLogDate,
  kLogTime,
  kLogClientAddress,
  kLogUserName,
  kLogServiceName,
  kLogServerName,
  kLogServerAddress,
  kLogServerPort,
  kLogMethod,
  kLogUriStem,
  kLogUriQuery,
  kLogHttpStatus,
  kLogWin32Status,
  kLogBytesSent,
  kLogBytesReceived,
  kLogTimeTaken,
  kLogProtocolVersion,
  kLogUserAgent,
  kLogCookie,
  kLogReferer,
  kLogFieldCount,
};

struct TUserInfo {
  std::string Name;
  std::string Description;
  int32_t Kind = kUser;
};

// An exception to a resource's default access.
struct TTCPIPAccsObj {
  int32_t Kind = kSingleComputer;
  std::string Address;  // of the computer or the network, or the domain name
  std::string Mask;     // of a group

  std::string GetDisplayText() const {
    return Kind == kGroupOfComputers ? Address + '(' + Mask + ')' : Address;
  }
};
using AccessList = std::vector<TTCPIPAccsObj>;

// The table of the emulated name server, as parallel lists.
struct RootFields {
  StringList HostNames;
  StringList HostAddresses;
};

struct SnapinFields {
  StringList ErrorTexts;  // the default text of each custom-error row
};

struct ServerFields {
  bool LimitNetworkUse = false;
  int32_t MaxNetworkUse = 0;
  int32_t ConnectionType = kLocalDirectory;
  std::string LocalPath;  // a computer keeps the text of its "Local" column here
  std::string StatusText;
  StringList MimeTypes;
  StringList MimeExtensions;  // sorted, and parallel to the types
};

struct ContentFields {
  bool ReadAccess = false;
  bool WriteAccess = false;
  bool LogAccess = false;
  bool DirectoryBrowsing = false;
  bool IndexThisDirectory = false;
  bool BrandrelWeb = false;
  bool EnableDefaultDocument = false;
  bool EnableDocumentFooter = false;
  std::string DocumentFooter;
  bool AllowAnonymous = false;
  bool BasicAuthentication = false;
  bool WindowsNTChallenge = false;
  bool PasswordSync = false;
  int32_t Permissions = kNoExecute;  // FTP keeps its directory listing style here
  int32_t AccessDefault = kGrantedByDefault;
  std::string NetworkShare;
  std::string State;
  std::string BasicAuthDomain;
  std::string AnonymousUserName;
  std::string AnonymousPassword;
  StringList Documents;
  StringList CustomHeaders;
  StringList ErrorCodes;
  StringList ErrorKinds;
  StringList ErrorContents;
  AccessList GrantList;  // those denied while access is granted by default
  AccessList DenyList;   // those granted while access is denied by default
  bool EnableContentExpiration = false;
  int32_t ContentExpirationType = 0;
  int32_t ContentAfterAmount = 0;
  int32_t ContentAfterUnit = 0;
  double ContentOn = 0;  // days; the fraction is the time of day
  bool RunInSeparateMemory = false;
  std::string URLName;
  bool URLExact = false;
  bool URLDirectoryBelow = false;
  bool URLPermanent = false;
  std::string ApplicationName;
  bool ApplicationSet = false;
  std::string ConnectionUsername;
  std::string ConnectionPassword;
};

struct SiteFields {
  StringList Operators;
  std::string IPAddress;
  std::string TCPPort;
  bool EnableLogging = false;
  int32_t SiteConnectionType = 0;  // anything but 0 makes ConnectionLimit count
  int32_t ConnectionLimit = 0;
  int32_t ConnectionTimeout = 0;  // seconds
  int32_t LogFormat = 0;
  std::array<bool, kLogFieldCount> ExtendedLogFields{};
  int32_t LogPeriod = 0;
  int32_t LogFileSize = 0;
  std::string LogFileDirectory;
  std::string LogFileName;
  std::string OdbcDsn;
  std::string OdbcTable;
  std::string OdbcPassword;
  std::string OdbcUserName;
};

// The filter lists are parallel, and so are the lists of each kind of identity.
struct WebSiteFields {
  std::string SSLPort;
  std::string HostHeader;
  bool KeepAlives = false;
  int32_t PerformanceTuning = 0;
  StringList FilterNames;
  StringList FilterExecutables;
  StringList IdentityAddresses;
  StringList IdentityPorts;
  StringList SSLIdentityPorts;
  StringList IdentityHostHeaders;
  StringList SSLIdentityAddresses;
};

struct FtpSiteFields {
  StringList WelcomeMessage;
  std::string ExitMessage;
  std::string MaxConnectionsMessage;
  bool OnlyAnonymous = false;
};

// A node class with one of the structs above, which it copies, loads and saves after its base's.
template <class Base, class Fields>
class NodeWith : public Base, public Fields {
 public:
  bool Assign(const TConsoleNode& source) override {
    // The fields go first, because the base tells the views when it takes the name.
    const auto* fields = dynamic_cast<const Fields*>(&source);
    if (fields) static_cast<Fields&>(*this) = *fields;
    return Base::Assign(source) && fields;
  }
  void Load(SimReader& reader) override;
  void Save(forms::Writer& writer) const override;
};

}  // namespace halvorn
