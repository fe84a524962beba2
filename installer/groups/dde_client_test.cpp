// The conversation: finding and starting the server, acknowledgements, a
// server that never answers or ends the conversation, and the cut buffers.
#include "installer/groups/dde_client.h"

#include <gtest/gtest.h>

#include "installer/groups/dde_commands.h"
#include "installer/groups/setup_groups_test_support.h"

namespace vemo::setup {
namespace {

using Commands = std::vector<std::string>;

// The first broadcast gets no answer, so ddeInitiate launches the application and broadcasts
// again; only that second round reaches the server and sets it as the conversation's server.
TEST(DdeClientTest, InitiateStartsTheApplicationWhenNobodyAnswers) {
  RecordingServer server;
  RecordingDirectory directory;
  directory.launched_server = &server;
  directory.launch_succeeds = true;
  DdeClient client(directory);

  EXPECT_EQ(client.ddeInitiate("PROGMAN", "PROGMAN"), &server);
  EXPECT_EQ(client.server(), &server);
  EXPECT_EQ(directory.initiates, (Commands{"PROGMAN|PROGMAN", "PROGMAN|PROGMAN"}));
  EXPECT_EQ(directory.launches, (Commands{"PROGMAN"}));
}

TEST(DdeClientTest, InitiateGivesUpWhenTheLaunchFails) {
  RecordingDirectory directory;
  DdeClient client(directory);

  EXPECT_EQ(client.ddeInitiate("PROGMAN", "PROGMAN"), nullptr);
  // A failed launch returns before the second broadcast, so a single initiate is recorded.
  EXPECT_EQ(directory.initiates.size(), 1u);
  EXPECT_EQ(client.server(), nullptr);
  EXPECT_EQ(client.ddeOpenProgman("Vemo", true), nullptr);
  // ddeExecute tests for null before it compares with m_server: with no conversation both are
  // null, and the comparison alone would let the call through to a null server.
  EXPECT_EQ(client.ddeExecute(nullptr, "[creategroup(Vemo)]"), 0);
}

TEST(DdeClientTest, OpenDeletesFirstOnlyWhenAskedAndKeepsOneConversation) {
  RecordingServer server;
  RecordingDirectory directory;
  directory.server = &server;
  DdeClient client(directory);

  EXPECT_EQ(client.ddeOpenProgman("A", true), &server);
  EXPECT_EQ(client.ddeOpenProgman("B", false), &server);
  EXPECT_EQ(client.progmanWindow(), &server);
  // Group B finds m_progman set and still equal to m_server, so its command goes out without
  // another initiate.
  EXPECT_EQ(directory.initiates.size(), 1u);
  EXPECT_EQ(server.commands,
            (Commands{"[deletegroup(A)]", "[creategroup(A)]", "[creategroup(B)]"}));

  // The exit command has to go out before the two pointers are cleared, because ddeExecute sends
  // only to the current m_server.
  client.ddeCloseProgman();
  EXPECT_EQ(server.commands.back(), "[exitprogman(1)]");
  EXPECT_EQ(client.server(), nullptr);
  EXPECT_EQ(client.progmanWindow(), nullptr);
}

TEST(DdeClientTest, StatusFollowsEachAcknowledgement) {
  RecordingServer server;
  // An answered but negative reply sets the status to 0 and leaves m_server alone, unlike a reply
  // with answered false, which drops the server.
  server.replies["[bad]"] = {.answered = true, .acknowledged = false, .terminated = false};
  RecordingDirectory directory;
  directory.server = &server;
  DdeClient client(directory);
  DdeServer* progman = client.ddeOpenProgman("A", false);

  EXPECT_EQ(client.ddeExecute(progman, "[bad]"), 0);
  EXPECT_EQ(client.lastStatus(), 0);
  // A negative answer leaves the conversation open.
  EXPECT_EQ(client.ddeExecute(progman, "[good]"), kDdeAckPositive);
  EXPECT_EQ(client.lastStatus(), kDdeAckPositive);
  // Nothing waits for a server that was sent nothing.
  EXPECT_EQ(client.ddeWaitAck(progman), 0);
  // Nothing goes to a server outside the conversation.
  RecordingServer stranger;
  EXPECT_EQ(client.ddeExecute(&stranger, "[good]"), 0);
  // The stranger is turned away by the comparison with m_server, before its execute is called.
  EXPECT_TRUE(stranger.commands.empty());
}

TEST(DdeClientTest, ServerThatNeverAnswersEndsTheWaitAndTheConversation) {
  RecordingServer server;
  // The unanswered delete clears m_server, so the create that follows in the same ddeOpenProgman
  // call is refused and the call returns nullptr.
  server.replies["[deletegroup(A)]"] = {
      .answered = false, .acknowledged = false, .terminated = false};
  RecordingDirectory directory;
  directory.server = &server;
  DdeClient client(directory);

  EXPECT_EQ(client.ddeOpenProgman("A", true), nullptr);
  EXPECT_EQ(client.server(), nullptr);
  // progmanWindow() still returns the server here, since only ddeCloseProgman clears it. That
  // leftover pointer tells a lost conversation from one not yet opened, and keeps group B from
  // initiating again.
  EXPECT_EQ(client.ddeExecute(client.progmanWindow(), "[creategroup(A)]"), 0);
  // The next group does not start a second conversation, and the close sends nothing.
  EXPECT_EQ(client.ddeOpenProgman("B", true), nullptr);
  client.ddeCloseProgman();
  EXPECT_EQ(server.commands, (Commands{"[deletegroup(A)]"}));
  EXPECT_EQ(directory.initiates.size(), 1u);
}

TEST(DdeClientTest, TerminateForgetsTheServer) {
  RecordingServer server;
  // The wait handles the acknowledgement before the terminate, so the status stays positive
  // although the server is then forgotten.
  server.replies["[creategroup(A)]"] = {.answered = true, .acknowledged = true, .terminated = true};
  RecordingDirectory directory;
  directory.server = &server;
  DdeClient client(directory);

  // The result depends on m_server after the create, not on the command's status.
  EXPECT_EQ(client.ddeOpenProgman("A", false), nullptr);
  EXPECT_EQ(client.lastStatus(), kDdeAckPositive);
  EXPECT_EQ(client.server(), nullptr);
  EXPECT_EQ(client.ddeExecute(&server, "[AddItem(a,b,,0)]"), 0);
  client.ddeCloseProgman();
  EXPECT_EQ(server.commands, (Commands{"[creategroup(A)]"}));
}

TEST(DdeCommandsTest, CommandsAreCutToTheirBuffers) {
  const std::string long_name(300, 'x');
  const std::string group_command = format_group_command(kCreateGroupFormat, long_name);
  EXPECT_EQ(group_command.size(), kCommandCapacity - 1);
  // The buffer keeps 127 bytes; "[creategroup(" takes 13 of them, which leaves 114 for the name.
  EXPECT_EQ(group_command, "[creategroup(" + long_name.substr(0, 114));
  EXPECT_EQ(format_add_item_command(long_name, "t", "", 0).size(), kItemCommandCapacity - 1);
  EXPECT_EQ(format_add_item_command("/p/a", "T", "/p/i", -3), "[AddItem(/p/a,T,/p/i,-3)]");
}

}  // namespace
}  // namespace vemo::setup
