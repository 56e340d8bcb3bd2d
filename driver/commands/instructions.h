// The instructions after which a command goes on. Each reads its own arguments, and fails fatally.
#pragma once

#include "driver/commands/command_frame.h"

namespace krv {

// variable_instructions.cpp
Status BindParameters(CommandFrame& frame, std::span<const CommandArgument> arguments);
Status CmdEvaluate(CommandFrame& frame);
Status CmdFindWord(CommandFrame& frame);

// message_instructions.cpp
Status CmdAbort(CommandFrame& frame);
Status CmdMessage(CommandFrame& frame);
Status CmdAskYesNo(CommandFrame& frame);
Status CmdMailFile(CommandFrame& frame);

// program_instructions.cpp
Status CmdRunApplication(CommandFrame& frame, Property opcode);
Status CmdCloseApplication(CommandFrame& frame);
Status CmdActivateApplication(CommandFrame& frame);
Status CmdMoveApplicationWindow(CommandFrame& frame);

// dde_instructions.cpp
Status CmdDdeConnect(CommandFrame& frame);
// This one and the next two set the conversation variable to 0 when its conversation turns out to
// be gone.
Status CmdDdeExecute(CommandFrame& frame);
Status CmdDdePoke(CommandFrame& frame);
Status CmdDdeRequest(CommandFrame& frame);
Status CmdDdeDisconnect(CommandFrame& frame);
Status CmdDdeDisconnectAll(CommandFrame& frame);
// The one conversation instruction here that leaves ddeResult alone.
Status CmdSetDdeTimeout(CommandFrame& frame);

// file_instructions.cpp
Status CmdCopyFile(CommandFrame& frame);
Status CmdDeleteFiles(CommandFrame& frame);
// Shares its search for the profile with CmdWriteProfile, so both settle on the same file while
// the directories stay unchanged.
Status CmdReadProfile(CommandFrame& frame);
Status CmdWriteProfile(CommandFrame& frame);

// item_instructions.cpp
Status CmdSetResponse(CommandFrame& frame);
// This and CmdSetComplete end fatally for an item that is not scored by commands; CmdSetResponse
// takes such items too.
Status CmdSetScore(CommandFrame& frame);
Status CmdSetComplete(CommandFrame& frame);
// The getters read the target variable's name before the item's name.
Status CmdGetResponse(CommandFrame& frame);
Status CmdGetScore(CommandFrame& frame);

}  // namespace krv
