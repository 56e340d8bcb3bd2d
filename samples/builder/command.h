// Writes a command script, one instruction to a call:
//
//   AddCommand(file, "Mark")
//       .Request("link", "BUILDANSWER", "answer")
//       .If("ddeResult == 0").SetResponse(Variable{"answer"}).SetScore(1).End();
//
// A Value is a number, a Variable, or a text with %keywords%. No item name means the current item.
#pragma once

#include <string_view>

#include "samples/builder/test_file.h"

namespace samples {

class CommandBuilder {
 public:
  using Name = std::string_view;
  using Self = CommandBuilder;
  using Op = krv::Property;
  enum Side { kLeft, kRight, kTop, kBottom };

  explicit CommandBuilder(Stream& stream) : stream_(&stream) {}

  // For the instructions without a routine of their own.
  Self Add(Op opcode, const auto&... arguments) const {
    stream_->Set(opcode, arguments...);
    return *this;
  }

  Self Parameters(const Texts& names) const { return Add(Op::CMD_PARAMETERS, names); }
  Self Call(Name command, const List& arguments = {}) const {
    return Add(Op::CMD_CALL, command, arguments);
  }
  Self If(Name condition) const { return Add(Op::CMD_IF, condition); }
  Self Else() const { return Add(Op::CMD_ELSE); }
  Self End() const { return Add(Op::CMD_END); }
  Self Let(Name variable, Name expression) const {
    return Add(Op::CMD_EVALUATE, variable, expression);
  }
  Self Message(const Value& text) const { return Add(Op::CMD_MESSAGE, text); }

  Self SetResponse(const Value& text, Name item = {}) const {
    return Add(Op::CMD_SET_RESPONSE, text, item);
  }
  Self SetScore(const Value& score, Name item = {}) const {
    return Add(Op::CMD_SET_SCORE, score, item);
  }
  Self SetComplete(const Value& complete, Name item = {}) const {
    return Add(Op::CMD_SET_COMPLETE, complete, item);
  }

  Self Run(Name variable, const Value& program, const Value& parameters = "") const {
    return Add(Op::CMD_RUN_APP, program, parameters, variable);
  }
  Self Place(Name program, Side side, int percent) const {
    return Add(Op::CMD_MOVE_APP_WINDOW, program, side, percent);
  }
  Self Close(Name program) const { return Add(Op::CMD_CLOSE_APP, program); }

  Self Timeout(int seconds) const { return Add(Op::CMD_DDE_TIMEOUT, seconds); }
  Self Connect(Name link, const Value& service, const Value& topic) const {
    return Add(Op::CMD_DDE_CONNECT, link, service, topic);
  }
  Self Execute(Name link, const Value& commands) const {
    return Add(Op::CMD_DDE_EXECUTE, link, commands);
  }
  Self Poke(Name link, const Value& item, const Value& data = "") const {
    return Add(Op::CMD_DDE_POKE, link, item, data);
  }
  Self Request(Name link, const Value& item, Name variable) const {
    return Add(Op::CMD_DDE_REQUEST, link, item, variable);
  }
  Self Disconnect(Name link) const { return Add(Op::CMD_DDE_DISCONNECT, link); }

 private:
  Stream* stream_;
};

// The instructions go to the end of the command of that name, which belongs to the file.
inline CommandBuilder AddCommand(TestFile& file, std::string_view name) {
  return CommandBuilder(file.Object(krv::td::kCommand, name));
}

}  // namespace samples
