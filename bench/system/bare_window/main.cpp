// The least that a program with a window can be: the yardstick of start-up time and memory.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  const QApplication application(argc, argv);
  QLabel window("A window");
  window.setWindowTitle("Bare");
  window.show();
  return QApplication::exec();
}
