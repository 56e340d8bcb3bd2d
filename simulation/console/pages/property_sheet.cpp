#include "simulation/console/pages/property_sheet.h"

#include "platform/system/format.h"
#include "simulation/console/pages/directory_pages.h"
#include "simulation/console/pages/documents_page.h"
#include "simulation/console/pages/errors_page.h"
#include "simulation/console/pages/filters_page.h"
#include "simulation/console/pages/headers_page.h"
#include "simulation/console/pages/security_pages.h"
#include "simulation/console/pages/service_pages.h"
#include "simulation/console/pages/site_pages.h"

namespace halvorn {
namespace {

constexpr gui::Size kPageSize{470, 356};

Text CaptionFormat(const TConsoleNode& node, bool master) {
  if (master && Is<TFTPNode>(&node)) return Text::FtpMasterCaption;
  if (master && Is<TWWWNode>(&node)) return Text::WwwMasterCaption;
  return Text::PropertiesCaption;
}

}  // namespace

TPropertyBase::TPropertyBase(FileDialogs& files)
    : Sheet(kPageSize, TabChange::Unchecked), files_(files) {}

std::vector<Sheet::Tab> TPropertyBase::PageSet(const TConsoleNode& node) const {
  const Tab ftpSecurity = TabOf<TFormID2008>(Text::DirectorySecurityTab);
  const Tab webSecurity = TabOf<TFormID2005>(Text::DirectorySecurityTab);
  const Tab documents = TabOf<TFormID2032>(Text::DocumentsTab, files_);
  const Tab headers = TabOf<TFormID2006>(Text::HttpHeadersTab);
  const Tab errors = TabOf<TFormID2007>(Text::CustomErrorsTab);

  switch (node.TypeId()) {
    case NodeTypeId::Computer: return {TabOf<TFormID129>(Text::ComputerTab, files_)};
    case NodeTypeId::FtpSite:
      return {TabOf<TFormID2000Ftp>(Text::FtpSiteTab),
              TabOf<TFormID2016ftp>(Text::SecurityAccountsTab),
              TabOf<TFormFTPMsgs>(Text::MessagesTab),
              TabOf<TFormID2011ftp>(Text::HomeDirectoryTab, files_), ftpSecurity};
    case NodeTypeId::FtpVirtualDirectory:
      return {TabOf<TFormID2011ftp>(Text::VirtualDirectoryTab, files_), ftpSecurity};
    case NodeTypeId::WebSite:
      return {TabOf<TFormID2000>(Text::WebSiteTab),
              TabOf<TFormID2016>(Text::OperatorsTab),
              TabOf<TFormID2031>(Text::PerformanceTab),
              TabOf<TFormID2009>(Text::IsapiFiltersTab),
              TabOf<TFormID2011>(Text::HomeDirectoryTab, files_),
              documents,
              webSecurity,
              headers,
              errors};
    case NodeTypeId::WebVirtualDirectory:
      return {TabOf<TFormID2011>(Text::VirtualDirectoryTab, files_), documents, webSecurity,
              headers, errors};
    case NodeTypeId::File:
      return {TabOf<TFormID2011File>(Text::File), TabOf<TFormID2005>(Text::FileSecurityTab),
              headers, errors};
    case NodeTypeId::Directory:
      return {TabOf<TFormID2011>(Text::DirectoryTab, files_), documents, webSecurity, headers,
              errors};
    default: return {};
  }
}

bool SetupPropertySheet(TConsoleNode& node, bool master, TPropertyBase& sheet) {
  std::vector<Sheet::Tab> tabs = sheet.PageSet(node);
  if (tabs.empty()) return false;
  sheet.Setup(sys::Format(LoadString(CaptionFormat(node, master)), node.Name()), std::move(tabs),
              node, node.Parent());
  return true;
}

}  // namespace halvorn
