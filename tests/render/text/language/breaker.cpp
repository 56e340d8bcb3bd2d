// A language library that lets lines break after every hyphen and nowhere else.
extern "C" const char* findWordBreak(const char* position, const char* (*step)(const char*)) {
  while (const char* next = step(position)) {
    if (*position == '-') return next;
    position = next;
  }
  return position;
}
