// Every property, changed through its control, reaches the answer with OK and not with Cancel.
#include "simulation/controls/w95slidr.h"
#include "tests/simulation/console/pages/pages_test.h"

namespace halvorn {
namespace {

// Check goes through the same steps twice on one page, first with Cancel and then with OK, so the
// steps have to work from the same starting state both times. A test with several calls to Check
// builds on what the earlier ones saved.
class PageAnswers : public PagesTest {
 protected:
  // The values are given as the answer holds them after the label.
  void Check(TConsoleNode& node, const std::string& tab, const Steps& steps,
             const std::string& page, const Entries& properties) {
    // Taken before the page is opened, as the reference both for Cancel and for the check that the
    // test changes something.
    StringList before;
    for (const auto& [name, value] : properties) before.push_back(Answer(node, page + name));
    OnPage(node, tab, steps, "Cancel");
    // The index runs beside the range loop and is advanced in the second expectation, so the two
    // expectations must stay in this order.
    for (size_t i = 0; const auto& [name, value] : properties) {
      EXPECT_EQ(Answer(node, page + name), before[i]) << name;
      // If the expected value were already there, the run with OK would prove nothing. The label L
      // and the closing @@ are added here; a value with several records carries the inner labels
      // itself, as in "1@a@@L2@b".
      EXPECT_NE(before[i++], 'L' + value + "@@") << name << " is not changed by this test";
    }
    OnPage(node, tab, steps);
    for (const auto& [name, value] : properties) {
      EXPECT_EQ(Answer(node, page + name), 'L' + value + "@@") << name;
    }
  }

