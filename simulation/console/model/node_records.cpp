// The record of every class of node. One list of a struct's fields serves loading and saving.
#include <concepts>
#include <type_traits>

#include "simulation/console/model/server_nodes.h"
#include "simulation/console/model/sim_file.h"

namespace halvorn {
namespace {

// Marks a text, or a list of them, that files hold in English.
template <class T>
struct English {
  StoredText kind;
  T& value;
};
template <class T>
English(StoredText, T&) -> English<T>;

// Loading sees the struct as it is, saving sees it const.
template <class T, class Fields>
concept Record = std::same_as<std::remove_const_t<T>, Fields>;

void Transfer(auto& file, Record<TUserInfo> auto& f) {
  file(f.Name, f.Description, f.Kind);
}

void Transfer(auto& file, Record<TTCPIPAccsObj> auto& f) {
  file(f.Kind, English{StoredText::Address, f.Address}, f.Mask);
}

void Transfer(auto& file, Record<RootFields> auto& f) {
  file(f.HostNames, f.HostAddresses);
}

void Transfer(auto& file, Record<SnapinFields> auto& f) {
  file(English{StoredText::Error, f.ErrorTexts});
}

void Transfer(auto& file, Record<ServerFields> auto& f) {
  file(f.LimitNetworkUse, f.MaxNetworkUse, f.ConnectionType,
       English{StoredText::Local, f.LocalPath}, f.StatusText, f.MimeTypes, f.MimeExtensions);
}

void Transfer(auto& file, Record<ContentFields> auto& f) {
  file(f.ReadAccess, f.WriteAccess, f.LogAccess, f.DirectoryBrowsing, f.IndexThisDirectory,
       f.BrandrelWeb);
  file(f.EnableDefaultDocument, f.EnableDocumentFooter, f.DocumentFooter);
  file(f.AllowAnonymous, f.BasicAuthentication, f.WindowsNTChallenge, f.PasswordSync);
  file(f.Permissions, f.AccessDefault, f.NetworkShare, English{StoredText::State, f.State});
  file(f.BasicAuthDomain, f.AnonymousUserName, f.AnonymousPassword);
  file(f.Documents, f.CustomHeaders);
  file(f.ErrorCodes, English{StoredText::Error, f.ErrorKinds},
       English{StoredText::Error, f.ErrorContents});
  file(f.GrantList, f.DenyList);
  file(f.EnableContentExpiration, f.ContentExpirationType, f.ContentAfterAmount, f.ContentAfterUnit,
       f.ContentOn);
  file(f.RunInSeparateMemory);
  file(f.URLName, f.URLExact, f.URLDirectoryBelow, f.URLPermanent);
  file(f.ApplicationName, f.ApplicationSet, f.ConnectionUsername, f.ConnectionPassword);
}

void Transfer(auto& file, Record<SiteFields> auto& f) {
  file(f.Operators, English{StoredText::Address, f.IPAddress}, f.TCPPort, f.EnableLogging);
  file(f.SiteConnectionType, f.ConnectionLimit, f.ConnectionTimeout, f.LogFormat);
  for (auto& logged : f.ExtendedLogFields) file(logged);
  file(f.LogPeriod, f.LogFileSize, f.LogFileDirectory, f.LogFileName);
  file(f.OdbcDsn, f.OdbcTable, f.OdbcPassword, f.OdbcUserName);
}

void Transfer(auto& file, Record<WebSiteFields> auto& f) {
  file(f.SSLPort, f.HostHeader, f.KeepAlives, f.PerformanceTuning);
  file(f.FilterNames, f.FilterExecutables);
  file(f.IdentityAddresses, f.IdentityPorts, f.SSLIdentityPorts, f.IdentityHostHeaders,
       f.SSLIdentityAddresses);
}

void Transfer(auto& file, Record<FtpSiteFields> auto& f) {
  file(f.WelcomeMessage, f.ExitMessage, f.MaxConnectionsMessage, f.OnlyAnonymous);
}

class Loader {
 public:
  explicit Loader(SimReader& reader) : reader_(reader) {}

