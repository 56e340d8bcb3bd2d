// A library with one export, for tests of loading libraries.
extern "C" int PlainAnswer() {
  return 42;
}
