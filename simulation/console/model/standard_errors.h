// The HTTP errors that a web server lets its administrator customise.
#pragma once

#include <string_view>

#include "resources/simulation/text.h"

namespace halvorn {

struct StandardError {
  std::string_view code;
  std::string_view stored;  // as simulation files hold it, whatever the program's language
  Text shown;
};

inline constexpr StandardError kStandardErrors[] = {
    {"400", R"("Bad Request")", Text::HttpError400},
    {"401;1", R"("Unauthorized - Logon failed")", Text::HttpError401_1},
    {"401;2", R"("Unauthorized - Logan failed due to server configuration")", Text::HttpError401_2},
    {"401;3", R"("Unauthorized - Unauthorized due to ACL on resource")", Text::HttpError401_3},
    {"401;4", R"("Unauthorized - Authorization failed by filter")", Text::HttpError401_4},
    {"401;5", R"("Unauthorized - Authorization failed by ISAPI/CGI app")", Text::HttpError401_5},
    {"403;1", R"("Forbidden - Execute access forbidden")", Text::HttpError403_1},
    {"403;2", R"("Forbidden - Read access forbidden")", Text::HttpError403_2},
    {"403;3", R"("Forbidden - Write access forbidden")", Text::HttpError403_3},
    {"403;4", R"("Forbidden - SSL required")", Text::HttpError403_4},
    {"403;5", R"("Forbidden - SSL128 required")", Text::HttpError403_5},
    {"403;6", R"("Forbidden - IP address rejected")", Text::HttpError403_6},
    {"403;7", R"("Forbidden - Client certificate required")", Text::HttpError403_7},
    {"403;8", R"("Forbidden - Site access denied")", Text::HttpError403_8},
    {"403;9", R"("Forbidden - Too many users")", Text::HttpError403_9},
    {"403;10", R"("Forbidden - Invalid Configuration")", Text::HttpError403_10},
    {"403;11", R"("Forbidden - Password Change")", Text::HttpError403_11},
    {"403;12", R"("Forbidden - Mapper Denied Access")", Text::HttpError403_12},
    {"404", R"("Not Found")", Text::HttpError404},
    {"405", R"("Method Not Allowed")", Text::HttpError405},
    {"406", R"("Not Acceptable")", Text::HttpError406},
    {"407", R"("Proxy Authentication Required")", Text::HttpError407},
    {"412", R"("Precondition Failed")", Text::HttpError412},
    {"414", R"("Request-URI Too Long")", Text::HttpError414},
    {"500", R"("Internal Server Error")", Text::HttpError500},
    {"501", R"("Not Implemented")", Text::HttpError501},
    {"502", R"("Bad Gateway")", Text::HttpError502},
};

}  // namespace halvorn
