/*
 * Turns loosely typed values into the bytes of a property by following a layout string. SetValues
 * joins the layouts of the code's types, PutFields walks the result from left to right while
 * taking values, and PutList handles a bracketed part by running PutFields until its own list is
 * used up. A wrong number or kind of values throws std::logic_error, to which SetValues adds the
 * property and its layout. The code is written before the values are checked, so a stream whose
 * Set has thrown holds a partial property.
 */
#include "samples/builder/stream.h"

#include <limits>
#include <stdexcept>

#include "engine/store/pcode.h"

namespace samples {
namespace {

using krv::ArgumentKind;
using krv::PcodeType;

// The fields of a type: b byte, w word, f float, n long or float, s string, a argument, and
// t a string that is there only after a 0. A list is in brackets; the value may end at a '?'.
std::string_view FieldsOf(PcodeType type) {
  using enum PcodeType;
  switch (type) {
    case Nothing: return "";
    case Byte:
    case Switch: return "b";
    case Word: return "w";
    case WordPair:
    case Range: return "ww";
    case FiveWords:
    case HotShape: return "wwwww";
    case Long: return "n";
    case Float: return "f";
    case String:
    case FormattedText: return "s";
    case OldPassRule: return "b?w?w";
    // The values 0 and 60 write a byte 0 and a float 60, then end at the second '?'. A third value
    // would add the word.
    case PassRule: return "b?f?w";
    case WindowSize: return "b?ww";
    case ScrollBox: return "sww";
    case SizedName: return "wws";
    case Metafile: return "wwws";
    case SoundButton: return "bss";
    case Button: return "ssww";
    case ApplicationButton: return "sssww[s]";
    case HotPolygon: return "w[ww]";
    case StringList: return "[s]";
    case MemberList: return "[bs]";
    case PresentationMemberList: return "[bws]";
    case FontTable: return "[ws]";
    case ColorTable: return "[bbb]";
    case WeightedList: return "[sf]";
    case FloatList: return "[f]";
    case FloatPairList: return "[ff]";
    // Rows can differ in length: 0.5, 0, "End", 1.0, 3 are two rows, as the word 3 has no string
    // after it.
    case RouteRows: return "[fwt]";
    case Argument: return "a";
    // A group's brackets come from separate types, so the string is whole only after SetValues has
    // joined all the layouts.
    case BeginGroup: return "[";
    case EndGroup: return "]";
  }
  return "";
}

template <class T>
const T& As(const Value& value) {
  const T* const held = std::get_if<T>(&value.value);
  // This is a logic_error, unlike the exception of std::get, so that the catch in SetValues can
  // add the property to it.
  if (!held) throw std::logic_error("a value of the wrong kind");
  return *held;
}

template <class T>
bool Is(const Value& value) {
  return std::holds_alternative<T>(value.value);
}

void PutArgument(Stream& out, const Value& value) {
  const auto begin = [&out](ArgumentKind kind) -> Stream& {
    return out.Byte(static_cast<int>(kind));
  };
  if (Is<std::string>(value)) {
    begin(ArgumentKind::Text).Text(As<std::string>(value));
  } else if (Is<Variable>(value)) {
    begin(ArgumentKind::Variable).Text(As<Variable>(value).name);
  } else if (Is<double>(value)) {
    begin(ArgumentKind::Float).Float(As<double>(value));
  } else if (const int number = As<int>(value); number == static_cast<int16_t>(number)) {
    // The number fits if it survives the cast: 7 goes out as a word, but 40000 would turn into
    // -25536 and so goes out as a long.
    begin(ArgumentKind::Word).Word(number);
  } else {
    begin(ArgumentKind::Long).Long(number);
  }
}

void PutField(Stream& out, char field, const Value& value) {
  switch (field) {
    case 'b': out.Byte(As<int>(value)); break;
    case 'w': out.Word(As<int>(value)); break;
    case 'f': out.Float(Is<int>(value) ? As<int>(value) : As<double>(value)); break;
    // The kind of the value picks the encoding. Both take four bytes, but 1 and 1.0 give different
    // ones, so the caller must choose the literal with care.
    case 'n': Is<int>(value) ? out.Long(As<int>(value)) : out.Float(As<double>(value)); break;
    case 'a': PutArgument(out, value); break;
    default: out.Text(As<std::string>(value));
  }
}

void PutList(Stream& out, std::string_view fields, const List& values);

// Takes values from `next` on, and gives the index of the first that is left.
size_t PutFields(Stream& out, std::string_view fields, const List& values, size_t next) {
  for (size_t i = 0; i < fields.size(); ++i) {
    const char field = fields[i];
    // A '?' takes no value itself; it just allows the value to stop here.
    if (field == '?' && next == values.size()) break;
    // A 't' looks back at the value taken just before it, so in a layout it must follow an integer
    // field.
    if (field == '?' || (field == 't' && As<int>(values[next - 1]) != 0)) continue;
    if (next == values.size()) throw std::logic_error("too few values");
    if (field == '[') {
      // The first ']' closes the list, so a layout cannot hold a list within a list.
      const size_t end = fields.find(']', i);
      // However long it is, a list counts as one value of the outer layout.
      PutList(out, fields.substr(i + 1, end - i - 1), As<List>(values[next++]));
      i = end;
    } else {
      PutField(out, field, values[next++]);
    }
  }
  return next;
}

void PutList(Stream& out, std::string_view fields, const List& values) {
  // The count stands before the elements but is known only after them, so they are gathered apart.
  // For "sf", the values "A", 1.0, "B", 0.5 give a count of 2. A last element that is cut short
  // throws.
  Stream elements;
  int count = 0;
  for (size_t next = 0; next < values.size(); ++count) {
    next = PutFields(elements, fields, values, next);
  }
  out.Word(count).Append(elements);
}

}  // namespace

Stream& Stream::SetValues(krv::Property code, const List& values) {
  std::string fields;
  for (const PcodeType type : krv::PcodeTypeTable(code)) fields += FieldsOf(type);
  try {
    if (PutFields(Code(code), fields, values, 0) < values.size()) {
      throw std::logic_error("too many values");
    }
  } catch (const std::logic_error& error) {
    throw std::logic_error("property " + std::to_string(static_cast<int>(code)) + " (" + fields +
                           "): " + error.what());
  }
  return *this;
}

Stream& Stream::Byte(int value) {
  // Just the low eight bits are kept, so 300 is written as 44.
  writer_.U8(static_cast<uint8_t>(value));
  return *this;
}

Stream& Stream::Word(int value) {
  // The cast lets signed and unsigned values through alike: -1 and 65535 both become 0xFFFF.
  writer_.U16(static_cast<uint16_t>(value));
  return *this;
}

Stream& Stream::Long(int value) {
  writer_.I32(value);
  return *this;
}

Stream& Stream::Float(double value) {
  writer_.F32(static_cast<float>(value));
  return *this;
}

Stream& Stream::Text(std::string_view text) {
  // A longer text would have its length cut to 16 bits: 65536 bytes would be announced as 0.
  if (text.size() > std::numeric_limits<uint16_t>::max()) throw std::logic_error("text too long");
  return Word(static_cast<int>(text.size())).Bytes(text);
}

Stream& Stream::Bytes(std::string_view bytes) {
  writer_.Bytes(bytes);
  return *this;
}

Stream TextDisplay(std::string_view text) {
  return Stream().Set(krv::Property::MarkedUpText, text).Set(krv::Property::EndDisplay);
}

}  // namespace samples
