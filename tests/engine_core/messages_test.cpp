// Named messages with an optional receiver, and their argument conversions.
#include <gtest/gtest.h>

#include "headless.h"

namespace {

// Registers one handler that writes what it got into a shared journal.
class Listener : public eng::Behaviour {
 public:
  Listener(std::string tag, std::string message, std::vector<std::string>& journal) {
    OnMessage(std::move(message), [tag, &journal](const eng::MessageArg& arg) {
      journal.push_back(tag + ":" + std::to_string(eng::ArgInt(arg)) + ":" + eng::ArgString(arg));
    });
  }
};

TEST(Messages, EveryHandlerRunsInComponentOrder) {
  std::vector<std::string> journal;
  auto engine = test::HeadlessEngine();
  eng::GameObject* scripts = engine->scene().create("Scripts");
  scripts->addComponent<Listener>("first", "Start0", journal);
  scripts->addComponent<Listener>("other", "SeledObject", journal);
  scripts->addComponent<Listener>("second", "Start0", journal);

  EXPECT_TRUE(scripts->sendMessage("Start0", 12));
  EXPECT_TRUE(scripts->sendMessage("SeledObject", std::string("MJ:0:3:17")));
  EXPECT_EQ(journal, (std::vector<std::string>{"first:12:12", "second:12:12", "other:0:MJ:0:3:17"}));
}

TEST(Messages, NoReceiverIsSilent) {
  auto engine = test::HeadlessEngine();
  eng::GameObject* o = engine->scene().create("Empty");
  std::vector<std::string> journal;
  o->addComponent<Listener>("x", "SetHint", journal);
  const size_t linesBefore = engine->log().history().size();
  EXPECT_FALSE(o->sendMessage("SetReshuffle", 0));
  EXPECT_FALSE(engine->scene().create("Bare")->sendMessage("SetHint"));
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(engine->log().history().size(), linesBefore);
}

TEST(Messages, ArgIntTable) {
  const std::pair<eng::MessageArg, int> cases[] = {
      {7, 7},     {-7, -7},   {3.9f, 3},         {-3.9f, -3},   {std::string("42"), 42},
      {std::string(" -5 "), -5}, {std::string("+9"), 9}, {std::string("12abc"), 0}, {std::string(""), 0},
      {eng::MessageArg{}, 0},    {1e20f, 2147483647}};
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(eng::ArgInt(cases[i].first), cases[i].second) << "case " << i;
}

TEST(Messages, ArgStringTable) {
  const std::pair<eng::MessageArg, std::string> cases[] = {
      {std::string("MJ:1:2:3"), "MJ:1:2:3"}, {0, "0"}, {-14, "-14"}, {1.5f, "1.5"}, {eng::MessageArg{}, ""}};
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(eng::ArgString(cases[i].first), cases[i].second) << "case " << i;
}

}  // namespace
