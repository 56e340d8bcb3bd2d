#include "simulation/console/model/answer_tables.h"

#include <algorithm>
#include <iterator>

#include "platform/system/ascii.h"
#include "simulation/console/model/numbers.h"
#include "simulation/console/model/server_nodes.h"

namespace halvorn {
namespace {

// A key, and how far its names have been followed.
struct Question {
  const TConsoleNode& node;
  std::string_view key;
  AnswerWriter& out;
  int next = 1;

  std::string_view TakeName() { return GetKeyField(key, next++); }
};

// Misspelt names are those that stored answer keys use.
struct Rule {
  std::string_view name;
  bool (*answer)(Question);
};

void Emit(AnswerWriter& out, bool value) {
  out.EmitBooleanAnswer(value);
}
void Emit(AnswerWriter& out, int32_t value) {
  out.EmitIntegerAnswer(value);
}
void Emit(AnswerWriter& out, double value) {
  out.EmitFloatAnswer(value);
}
void Emit(AnswerWriter& out, const std::string& value) {
  out.EmitStringAnswer(value);
}
void Emit(AnswerWriter& out, const StringList& value) {
  out.EmitListAnswer(value);
}
void Emit(AnswerWriter& out, const AccessList& value) {
  out.EmitAccessListAnswer(value);
}

template <class Fields, class T>
bool EmitField(const Question& question, T Fields::*member) {
  const auto* fields = dynamic_cast<const Fields*>(&question.node);
  if (fields) Emit(question.out, fields->*member);
  return fields;
}

// Answers with the given fields, provided that the node has them.
template <auto... members>
bool Field(Question question) {
  return (EmitField(question, members) && ...);
}

const Rule* FindRule(std::span<const Rule> rules, std::string_view name) {
  const auto rule = std::ranges::find_if(
      rules, [name](const Rule& rule) { return sys::EqualsNoCase(rule.name, name); });
  return rule == rules.end() ? nullptr : &*rule;
}

enum class Unknown { NotAvailable, Ignored };

// Lets the key's next name choose among further rules, for nodes of one class.
template <const auto& rules, class Node = TConsoleNode, Unknown unknown = Unknown::NotAvailable>
bool OneOf(Question question) {
  if (!Is<Node>(&question.node)) return false;
  const Rule* rule = FindRule(rules, question.TakeName());
  return rule ? rule->answer(question) : unknown == Unknown::Ignored;
}

bool AnswerPath(Question question) {
  question.out.EmitStringAnswer(GetNodePath(question.node));
  return true;
}

bool AnswerName(Question question) {
  question.out.EmitStringAnswer(question.node.Name());
  return true;
}

// A row that the node does not have is not available, so that one bad key spoils no other.
bool AnswerCustomError(Question question) {
  return question.out.EmitCustomErrorAnswer(dynamic_cast<const ContentFields&>(question.node),
                                            IntegerOr(question.TakeName(), 0));
}

constexpr std::string_view kLogFieldNames[kLogFieldCount] = {
    "Date",
    "Time",
    "Client IP Address",
    "User Name",
    "Service Name",
    "Server Name",
    "Server IP",
    "Server Port",
    "Method",
    "URI Sterm",
    "URI Query",
    "HTTP Status",
    "Win32 Status",
    "Bytes Sent",
    "Bytes Received",
    "Time Taken",
    "Prolocal Version",
    "User Agent",
    "Cookie",
    "Referer",
};

bool AnswerLogField(Question question) {
  const std::string_view name = question.TakeName();
  for (size_t i = 0; i < std::size(kLogFieldNames); ++i) {
    if (!sys::EqualsNoCase(name, kLogFieldNames[i])) continue;
    Emit(question.out, dynamic_cast<const SiteFields&>(question.node).ExtendedLogFields[i]);
    return true;
  }
  return false;
}

constexpr auto AnswerMimeMap = Field<&ServerFields::MimeExtensions, &ServerFields::MimeTypes>;

constexpr Rule kDirectoryPage[] = {
    {"Application Name", Field<&ContentFields::ApplicationName>},
    {"Application Set", Field<&ContentFields::ApplicationSet>},
    {"Connection Type", Field<&ServerFields::ConnectionType>},
    {"Connection Username", Field<&ContentFields::ConnectionUsername>},
    {"Connection Password", Field<&ContentFields::ConnectionPassword>},
    {"Directory Style", Field<&ContentFields::Permissions>},
    {"Permissions", Field<&ContentFields::Permissions>},
    {"Directory Browsing", Field<&ContentFields::DirectoryBrowsing>},
    {"Brandrel Web", Field<&ContentFields::BrandrelWeb>},
    {"Index this directory", Field<&ContentFields::IndexThisDirectory>},
    {"Local Path", Field<&ServerFields::LocalPath>},
    {"Log Access", Field<&ContentFields::LogAccess>},
    {"Network Share", Field<&ContentFields::NetworkShare>},
    {"Network Directory", Field<&ContentFields::NetworkShare>},
    {"Read Access", Field<&ContentFields::ReadAccess>},
    {"Run in separate memory space", Field<&ContentFields::RunInSeparateMemory>},
    {"URL Name", Field<&ContentFields::URLName>},
    {"URL Exact", Field<&ContentFields::URLExact>},
    {"URL Directory below", Field<&ContentFields::URLDirectoryBelow>},
    {"URL Permanent", Field<&ContentFields::URLPermanent>},
    {"Write Access", Field<&ContentFields::WriteAccess>},
};
constexpr auto AnswerDirectoryProperty = OneOf<kDirectoryPage>;

constexpr Rule kPasswordAuthentication[] = {
    {"Allow Anonymous", Field<&ContentFields::AllowAnonymous>},
    {"Anonymous User Name", Field<&ContentFields::AnonymousUserName>},
    {"Anonymous Password", Field<&ContentFields::AnonymousPassword>},
    {"Password Syncronization", Field<&ContentFields::PasswordSync>},
    {"Basic Authentication", Field<&ContentFields::BasicAuthentication>},
    {"Basic Auth Domain", Field<&ContentFields::BasicAuthDomain>},
    {"Windows NT", Field<&ContentFields::WindowsNTChallenge>},
};

constexpr Rule kSecurityPage[] = {
    {"Access Default", Field<&ContentFields::AccessDefault>},
    {"Grant Access List", Field<&ContentFields::GrantList>},
    {"Deny Access List", Field<&ContentFields::DenyList>},
    {"Password Authentication", OneOf<kPasswordAuthentication>},
};
constexpr auto AnswerSecurityProperty = OneOf<kSecurityPage>;

constexpr Rule kDocumentsPage[] = {
    {"Documents", Field<&ContentFields::Documents>},
    {"Enable Default Document", Field<&ContentFields::EnableDefaultDocument>},
    {"Enable Document Footer", Field<&ContentFields::EnableDocumentFooter>},
    {"Document Footer", Field<&ContentFields::DocumentFooter>},
};

constexpr Rule kHeadersPage[] = {
    {"MIME Map", AnswerMimeMap},
    {"Custom HTTP Headers", Field<&ContentFields::CustomHeaders>},
    {"Enable Content Expiration", Field<&ContentFields::EnableContentExpiration>},
    {"Content Expiration Type", Field<&ContentFields::ContentExpirationType>},
    {"Content After", Field<&ContentFields::ContentAfterAmount, &ContentFields::ContentAfterUnit>},
    {"Content On", Field<&ContentFields::ContentOn>},
};

constexpr Rule kMessagesPage[] = {
    {"Welcome", Field<&FtpSiteFields::WelcomeMessage>},
    {"Exit", Field<&FtpSiteFields::ExitMessage>},
    {"Max Connections", Field<&FtpSiteFields::MaxConnectionsMessage>},
};

constexpr Rule kOperatorsPage[] = {
    {"Operators", Field<&SiteFields::Operators>},
};

constexpr Rule kPerformancePage[] = {
    {"Enable BandWidth Throttling", Field<&ServerFields::LimitNetworkUse>},
    {"Max Network Use", Field<&ServerFields::MaxNetworkUse>},
    {"Performance Tuning", Field<&WebSiteFields::PerformanceTuning>},
    {"HTTP Keep Alives Enabled", Field<&WebSiteFields::KeepAlives>},
};

constexpr Rule kSecurityAccountsPage[] = {
    {"Operators", Field<&SiteFields::Operators>},
    {"UserName", Field<&ContentFields::AnonymousUserName>},
    {"Password", Field<&ContentFields::AnonymousPassword>},
    {"Password Syncronization", Field<&ContentFields::PasswordSync>},
    {"Only Anonymous", Field<&FtpSiteFields::OnlyAnonymous>},
    {"Anonymous Connections", Field<&ContentFields::AllowAnonymous>},
};

constexpr Rule kGeneralLogPage[] = {
    {"Time Period", Field<&SiteFields::LogPeriod>},
    {"File Size", Field<&SiteFields::LogFileSize>},
    {"File Directory", Field<&SiteFields::LogFileDirectory>},
    {"File Name", Field<&SiteFields::LogFileName>},
};

constexpr Rule kOdbcLogPage[] = {
    {"DSN", Field<&SiteFields::OdbcDsn>},
    {"Table", Field<&SiteFields::OdbcTable>},
    {"User Name", Field<&SiteFields::OdbcUserName>},
    {"Password", Field<&SiteFields::OdbcPassword>},
};

constexpr Rule kLogPages[] = {
    {"General Properties", OneOf<kGeneralLogPage>},
    {"Extended Properties", AnswerLogField},
    {"ODBC Logging Properties", OneOf<kOdbcLogPage>},
};

constexpr Rule kSitePage[] = {
    {"Connection Type", Field<&SiteFields::SiteConnectionType>},
    {"Connection Limit", Field<&SiteFields::ConnectionLimit>},
    {"Connection Timeout", Field<&SiteFields::ConnectionTimeout>},
    {"Description", AnswerName},
    {"Enable Logging", Field<&SiteFields::EnableLogging>},
    {"Host Header", Field<&WebSiteFields::HostHeader>},
    {"IP Address", Field<&SiteFields::IPAddress>},
    {"SSL Port", Field<&WebSiteFields::SSLPort>},
    {"TCP Port", Field<&SiteFields::TCPPort>},
    {"Log Format", Field<&SiteFields::LogFormat>},
    {"Log", OneOf<kLogPages, TWwwAndFtpNode, Unknown::Ignored>},
};

constexpr Rule kContentPages[] = {
    {"Directory", AnswerDirectoryProperty},
    {"File", AnswerDirectoryProperty},
    {"Home Directory", AnswerDirectoryProperty},
    {"Virtual Directory", AnswerDirectoryProperty},
    {"Directory Security", AnswerSecurityProperty},
    {"File Security", AnswerSecurityProperty},
    {"Custom Errors", AnswerCustomError},
    {"Documents", OneOf<kDocumentsPage, TBaseGXRNode, Unknown::Ignored>},
    {"HTTP Headers", OneOf<kHeadersPage>},
    {"ISAPI Filters", Field<&WebSiteFields::FilterNames, &WebSiteFields::FilterExecutables>},
    {"Messages", OneOf<kMessagesPage>},
    {"Operators", OneOf<kOperatorsPage>},
    {"Performance", OneOf<kPerformancePage>},
    {"State", Field<&ContentFields::State>},
    {"Security Accounts", OneOf<kSecurityAccountsPage, TFTPNode>},
    {"Site", OneOf<kSitePage, TWwwAndFtpNode>},
};

constexpr Rule kComputerPage[] = {
    {"MIME Map", AnswerMimeMap},
    {"Limit Network Use", Field<&ServerFields::LimitNetworkUse>},
    {"Max Network Use", Field<&ServerFields::MaxNetworkUse>},
};

constexpr Rule kComputerPages[] = {
    {"Telvarin", OneOf<kComputerPage>},
};

constexpr Rule kPagesOfEveryNode[] = {
    {"context", AnswerPath},
    {"Caption", AnswerName},
};

}  // namespace

std::string_view GetKeyField(std::string_view key, int index) {
  char delimiter = '?';
  for (; index > 0; --index, delimiter = '.') {
    const size_t cut = key.find(delimiter);
    if (cut == key.npos) return {};
    key.remove_prefix(cut + 1);
  }
  return key.substr(0, key.find(delimiter));
}

bool AnswerProperty(const TConsoleNode& node, std::string_view key, AnswerWriter& out) {
  const Question question{node, key, out};
  if (OneOf<kPagesOfEveryNode>(question)) return true;
  return Is<TBaseGXRNode>(&node) ? OneOf<kContentPages>(question) : OneOf<kComputerPages>(question);
}

}  // namespace halvorn