  // Three windows deep: the page's button opens the list of file types, whose button opens the
  // form with the two fields. The web site and the computer both use it.
  Steps AddingFileType() {
    return Opening(
        "File Types...", "File Types",
        Opening("New Type...", "File Type",
                Filling({{"Associated Extension:", ".a"}, {"Content Type (MIME):", "b/c"}})));
  }
};

TEST_F(PageAnswers, WebSite) {
  // The order matters: the new port 81 is typed first, because the Advanced window is then asked
  // for the row with that number. A timeout of "soon" is no number and is answered with 0.
  Check(
      web_, "Web Site",
      InTurn(
          {Clicking({"Limited To:"}), Choosing("IP Address:", "192.0.2.10"),
           Choosing("Active log format:", "ODBC Logging"), Clicking({"Enable Logging"}),
           Filling({{"Description:", "Shop"},
                    {"TCP Port:", "81"},
                    {"SSL Port:", "443"},
                    {"Connection limit", "7"},
                    {"Connection Timeout:", "soon"}}),
           Opening("Advanced...", "Advanced Multiple Web Site Configuration",
                   InTurn({Clicking({"81"}), Opening("Edit...", "Advanced Web Site Identification",
                                                     Filling({{"Host Header Name:", "shop"}}))}))}),
      "Site.",
      {{"Description", "@Shop"},
       {"IP Address", "@192.0.2.10"},
       {"TCP Port", "@81"},
       {"SSL Port", "@443"},
       {"Host Header", "@shop"},
       {"Connection Type", "@1"},
       {"Connection Limit", "@7"},
       {"Connection Timeout", "@0"},
       {"Enable Logging", "@0"},
       {"Log Format", "@1"}});
}

TEST_F(PageAnswers, Logging) {
  // The choice "When file size reaches:" gives period 4. No step types the file name, but it has
  // to change along with that choice, since Check refuses a value that was there before.
  Check(web_, "Web Site",
        Opening("Properties...", "Ostrada Logging Properties",
                InTurn({Clicking({"When file size reaches:"}),
                        Filling({{"Log file size", "5"}, {"Log file directory:", "L:"}})})),
        "Site.Log.General Properties.",
        {{"Time Period", "@4"},
         {"File Size", "@5"},
         {"File Directory", "@L:"},
         {"File Name", "@extend#.log"}});
  // The log format is chosen first because the Properties button opens the window that belongs to
  // the chosen format.
  Check(web_, "Web Site",
        InTurn({Choosing("Active log format:", "ODBC Logging"),
                Opening("Properties...", "ODBC Logging Properties",
                        Filling({{"ODBC Data Source Name (DSN)", "d"},
                                 {"Table", "t"},
                                 {"User Name", "u"},
                                 {"Password", "p"}}))}),
        "Site.Log.ODBC Logging Properties.",
        {{"DSN", "@d"}, {"Table", "@t"}, {"User Name", "@u"}, {"Password", "@p"}});

  // In the order of ExtendedLogFields, because the loop below uses one index for both. A name put
  // in the wrong place would be compared with another field's flag.
  const StringList fields = {"Date",
                             "Time",
                             "Client IP Address",
                             "User Name",
                             "Service Name",
                             "Server Name",
                             "Server IP",
                             "Server Port",
                             "Method",
                             "URI Stem",
                             "URI Query",
                             "Http Status",
                             "Win32 Status",
                             "Bytes Sent",
                             "Bytes Received",
                             "Time Taken",
                             "Prolocal Version",
                             "User Agent",
                             "Cookie",
                             "Referer"};
  Entries toggled;
  for (size_t i = 0; i < fields.size(); ++i) {
    // A click turns each box over, so the expected value is the opposite of the present one; it
    // has to be worked out before Check changes the site. The box is captioned "URI Stem", while
    // the key asks for "URI Sterm".
    toggled.emplace_back(i == kLogUriStem ? "URI Sterm" : fields[i],
                         web_.ExtendedLogFields[i] ? "@0" : "@1");
  }
  // The previous Check saved ODBC Logging, so the format has to be chosen again. The first click,
  // on "Extended Properties", brings up the tab that holds the boxes.
  Check(web_, "Web Site",
        InTurn({Choosing("Active log format:", "W3C Extended Log File Format"),
                Opening("Properties...", "Extended Logging Properties",
                        InTurn({Clicking({"Extended Properties"}), Clicking(fields)}))}),
        "Site.Log.Extended Properties.", toggled);
}

TEST_F(PageAnswers, OperatorsPerformanceAndFilters) {
  // Add is clicked twice after Everyone, yet the name appears once in the answer.
  Check(web_, "Operators",
        Opening("Add...", "Add Users and Groups",
                Clicking({"Everyone", "Add", "Add", "Administrators", "Add", "Guest", "Add"})),
        "Operators.", {{"Operators", "1@Administrators@@L2@Everyone@@L3@Guest"}});
  // The slider is looked up when the steps run, not when they are put together, because Check
  // opens the page twice. The drag ends 2 pixels from the right edge, which gives the highest
  // setting expected here, 2.
  const Steps slide = [&] {
    auto& slider = user_.Find<TW95Slider>();
    const int middle = slider.size().height / 2;
    user_.Drag(slider.ToScreen({16, middle}), slider.ToScreen({slider.size().width - 2, middle}));
  };
  // The 12 is typed before the click that turns throttling off. The answer still holds the number
  // while the flag is 0.
  Check(web_, "Performance",
        InTurn({slide, Filling({{"Maximum network use:", "12"}}),
                Clicking({"Enable Bandwidth Throttling", "HTTP Keep-Alives Enabled"})}),
        "Performance.",
        {{"Performance Tuning", "@2"},
         {"Max Network Use", "@12"},
         {"Enable BandWidth Throttling", "@0"},
         {"HTTP Keep Alives Enabled", "@0"}});
  // Gives the executable the filter's name with .dll added, so the two lists in the answer can be
  // matched by eye.
  const auto adding = [&](const std::string& name) {
    return Opening("Add...", "Filter Properties",
                   Filling({{"Filter Name:", name}, {"Executable:", name + ".dll"}}));
  };
  // The list goes from a, b, c to c, a, b after two moves up, and to c, b once a is removed. The
  // answer lists the names first and then the executables, counting from 1 again. The page prefix
  // is empty because this property stands directly after the question mark.
  Check(web_, "ISAPI Filters",
        InTurn({adding("a"), adding("b"), adding("c"),
                Clicking({"c", "Move Up", "Move Up", "a", "Remove"})}),
        "", {{"ISAPI Filters", "1@c@@L2@b@@L1@c.dll@@L2@b.dll"}});
}

TEST_F(PageAnswers, WebDirectory) {
  // The steps pass through the network share and end at the redirection, filling in each kind's
  // fields while it is chosen. The connection type is therefore 2, the last choice, while the
  // share, user and password entered on the way are still answered. Browsing gives the local path
  // its closing backslash.
  Check(
      web_, "Home Directory",
      InTurn({BrowsingTo("Program Files"), Filling({{"Name:", "App"}}),
              Clicking({"Read", "Write", "Log access", "Directory browsing allowed",
                        "Index this directory", "Brandrel Web", "Run in separate memory space",
                        "Execute (including script)", "A share located on another computer"}),
              Filling({{"Network Directory:", R"(\\a\b)"}}),
              Opening("Connect As...", "Network Directory Security Credentials",
                      InTurn({Picking("Browse...", "Guest"), Filling({{"Password:", "pw"}})})),
              Clicking({"A redirection to a URL", "The exact URL entered above",
                        "A directory below this one", "A permanent redirection for this resource"}),
              Filling({{"Redirect to:", "http://a"}})}),
      "Home Directory.",
      {{"Local Path", R"(@C:\Program Files\)"},
       {"Application Name", "@App"},
       {"Read Access", "@0"},
       {"Write Access", "@1"},
       {"Log Access", "@0"},
       {"Directory Browsing", "@1"},
       {"Index this directory", "@1"},
       {"Brandrel Web", "@1"},
       {"Run in separate memory space", "@1"},
       {"Permissions", "@2"},
       {"Network Directory", R"(@\\a\b)"},
       {"Connection Username", "@Guest"},
       {"Connection Password", "@pw"},
       {"Connection Type", "@2"},
       {"URL Name", "@http://a"},
       {"URL Exact", "@1"},
       {"URL Directory below", "@1"},
       {"URL Permanent", "@1"}});
  // Remove takes away the application and its name together, so a single click has to change both
  // properties.
  Check(At(R"(Default Web Site\Scripts)"), "Virtual Directory", Clicking({"Remove"}),
        "Virtual Directory.", {{"Application Set", "@0"}, {"Application Name", "@"}});
  // Choosing the redirection alone changes the connection type to 2; no address is typed here.
  Check(At(R"(Default Web Site\Default.htm)"), "File",
        Clicking({"Read", "Write", "Log access", "A redirection to a URL"}), "File.",
        {{"Read Access", "@0"},
         {"Write Access", "@1"},
         {"Log Access", "@0"},
         {"Connection Type", "@2"}});
}

TEST_F(PageAnswers, DocumentsHeadersAndErrors) {
  // Steps through the simulated file dialog: the drive, then the folder, then the file. The dialog
  // is confirmed with Open, so the button has to be named.
  const Steps openFooter = Opening(
      "Browse...", "Open",
      [&] {
        user_.Choose("Look in:", "C:");
        user_.DoubleClick("My Documents");
        user_.Click("Test.htm");
      },
      "Open");
  // The added document i goes below Default.htm or is passed by it, because moving Default.htm
  // down leaves i in first place. The footer is enabled before its file is browsed for.
  Check(
      web_, "Documents",
      InTurn({Opening("Add...", "Add Default Document", Filling({{"Default Document Name:", "i"}})),
              Clicking({"Default.htm", "Move Down", "Enable Default Document",
                        "Enable Document Footer"}),
              openFooter}),
      "Documents.",
      {{"Documents", "1@i@@L2@Default.htm"},
       {"Enable Default Document", "@0"},
       {"Enable Document Footer", "@1"},
       {"Document Footer", R"(@C:\My Documents\Test.htm)"}});
  // Each way of expiring is filled in while it is chosen. The type ends as 2 for "Expire on", but
  // the 3 days are kept and answered too. 13:30 is 13.5 / 24 = 0.5625 of a day. The header's value
  // contains a colon itself, so changing the name to z gives "z: b: c" only if the split for
  // editing is at the first colon.
  Check(web_, "HTTP Headers",
        InTurn({Clicking({"Enable Content Expiration", "Expire after"}), Filling({{"Amount", "3"}}),
                Choosing("Unit", "Day(s)"), Clicking({"Expire on"}),
                Filling({{"Hour", "13"}, {"Minute", "30"}}),
                Opening("Add...", "Add/Edit Custom HTTP Header",
                        Filling({{"Custom Header Name:", "a"}, {"Custom Header Value:", "b: c"}})),
                Clicking({"a: b: c"}),
                Opening("Edit...", "Add/Edit Custom HTTP Header",
                        Filling({{"Custom Header Name:", "z"}})),
                AddingFileType()}),
        "HTTP Headers.",
        {{"Enable Content Expiration", "@1"},
         {"Content Expiration Type", "@2"},
         {"Content After", "@3@@L@2"},
         {"Content On", "@0.5625"},
         {"Custom HTTP Headers", "1@z: b: c"},
         {"MIME Map", "1@.a@@L1@b/c"}});
  // Entry 1 is 401;1, since the entries are counted from 0. The answer gives the code, the kind
  // and the contents in that order.
  Check(web_, "Custom Errors",
        InTurn({Clicking({"401;1"}), Opening("Edit Properties...", "Error Mapping Properties",
                                             [&] {
                                               user_.Choose("Message Type:", "URL");
                                               // A URL needs an address before it can be accepted,
                                               // so OK has to stay disabled until something is
                                               // typed.
                                               EXPECT_FALSE(user_.CanUse("OK"));
                                               // Typing goes to the control that has the focus, so
                                               // the edit field gets it first.
                                               user_.Find<forms::Edit>().SetFocus();
                                               user_.Type("/e");
                                             })}),
        "Custom Errors.", {{"1", "@401;1@URL@/e"}});
}

TEST_F(PageAnswers, WebSecurity) {
  // The account window is used before anonymous access is switched off, and in it automatic
  // synchronization is switched off before the password is typed. "Edit...#2" means the second
  // button with that caption. Basic authentication asks a question first, which needs no steps of
  // its own and is answered with Yes.
  Check(web_, "Directory Security",
        Opening("Edit...", "Authentication Methods",
                InTurn({Opening("Edit...", "Anonymous User Account",
                                InTurn({Clicking({"Enable Automatic Password Synchronization"}),
                                        Filling({{"Username:", "u"}, {"Password:", "p"}})})),
                        Opening(
                            "Basic Authentication (Password is sent in Clear Text)", "Corlith",
                            [] {}, "Yes"),
                        Opening("Edit...#2", "Basic Authentication Domain",
                                Filling({{"Domain Name:", "d"}})),
                        Clicking({"Allow Anonymous", "Windows NT Challenge/Response"})})),
        "Directory Security.Password Authentication.",
        {{"Allow Anonymous", "@0"},
         {"Anonymous User Name", "@u"},
         {"Anonymous Password", "@p"},
         {"Password Syncronization", "@0"},
         {"Basic Authentication", "@1"},
         {"Basic Auth Domain", "@d"},
         {"Windows NT", "@1"}});
  // The window's title and the key's list go opposite ways. While access is granted, "Deny Access
  // On" adds the exception a.b, which is answered in the Grant Access List; once access is denied,
  // the group from "Grant Access On" is answered in the Deny Access List.
  Check(web_, "Directory Security",
        Opening(
            "Edit...#2", "IP Address and Domain Name Restrictions",
            InTurn({Opening("Add...", "Deny Access On",
                            InTurn({Clicking({"Domain Name"}), Filling({{"Domain Name:", "a.b"}})}),
                            "Ok"),
                    Clicking({"Denied Access"}),
                    Opening(
                        "Add...", "Grant Access On",
                        [&] {
                          user_.Click("Group of Computers");
                          TypeAddress("Network ID", "10.1.0.0");
                          // An address without a mask is not enough for a group, so the button
                          // must stay disabled until the next line. The finished entry is shown
                          // with a blank before the mask but answered without it.
                          EXPECT_FALSE(user_.CanUse("Ok"));
                          TypeAddress("Subnet Mask", "255.255.0.0");
                        },
                        "Ok"),
                    Clicking({"10.1.0.0 (255.255.0.0)"})})),
        "Directory Security.",
        {{"Access Default", "@1"},
         {"Grant Access List", "1@3@a.b"},
         {"Deny Access List", "1@2@10.1.0.0(255.255.0.0)"}});
}

TEST_F(PageAnswers, FtpSite) {
  Check(ftp_, "FTP Site", Filling({{"TCP Port:", "2121"}}), "Site.", {{"TCP Port", "@2121"}});
  // Anonymous connections are clicked twice: No must leave them allowed, and Yes then turns them
  // off. With the one operator removed, the value "0@" stands for the empty list, which is
  // answered as L0@@@.
  Check(ftp_, "Security Accounts",
        InTurn({Picking("Browse...", "Guest"),
                Clicking({"Enable Automatic Password Syncronization",
                          "Allow only anonymous connections", "Administrators", "Remove"}),
                Filling({{"Password:", "p"}}),
                Opening(
                    "Allow Anonymous Connections", "Corlith", [] {}, "No"),
                Opening(
                    "Allow Anonymous Connections", "Corlith", [] {}, "Yes")}),
        "Security Accounts.",
        {{"UserName", "@Guest"},
         {"Password", "@p"},
         {"Password Syncronization", "@0"},
         {"Only Anonymous", "@1"},
         {"Anonymous Connections", "@0"},
         {"Operators", "0@"}});
  // The welcome text becomes one numbered record for each of its lines, whereas the other two
  // messages are answered as plain texts without a number.
  Check(ftp_, "Messages",
        Filling({{"Welcome:", "a\nb"}, {"Exit:", "bye"}, {"Maximum Connections:", "full"}}),
        "Messages.", {{"Welcome", "1@a@@L2@b"}, {"Exit", "@bye"}, {"Max Connections", "@full"}});
  // The share is chosen before its name is typed, and the local path filled in earlier is still
  // answered afterwards. The caption's last character is given as the byte 0xAE, so it does not
  // depend on how the source is encoded.
  Check(ftp_, "Home Directory",
        InTurn({Filling({{"Local Path:", "E:"}}),
                Clicking({"a share located on another computer", "Read", "Write", "Log Access",
                          "MS-DOS \xAE"}),
                Filling({{"Network Share:", "s"}})}),
        "Home Directory.",
        {{"Local Path", "@E:"},
         {"Connection Type", "@1"},
         {"Network Share", "@s"},
         {"Read Access", "@0"},
         {"Write Access", "@1"},
         {"Log Access", "@0"},
         {"Directory Style", "@1"}});
  Check(ftp_, "Directory Security", Clicking({"Denied Access"}), "Directory Security.",
        {{"Access Default", "@1"}});
}

TEST_F(PageAnswers, Computer) {
  // The tab's caption ends in two blanks, which are part of the name to look for. Throttling is
  // off at the start here, so it is switched on before the number is typed, the reverse of the web
  // site's Performance page.
  Check(computer_, "Telvarin  ",
        InTurn({Clicking({"Enable Bandwidth Throttling"}), Filling({{"Maximum network use:", "9"}}),
                AddingFileType()}),
        "Telvarin.",
        {{"Limit Network Use", "@1"}, {"Max Network Use", "@9"}, {"MIME Map", "1@.a@@L1@b/c"}});
}

}  // namespace
}  // namespace halvorn
