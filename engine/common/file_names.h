// Finding a file by its name, and making up a name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace krv {

// The name itself when such a file exists, else the full name of the first along PATH. Nothing
// when the name is a directory's.
std::optional<std::string> LocateFile(std::string_view name);

// One to seven of the characters 0-9 and a-o.
std::string MakeRandomName();

}  // namespace krv