  void operator()(auto&&... fields) { (Read(fields), ...); }

 private:
  void Read(bool& value) { value = reader_.ReadBoolean(); }
  void Read(int32_t& value) { value = reader_.ReadInteger(); }
  void Read(double& value) { value = reader_.ReadFloat(); }
  void Read(std::string& text) { text = reader_.ReadString(); }
  void Read(TConsoleNode& node) { node.Load(reader_); }
  void Read(TUserInfo& user) { Transfer(*this, user); }
  void Read(TTCPIPAccsObj& entry) { Transfer(*this, entry); }

  template <class T>
  void Read(std::vector<T>& list) {
    list.resize(reader_.ReadCount());
    for (T& entry : list) Read(entry);
  }
  void Read(English<std::string> text) {
    Read(text.value);
    reader_.Localize(text.kind, text.value);
  }
  void Read(English<StringList> texts) {
    Read(texts.value);
    for (std::string& text : texts.value) reader_.Localize(texts.kind, text);
  }

  SimReader& reader_;
};

class Saver {
 public:
  explicit Saver(forms::Writer& writer) : writer_(writer) {}

  void operator()(const auto&... fields) { (Write(fields), ...); }

 private:
  void Write(bool value) { writer_.WriteBoolean(value); }
  void Write(int32_t value) { writer_.WriteInteger(value); }
  void Write(double value) { writer_.WriteFloat(value); }
  void Write(const std::string& text) { writer_.WriteString(text); }
  void Write(const TConsoleNode& node) { node.Save(writer_); }
  void Write(const TUserInfo& user) { Transfer(*this, user); }
  void Write(const TTCPIPAccsObj& entry) { Transfer(*this, entry); }

  void Write(const std::unique_ptr<TConsoleNode>& child) {
    child->WriteTypeId(writer_);
    child->Save(writer_);
  }
  template <class T>
  void Write(const std::vector<T>& list) {
    writer_.WriteInteger(static_cast<int32_t>(list.size()) - 1);
    for (const T& entry : list) Write(entry);
  }
  template <class T>
  void Write(English<T> text) {
    Write(text.value);
  }

  forms::Writer& writer_;
};

}  // namespace

void TConsoleNode::WriteTypeId(forms::Writer& writer) const {
  writer.WriteInteger(static_cast<int32_t>(TypeId()));
}

void TConsoleNode::Load(SimReader& reader) {
  const auto level = reader.Descend();
  Loader{reader}(English{StoredText::Caption, name_});
  for (size_t left = reader.ReadCount(); left > 0; --left) AddChild(ReadNode(reader));
}

void TConsoleNode::Save(forms::Writer& writer) const {
  Saver{writer}(name_, children_);
}

template <class Base, class Fields>
void NodeWith<Base, Fields>::Load(SimReader& reader) {
  Base::Load(reader);
  Loader loader(reader);
  Transfer(loader, static_cast<Fields&>(*this));
}

template <class Base, class Fields>
void NodeWith<Base, Fields>::Save(forms::Writer& writer) const {
  Base::Save(writer);
  Saver saver(writer);
  Transfer(saver, static_cast<const Fields&>(*this));
}

template class NodeWith<TStandardViewNode, RootFields>;
template class NodeWith<TStandardViewNode, SnapinFields>;
template class NodeWith<TStandardViewNode, ServerFields>;
template class NodeWith<TGenGXRNode, ContentFields>;
template class NodeWith<TBaseGXRNode, SiteFields>;
template class NodeWith<TWwwAndFtpNode, WebSiteFields>;
template class NodeWith<TWwwAndFtpNode, FtpSiteFields>;

void TComputerNode::Load(SimReader& reader) {
  TGenGXRNode::Load(reader);
  Loader{reader}(connected_, MasterWWW, MasterFTP, Users);
}

void TComputerNode::Save(forms::Writer& writer) const {
  TGenGXRNode::Save(writer);
  Saver{writer}(connected_, MasterWWW, MasterFTP, Users);
}

}  // namespace halvorn
