/*
 * Checks the plain functions between a configuration answer and the menu's texts, without a
 * network or an engine. ParseConfigValues turns the received JSON into a map of texts; CreditsText
 * and NewerVersion read such a map together with its origin. An answer that is not of Remote
 * origin gives the bare credits header and no update.
 */
#include <gtest/gtest.h>

#include "shell/remote_config.h"

namespace shell {
namespace {

ConfigAnswer Remote(std::map<std::string, std::string, std::less<>> values) {
  return ConfigAnswer{ConfigOrigin::Remote, std::move(values)};
}

// The text is split at each comma and nothing is trimmed: "Ana, Bo" keeps its space, and ",,"
// gives three empty entries. An empty text is the exception and gives no entry.
TEST(CreditsText, ListsEveryCommaSeparatedPartAsReceived) {
  struct Case {
    ConfigAnswer answer;
    const char* text;
  };
  const Case cases[] = {
      {Remote({}), "Special Credits To:\n"},
      {Remote({{"credits", ""}}), "Special Credits To:\n"},
      {Remote({{"credits", "Ana"}}), "Special Credits To:\n - Ana\n"},
      {Remote({{"credits", "Ana,Bo"}}), "Special Credits To:\n - Ana\n - Bo\n"},
      {Remote({{"credits", "Ana, Bo"}}), "Special Credits To:\n - Ana\n -  Bo\n"},
      {Remote({{"credits", "Ana,"}}), "Special Credits To:\n - Ana\n - \n"},
      {Remote({{"credits", ",,"}}), "Special Credits To:\n - \n - \n - \n"},
      {ConfigAnswer{ConfigOrigin::Cached, {{"credits", "Ana"}}}, "Special Credits To:\n"},
      {ConfigAnswer{ConfigOrigin::Default, {{"credits", "Ana"}}}, "Special Credits To:\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(CreditsText(c.answer), c.text);
}

// Versions are compared as texts for being different, not for being higher, so "0.9" is reported
// to a 1.0 program. Phones read latest_version and the desktop latest_version_pc; without the key
// there is nothing to report.
TEST(NewerVersion, ComparesTheVersionOfThePlatformExactly) {
  struct Case {
    ConfigAnswer answer;
    bool phone;
    std::optional<std::string> newer;
  };
  const Case cases[] = {
      {Remote({{"latest_version", "2.0"}, {"latest_version_pc", "1.0"}}), false, std::nullopt},
      {Remote({{"latest_version", "2.0"}, {"latest_version_pc", "1.0"}}), true, "2.0"},
      {Remote({{"latest_version", "2.0"}}), false, std::nullopt},  // the desktop key defaults to this version
      {Remote({{"latest_version_pc", "1.0-RC"}}), false, "1.0-RC"},
      {Remote({{"latest_version_pc", "1.0-rc"}}), false, "1.0-rc"},
      {Remote({{"latest_version_pc", "0.9"}}), false, "0.9"},  // lower counts as other
      {Remote({}), true, std::nullopt},
      {ConfigAnswer{ConfigOrigin::Cached, {{"latest_version_pc", "2.0"}}}, false, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(NewerVersion(c.answer, "1.0", c.phone), c.newer);
  EXPECT_EQ(NewerVersion(Remote({{"latest_version_pc", "1.0-RC"}}), "1.0-rc", false), "1.0-RC")
      << "a difference in case alone counts";
  EXPECT_EQ(UpdateNoticeText("2.0"), "Version 2.0 Available");
}

TEST(ParseConfigValues, KeepsTextMembersOfAnObject) {
  std::string error;
  auto values = ParseConfigValues(R"({"credits": "A,B", "latest_version": 3, "extra": "x"})", &error);
  ASSERT_TRUE(values);
  EXPECT_EQ(values->at("credits"), "A,B");
  // The number 3 is left out rather than turned into text, and it does not spoil the other
  // members.
  EXPECT_EQ(values->count("latest_version"), 0u);
  for (const char* bad : {"", "[1]", "{\"credits\": ", "not json"}) {
    EXPECT_FALSE(ParseConfigValues(bad, &error)) << bad;
    EXPECT_EQ(error, "the configuration answer is not a JSON object");
  }
}

// Characters are judged whole, not byte by byte: the second UTF-8 byte of "Ł" is 0x81, which as a
// character of its own would be a control character. Of an escape sequence just the escape goes,
// so "[31m" stays.
TEST(ParseConfigValues, DropsControlCharactersFromTexts) {
  struct Case {
    const char* json;
    const char* credits;
  } cases[] = {
      {R"({"credits": "Ana\u0007,Bo\r\n"})", "Ana,Bo"},
      {R"({"credits": "A\u001b[31mB\u007f"})", "A[31mB"},
      {R"({"credits": "C\u0085D\u009fE"})", "CDE"},
      {R"({"credits": "Zoë,Łukasz"})", "Zoë,Łukasz"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto values = ParseConfigValues(c.json, &error);
    ASSERT_TRUE(values) << c.json;
    EXPECT_EQ(values->at("credits"), c.credits) << c.json;
  }
}

}  // namespace
}  // namespace shell
