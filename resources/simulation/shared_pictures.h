// Pictures that more than one table names: the system box is also the scope button, the open
// folder is a tool and a node, and so is the key.
#pragma once

namespace halvorn {

// clang-format off
inline constexpr const char* kSystem[] = {
    "16 16 7 1",
    ". c None", "b c #2060E0", "g c #808080", "k c #000000", "n c #000080",
    "o c #808000", "w c #FFFFFF",
    "................",
    "kkkkkkkkkkkkkkkk",
    "knnnnnnnnnnnnnnk",
    "knnnnnnnnnnnnnnk",
    "knnnnnnnnnnnnnnk",
    "kwwwwwgwwwwwwwwk",
    "kwooowgwwwwwwwwk",
    "kwooowgwbbbbbbwk",
    "kwwwwwgwwwwwwwwk",
    "kwwwwwgwbbbbbbwk",
    "kwooowgwwwwwwwwk",
    "kwooowgwbbbbbbwk",
    "kwwwwwgwwwwwwwwk",
    "kwwwwwgwwwwwwwwk",
    "kkkkkkkkkkkkkkkk",
    "................",
};

inline constexpr const char* kOpen[] = {
    "16 16 5 1",
    ". c None", "k c #000000", "l c #FFF4B0", "o c #808000", "y c #FFE060",
    "................",
    "................",
    ".ooooo..........",
    "oyyyyyo.........",
    "oyyyyyyoooooo...",
    "oyyyyyyyyyyyo...",
    "oyyyyyyyyyyyo...",
    "oyyooooooooooooo",
    "oyolllllllllllo.",
    "oyolllllllllllo.",
    "oolllllllllllo..",
    "oolllllllllllo..",
    "oolllllllllllo..",
    "ooooooooooooo...",
    ".kkkkkkkkkkkkk..",
    "................",
};

inline constexpr const char* kKeyManager[] = {
    "16 16 3 1",
    ". c None", "m c #804000", "y c #FFE060",
    "................",
    "................",
    "................",
    "..mmmm..........",
    ".myyyym.........",
    "myyyyyym........",
    "mymmyyymmmmmmmmm",
    "mymmyyymyyyyyyym",
    "mymmyyymmmmmmmmm",
    "myyyyyym..mymmym",
    ".myyyym...mymmmm",
    "..mmmm....mmm...",
    "................",
    "................",
    "................",
    "................",
};
// clang-format on

}  // namespace halvorn
