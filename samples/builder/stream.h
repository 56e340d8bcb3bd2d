// Writes the property stream of one object: a display, a command, a table.
//
//   Stream().Set(Property::CMD_SET_SCORE, 0.5, "Q1")
//           .Set(Property::CMD_CALL, "Helper", List{"text", 7, Variable{"answer"}})
//
// This is support code: a mistake in its use throws std::logic_error.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/store/property.h"
#include "platform/system/bytes.h"

namespace samples {

struct Value;
// The counted part of a value, flat: `List{"A", 1.0, "B", 0.5}` is two weighted options.
using List = std::vector<Value>;

// A command's argument that names a variable.
struct Variable {
  std::string name;
};

struct Value {
  template <class T>
  Value(T number) requires(std::is_integral_v<T> || std::is_enum_v<T>)
      : value(static_cast<int>(number)) {}
  Value(double number) : value(number) {}
  Value(const char* text) : value(std::string(text)) {}
  Value(std::string_view text) : value(std::string(text)) {}
  Value(std::string text) : value(std::move(text)) {}
  Value(Variable variable) : value(std::move(variable)) {}
  Value(List list) : value(std::move(list)) {}
  Value(const std::vector<std::string>& texts) : value(List(texts.begin(), texts.end())) {}

  std::variant<int, double, std::string, Variable, List> value;
};

class Stream {
 public:
  // A code and its value, part by part, each in the width that the code's layout gives it. A tagged
  // value takes its tag and then only what that tag has: `Set(Property::PassRule, 0, 60)`.
  template <class... Values>
  Stream& Set(krv::Property code, const Values&... values) {
    List list;
    (list.emplace_back(values), ...);
    return SetValues(code, list);
  }

  // Single fields, for objects without codes and for streams that are wrong on purpose.
  Stream& Code(krv::Property code) { return Word(static_cast<int>(code)); }
  Stream& Byte(int value);
  Stream& Word(int value);
  Stream& Long(int value);
  Stream& Float(double value);
  Stream& Text(std::string_view text);  // with its length
  Stream& Bytes(std::string_view bytes);
  Stream& Append(const Stream& other) { return Bytes(other.data()); }

  const std::string& data() const { return writer_.data(); }

 private:
  Stream& SetValues(krv::Property code, const List& values);

  sys::ByteWriter writer_;
};

// A whole display of one marked-up text, in which "^^^^" is the place of an answer.
Stream TextDisplay(std::string_view text);

}  // namespace samples
