// Makes a test resource file from a few lines:
//
//   TestFile file;
//   TestBuilder& test = file.Test("Main", "Capitals").PassScore(60).Set(Property::TimeLimit, 30);
//   ListBuilder& europe = test.Section("Europe");
//   europe.Choice("France", "The capital of France is:", {"Lyon", "Paris"}, "B");
//   europe.Typed("Italy", "Type the capital of Italy.", {"rome"}).Set(Property::Weight, 2);
//   file.Object(krv::td::kDisplay, "Welcome") = TextDisplay("Good luck.");
//   file.Write("capitals.res");
//
// Unless a property says otherwise, every member is drawn, in the order given (see OrderMode,
// KeepDrawnOrder and MixingMode), and the length of the form is worked out. Builders belong to
// their TestFile. A failure throws.
#pragma once

#include <list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model/item_entry.h"
#include "engine/model/member_list.h"
#include "samples/builder/stream.h"

namespace samples {

using Texts = std::vector<std::string>;
class TestFile;

// The properties of one object, in the order in which they are set.
template <class Builder>
class ObjectBuilder {
 public:
  explicit ObjectBuilder(std::string_view name) : name_(name) {}
  ObjectBuilder(const ObjectBuilder&) = delete;

  const std::string& name() const { return name_; }

  // As Stream::Set.
  template <class... Values>
  Builder& Set(krv::Property code, const Values&... values) {
    properties_.Set(code, values...);
    numbers_[code] = 0;
    (Remember(code, values), ...);
    return static_cast<Builder&>(*this);
  }
  Builder& Append(const Stream& properties) {
    properties_.Append(properties);
    return static_cast<Builder&>(*this);
  }

 protected:
  int NumberOr(krv::Property code, int fallback) const {
    return numbers_.contains(code) ? numbers_.at(code) : fallback;
  }
  // Adds the property to the stream unless it has been set.
  void SetDefault(Stream& stream, krv::Property code, const Value& value) const {
    if (!numbers_.contains(code)) stream.Set(code, value);
  }

  std::string name_;
  Stream properties_;

 private:
  void Remember(krv::Property code, const Value& value) {
    if (const int* number = std::get_if<int>(&value.value)) numbers_[code] = *number;
  }

  std::map<krv::Property, int> numbers_;
};

class ItemBuilder : public ObjectBuilder<ItemBuilder> {
 public:
  using ObjectBuilder::ObjectBuilder;

  ItemBuilder& Keys(const Texts& keys) { return Set(krv::Property::Options, keys); }
  // Each display is whole, with its EndDisplay.
  ItemBuilder& Display(Stream display);
  ItemBuilder& Feedback(krv::Property kind, const Stream& display);

  Stream Build() const;

 private:
  Stream display_ = Stream().Set(krv::Property::EndDisplay);
  Stream feedback_;
};

// A section, a presentation section, a group or a set.
class ListBuilder : public ObjectBuilder<ListBuilder> {
 public:
  ListBuilder(TestFile& file, std::string_view type, std::string_view name, bool presentation)
      : ObjectBuilder(name), file_(file), type_(type), presentation_(presentation) {}

  // Each of these makes an item and lists it. A key of several letters makes a multiple choice.
  ItemBuilder& Item(std::string_view name, krv::ItemType type);
  ItemBuilder& Choice(std::string_view name, std::string_view question, const Texts& choices,
                      std::string_view key);
  ItemBuilder& Typed(std::string_view name, std::string_view question, const Texts& answers);
  ItemBuilder& Information(std::string_view name, std::string_view text);
  // Single choices among A to D with the key A, named by the prefix and the numbers from 1.
  ListBuilder& Choices(std::string_view prefix, int count);

  ListBuilder& Group(std::string_view name);
  ListBuilder& OneOf(std::string_view name);  // a set
  // Lists something that is made elsewhere, or not at all.
  ListBuilder& Member(std::string_view name, krv::MemberType type = krv::MemberType::Item);
  // In a presentation section or its groups: the section in which the next members count.
  ListBuilder& CountIn(int section);
  ListBuilder& Draw(int count) { return Set(krv::Property::DrawCount, count); }

  std::string_view type() const { return type_; }
  int SlotCount() const;
  Stream Build() const;

 private:
  TestFile& file_;
  std::string_view type_;
  bool presentation_;
  int countIn_ = 0;
  int memberCount_ = 0;
  List members_;
  std::vector<const ListBuilder*> groups_;
};

class TestBuilder : public ObjectBuilder<TestBuilder> {
 public:
  TestBuilder(TestFile& file, std::string_view name, std::string_view title)
      : ObjectBuilder(name), file_(file), title_(title) {}

  TestBuilder& PassScore(double score) { return Set(krv::Property::PassRule, 0, score); }
  ListBuilder& Section(std::string_view name);
  // With any of these, they decide what is delivered, and the sections only where it counts.
  ListBuilder& PresentationSection(std::string_view name);

  Stream Build() const;

 private:
  TestFile& file_;
  std::string title_;
  std::vector<const ListBuilder*> sections_;
  std::vector<const ListBuilder*> presentationSections_;
};

class TestFile {
 public:
  TestFile() = default;
  TestFile(const TestFile&) = delete;

  TestBuilder& Test(std::string_view name = "Main", std::string_view title = "Sample test");
  // An item that no list names: a part of another, or one of an information table.
  ItemBuilder& Item(std::string_view name, krv::ItemType type);
  // Items and groups that no section of a test lists can be made through this one.
  ListBuilder& NewList(std::string_view type, std::string_view name, bool presentation = false);
  // Any other object. It takes the place of a builder's object of the same type and name.
  Stream& Object(std::string_view type, std::string_view name);

  void Write(std::string_view path, int version = 1,
             krv::StoreFormat format = krv::StoreFormat::LongNames) const;

 private:
  std::list<TestBuilder> tests_;
  std::list<ListBuilder> lists_;
  std::list<ItemBuilder> items_;
  std::map<std::pair<std::string, std::string>, Stream> objects_;
};

// An object as a store holds it.
struct StoredObject {
  std::string directory;
  std::string name;
  std::string bytes;
};
// Every object of the store, in the store's order.
std::vector<StoredObject> ReadObjects(std::string_view path);
// Makes the store afresh, holding these objects in this order.
void WriteObjects(std::string_view path, const std::vector<StoredObject>& objects);

}  // namespace samples
