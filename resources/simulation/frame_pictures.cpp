// Caption buttons, and the marks of menus and trees.
#include "resources/simulation/control_resources.h"
#include "resources/simulation/shared_pictures.h"

namespace halvorn {
namespace {

// clang-format off
constexpr const char* kMin[] = {
    "16 14 4 1",
    "g c #808080", "k c #000000", "s c #C0C0C0", "w c #FFFFFF",
    "wwwwwwwwwwwwwwwk",
    "wsssssssssssssgk",
    "wsssssssssssssgk",
    "wsssssssssssssgk",
    "wsssssssssssssgk",
    "wsssssssssssssgk",
    "wsssssssssssssgk",
    "wsssssssssssssgk",
    "wsssssssssssssgk",
    "wssskkkkkkssssgk",
    "wssskkkkkkssssgk",
    "wsssssssssssssgk",
    "wggggggggggggggk",
    "kkkkkkkkkkkkkkkk",
};

constexpr const char* kMinpushed[] = {
    "16 14 4 1",
    "g c #808080", "k c #000000", "s c #C0C0C0", "w c #FFFFFF",
    "kkkkkkkkkkkkkkkw",
    "kgggggggggggggsw",
    "kgsssssssssssssw",
    "kgsssssssssssssw",
    "kgsssssssssssssw",
    "kgsssssssssssssw",
    "kgsssssssssssssw",
    "kgsssssssssssssw",
    "kgsssssssssssssw",
    "kgsssssssssssssw",
    "kgssskkkkkkssssw",
    "kgssskkkkkkssssw",
    "kssssssssssssssw",
    "wwwwwwwwwwwwwwww",
};

constexpr const char* kMaxim[] = {
    "16 14 4 1",
    "g c #808080", "k c #000000", "s c #C0C0C0", "w c #FFFFFF",
    "wwwwwwwwwwwwwwwk",
    "wsssssssssssssgk",
    "wsskkkkkkkkkssgk",
    "wsskkkkkkkkkssgk",
    "wsskssssssskssgk",
    "wsskssssssskssgk",
    "wsskssssssskssgk",
    "wsskssssssskssgk",
    "wsskssssssskssgk",
    "wsskssssssskssgk",
    "wsskkkkkkkkkssgk",
    "wsssssssssssssgk",
    "wggggggggggggggk",
    "kkkkkkkkkkkkkkkk",
};

constexpr const char* kMaximpushed[] = {
    "16 14 4 1",
    "g c #808080", "k c #000000", "s c #C0C0C0", "w c #FFFFFF",
    "kkkkkkkkkkkkkkkw",
    "kgggggggggggggsw",
    "kgsssssssssssssw",
    "kgsskkkkkkkkkssw",
    "kgsskkkkkkkkkssw",
    "kgsskssssssskssw",
    "kgsskssssssskssw",
    "kgsskssssssskssw",
    "kgsskssssssskssw",
    "kgsskssssssskssw",
    "kgsskssssssskssw",
    "kgsskkkkkkkkkssw",
    "kssssssssssssssw",
    "wwwwwwwwwwwwwwww",
};

constexpr const char* kMaxed[] = {
    "16 14 4 1",
    "g c #808080", "k c #000000", "s c #C0C0C0", "w c #FFFFFF",
    "wwwwwwwwwwwwwwwk",
    "wsssssssssssssgk",
    "wsssskkkkkksssgk",
    "wsssskkkkkksssgk",
    "wsssskssssksssgk",
    "wsskkkkkksksssgk",
    "wsskkkkkksksssgk",
    "wssksssskkksssgk",
    "wsskssssksssssgk",
    "wsskssssksssssgk",
    "wsskkkkkksssssgk",
    "wsssssssssssssgk",
    "wggggggggggggggk",
    "kkkkkkkkkkkkkkkk",
};

constexpr const char* kMaxedpushed[] = {
    "16 14 4 1",
    "g c #808080", "k c #000000", "s c #C0C0C0", "w c #FFFFFF",
    "kkkkkkkkkkkkkkkw",
    "kgggggggggggggsw",
    "kgsssssssssssssw",
    "kgsssskkkkkksssw",
    "kgsssskkkkkksssw",
    "kgsssskssssksssw",
    "kgsskkkkkksksssw",
    "kgsskkkkkksksssw",
    "kgssksssskkksssw",
    "kgsskssssksssssw",
    "kgsskssssksssssw",
    "kgsskkkkkksssssw",
    "kssssssssssssssw",
    "wwwwwwwwwwwwwwww",
};

constexpr const char* kClose[] = {
    "16 14 4 1",
    "g c #808080", "k c #000000", "s c #C0C0C0", "w c #FFFFFF",
    "wwwwwwwwwwwwwwwk",
    "wsssssssssssssgk",
    "wsssssssssssssgk",
    "wssskksssskkssgk",
    "wsssskksskksssgk",
    "wssssskkkkssssgk",
    "wsssssskksssssgk",
    "wssssskkkkssssgk",
    "wsssskksskksssgk",
    "wssskksssskkssgk",
    "wsssssssssssssgk",
    "wsssssssssssssgk",
    "wggggggggggggggk",
    "kkkkkkkkkkkkkkkk",
};

constexpr const char* kClosepushed[] = {
    "16 14 4 1",
    "g c #808080", "k c #000000", "s c #C0C0C0", "w c #FFFFFF",
    "kkkkkkkkkkkkkkkw",
    "kgggggggggggggsw",
    "kgsssssssssssssw",
    "kgsssssssssssssw",
    "kgssskksssskkssw",
    "kgsssskksskksssw",
    "kgssssskkkkssssw",
    "kgsssssskksssssw",
    "kgssssskkkkssssw",
    "kgsssskksskksssw",
    "kgssskksssskkssw",
    "kgsssssssssssssw",
    "kssssssssssssssw",
    "wwwwwwwwwwwwwwww",
};

constexpr const char* kSysrestore[] = {
    "12 12 2 1",
    ". c None", "k c #000000",
    "............",
    "...kkkkkk...",
    "...kkkkkk...",
    "...k....k...",
    ".kkkkkk.k...",
    ".kkkkkk.k...",
    ".k....kkk...",
    ".k....k.....",
    ".k....k.....",
    ".kkkkkk.....",
    "............",
    "............",
};

constexpr const char* kSysminimize[] = {
    "12 12 2 1",
    ". c None", "k c #000000",
    "............",
    "............",
    "............",
    "............",
    "............",
    "............",
    "............",
    "............",
    "..kkkkkk....",
    "..kkkkkk....",
    "............",
    "............",
};

constexpr const char* kSysmaximize[] = {
    "12 12 2 1",
    ". c None", "k c #000000",
    "............",
    ".kkkkkkkkk..",
    ".kkkkkkkkk..",
    ".k.......k..",
    ".k.......k..",
    ".k.......k..",
    ".k.......k..",
    ".k.......k..",
    ".k.......k..",
    ".kkkkkkkkk..",
    "............",
    "............",
};

constexpr const char* kSysclose[] = {
    "12 12 2 1",
    ". c None", "k c #000000",
    "............",
    "............",
    "..kk....kk..",
    "...kk..kk...",
    "....kkkk....",
    ".....kk.....",
    "....kkkk....",
    "...kk..kk...",
    "..kk....kk..",
    "............",
    "............",
    "............",
};

constexpr const char* kChecked[] = {
    "12 12 2 1",
    ". c None", "k c #000000",
    "............",
    "............",
    "........k...",
    ".......kk...",
    "..k...kkk...",
    "..kk.kkk....",
    "..kkkkk.....",
    "...kkk......",
    "....k.......",
    "............",
    "............",
    "............",
};

constexpr const char* kMinussign[] = {
    "9 9 3 1",
    "g c #808080", "k c #000000", "w c #FFFFFF",
    "ggggggggg",
    "gwwwwwwwg",
    "gwwwwwwwg",
    "gwwwwwwwg",
    "gwkkkkkwg",
    "gwwwwwwwg",
    "gwwwwwwwg",
    "gwwwwwwwg",
    "ggggggggg",
};

constexpr const char* kPlussign[] = {
    "9 9 3 1",
    "g c #808080", "k c #000000", "w c #FFFFFF",
    "ggggggggg",
    "gwwwwwwwg",
    "gwwwkwwwg",
    "gwwwkwwwg",
    "gwkkkkkwg",
    "gwwwkwwwg",
    "gwwwkwwwg",
    "gwwwwwwwg",
    "ggggggggg",
};
// clang-format on

constexpr sys::PictureResource kPictures[] = {
    {"SYSTEM", kSystem},           {"MIN", kMin},
    {"MINPUSHED", kMinpushed},     {"MAXIM", kMaxim},
    {"MAXIMPUSHED", kMaximpushed}, {"MAXED", kMaxed},
    {"MAXEDPUSHED", kMaxedpushed}, {"CLOSE", kClose},
    {"CLOSEPUSHED", kClosepushed}, {"SYSRESTORE", kSysrestore},
    {"SYSMINIMIZE", kSysminimize}, {"SYSMAXIMIZE", kSysmaximize},
    {"SYSCLOSE", kSysclose},       {"CHECKED", kChecked},
    {"MINUSSIGN", kMinussign},     {"PLUSSIGN", kPlussign},
};

}  // namespace

constexpr sys::ResourceTable kFramePictures = {.pictures = kPictures};

}  // namespace halvorn
