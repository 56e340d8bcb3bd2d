/*
 * Builds a simulated server as a tree of nodes and saves it, with a small file system, as a
 * simulation file. The constructor makes the tree and finds its computer node; sites are then
 * added under that node from its master settings, and content under the sites. Making nodes needs
 * the simulation's string table, so the constructor and AddSite put it in force for their own
 * duration.
 */
#include "samples/scenario/scenario.h"

#include <utility>

#include "platform/system/scope_exit.h"
#include "resources/simulation/simulation_resources.h"
#include "simulation/console/model/default_server.h"
#include "simulation/console/model/file_system.h"
#include "simulation/console/model/sim_file.h"

namespace samples {
namespace {

using namespace halvorn;

// New nodes take texts from the simulation's string table.
auto UseSimulationResources() {
  // The caller must keep the result in a named variable: the earlier module comes back as soon as
  // the result is destroyed.
  sys::ResourceModule earlier = sys::Resources();
  sys::SetResources(sys::ResourceModule(SimulationResources()));
  return sys::ScopeExit([earlier = std::move(earlier)] { sys::SetResources(earlier); });
}

template <class Site>
Site& AddSite(TComputerNode& computer, const Site& master, std::string_view name,
              std::string_view homeDirectory) {
  // Must stay in force to the end, as the LoadString calls below read from it too.
  const auto resources = UseSimulationResources();
  Site& site = computer.Add<Site>(name);
  site.Assign(master);
  // Set after Assign, so that the values given here stand over those of the master.
  site.SetName(name);
  site.LocalPath = homeDirectory;
  site.IPAddress = LoadString(Text::StoredUnassigned);
  site.Operators = {"Administrators"};
  site.ReadAccess = site.LogAccess = site.AllowAnonymous = site.PasswordSync = true;
  site.AnonymousUserName = LoadString(Text::DefaultAnonymousUser);
  site.AnonymousPassword = LoadString(Text::DefaultAnonymousPassword);
  site.Start();
  return site;
}

}  // namespace

Scenario::Scenario() : fileSystem_(EmptyDesktop()) {
  const auto resources = UseSimulationResources();
  root_ = std::make_unique<TConsoleRootNode>();
  // The computer belongs to the tree under root_, so this pointer holds as long as the tree does,
  // even when the Scenario is moved. The cast throws if the first child is of another type.
  computer_ = &dynamic_cast<TComputerNode&>(AddServerSnapin(*root_).GetChild(0));
  AddQuickOutline(*fileSystem_);
}

TWWWNode& Scenario::AddWebSite(std::string_view name, std::string_view homeDirectory) {
  TWWWNode& site = AddSite(*computer_, computer_->MasterWWW, name, homeDirectory);
  site.TCPPort = "80";
  site.EnableDefaultDocument = true;
  site.Documents = {"Default.htm"};
  return site;
}

TFTPNode& Scenario::AddFtpSite(std::string_view name, std::string_view homeDirectory) {
  TFTPNode& site = AddSite(*computer_, computer_->MasterFTP, name, homeDirectory);
  site.TCPPort = "21";
  return site;
}

// The two lists run in parallel: a name and its address share an index.
void Scenario::AddHost(std::string_view name, std::string_view address) {
  root_->HostNames.emplace_back(name);
  root_->HostAddresses.emplace_back(address);
}

void Scenario::Save(std::string_view path) const {
  SaveSimFile(path, *root_, *fileSystem_);
}

Scenario SampleScenario() {
  Scenario scenario;
  scenario.AddHost("www.yendra.example", "192.0.2.10");
  scenario.AddHost("intranet.yendra.example", "192.0.2.20");

  TFTPNode& ftp = scenario.AddFtpSite("Default FTP Site", R"(D:\Yendra Inc.)");
  AddContent<TVirtDirNode>(ftp, "Catalog");

  TWWWNode& web = scenario.AddWebSite("Default Web Site", R"(C:\My Documents)");
  AddContent<TVirtWebDirNode>(web, "Scripts").Permissions = kScriptOnly;
  // Paths build up from the parent, here to C:\My Documents\News\Today.htm, so a parent needs its
  // LocalPath before content is added.
  AddContent<TFileNode>(AddContent<TDirNode>(web, "News"), "Today.htm");
  AddContent<TFileNode>(web, "Default.htm");
  AddContent<TFileNode>(web, "Yendra.htm");

  TWWWNode& intranet = scenario.AddWebSite("Intranet", R"(C:\Program Files)");
  intranet.IPAddress = "192.0.2.20";
  // The performance test asks for a change to 8181, so this port has to be a different one.
  intranet.TCPPort = "8080";
  intranet.HostHeader = "intranet.yendra.example";
  AddContent<TFileNode>(intranet, "HomePage.htm");
  return scenario;
}

}  // namespace samples
