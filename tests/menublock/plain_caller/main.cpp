// An outside caller that has no windows. It loads the library that its argument names and obeys
// lines such as "item Class 0 1", "disable 65" and "hook 0 65", printing each result.
#include <iostream>

#include "menublock/dornwell.h"
#include "platform/system/library.h"

int main(int, char** arguments) {
  const sys::Library library = *sys::Library::Load(arguments[1]);
  std::string name;
  int16_t first = 0;
  int16_t second = 0;
  for (std::string command; std::cin >> command;) {
    int result = 0;
    if (command == "item" && std::cin >> name >> first >> second) {
      result = library.Find<decltype(DORNWELLITEM)>("DORNWELLITEM")(name.c_str(), first, second);
    } else if (command == "disable" && std::cin >> first) {
      result = library.Find<decltype(DISABLEKEY)>("DISABLEKEY")(first);
    } else if (command == "hook" && std::cin >> first >> second) {
      result = library.Find<decltype(KEYBOARDPROC)>("KEYBOARDPROC")(first, second, 0);
    } else {
      return library.Find<decltype(WEP)>("WEP")(0);
    }
    std::cout << result << ';' << std::flush;
  }
}
