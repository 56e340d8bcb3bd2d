#include "simulation/console/model/default_server.h"

#include <iterator>

#include "simulation/console/model/standard_errors.h"

namespace halvorn {
namespace {

std::vector<TUserInfo> DefaultUsers() {
  return {
      {"Administrators", "Members can fully administer the computer", kGroup},
      {"Backup Operators", "Members can bypass file security to backup", kGroup},
      {"Everyone", "All Users", kEveryone},
      {"Guests", "Users granted guest access to the computer", kGroup},
      {"Power Users", "Members can share directories and printers", kGroup},
      {"Replicator", "Supports file replication in a domain", kGroup},
      {"Users", "Ordinary users", kGroup},
      {"Administrator", "Built-in account for administering the computer", kUser},
      {"Guest", "Built-in account for guest access to the computer", kUser},
      {"FAZD_ZG8", "Internet Server Anonymous Access", kUser},
  };
}

void SetDefaultErrors(TWWWNode& master, const TGXRNode* snapin) {
  for (const StandardError& error : kStandardErrors) {
    master.ErrorCodes.emplace_back(error.code);
    master.ErrorKinds.emplace_back("Default");
  }
  if (snapin) master.ErrorContents = snapin->ErrorTexts;
  master.ErrorContents.resize(std::size(kStandardErrors));
}

void SetDefaultLogging(TWWWNode& master) {
  master.EnableLogging = true;
  master.LogFileSize = 19;
  master.LogFileDirectory = R"(%System Root%\System32\LogFiles)";
  master.OdbcDsn = "HTTPLOG";
  master.OdbcTable = "InternetLog";
  master.OdbcUserName = "InternetAdmin";
  master.OdbcPassword = LoadString(Text::DefaultOdbcPassword);
  for (const LogField field :
       {kLogTime, kLogClientAddress, kLogMethod, kLogUriStem, kLogHttpStatus}) {
    master.ExtendedLogFields[field] = true;
  }
}

void SetDefaultService(TWWWNode& master) {
  master.LimitNetworkUse = true;
  master.MaxNetworkUse = 1000;
  master.KeepAlives = true;
  master.ConnectionTimeout = 100;
  master.ConnectionLimit = 1000;
  master.ApplicationName = "Default Application";
  master.ApplicationSet = true;
}

}  // namespace

TGXRNode& AddServerSnapin(TConsoleNode& root) {
  const bool wasLive = root.Live();
  root.SetLive(false);
  auto& snapin = root.Add<TGXRNode>("Telvarin");
  for (const StandardError& error : kStandardErrors) snapin.ErrorTexts.emplace_back(error.stored);
  AddDefaultComputer(snapin);
  root.SetLive(wasLive);
  return snapin;
}

TComputerNode& AddDefaultComputer(TConsoleNode& parent) {
  auto computer = std::make_unique<TComputerNode>();
  computer->SetName("*Local Computer*");
  computer->LocalPath = "Yes";
  computer->Users = DefaultUsers();
  SetDefaultErrors(computer->MasterWWW, FindAncestorOfClass<TGXRNode>(&parent));
  SetDefaultLogging(computer->MasterWWW);
  SetDefaultService(computer->MasterWWW);
  return static_cast<TComputerNode&>(parent.AddChild(std::move(computer)));
}

}  // namespace halvorn
