/*
 * Feeds script text to ParseScript and checks the steps or the error that come back. Lines that
 * should parse mostly go through ParseOne, which hands back the single step so that a test can
 * compare just the fields it cares about. Lines that should fail sit in a table of BadCase values,
 * each with the line number and a piece of the reason expected in the ScriptError. Nothing here
 * runs a script, and the tests share no state.
 */
#include <gtest/gtest.h>

#include "platform/runs/script.h"

namespace platform {
namespace {

// Failures are recorded with EXPECT_TRUE and ADD_FAILURE because ASSERT_* returns without a value
// and would not compile in a function that returns a step. The default step returned on failure
// lets the caller's comparisons go on without touching an empty result.
ScriptStep ParseOne(std::string_view line) {
  ScriptError error;
  auto script = ParseScript(line, &error);
  EXPECT_TRUE(script) << error.Message();
  if (!script || script->steps.size() != 1) {
    ADD_FAILURE() << "expected one step from " << line;
    return {};
  }
  return script->steps[0];
}

TEST(ParseScript, SkipsBlankAndCommentLinesAndCountsLinesFromOne) {
  ScriptError error;
  auto script = ParseScript("# start\n\n   \nframes 2\r\n  # indented comment\nquit", &error);
  ASSERT_TRUE(script) << error.Message();
  ASSERT_EQ(script->steps.size(), 2u);
  EXPECT_EQ(script->steps[0].kind, StepKind::Frames);
  EXPECT_EQ(script->steps[0].line, 4);
  EXPECT_EQ(script->steps[0].x, 2);
  EXPECT_EQ(script->steps[1].kind, StepKind::Quit);
  EXPECT_EQ(script->steps[1].line, 6);
}

TEST(ParseScript, NumbersAndKeys) {
  EXPECT_EQ(ParseOne("wait 15").x, 15);
  // Exact comparison is fine here: 0.25 and -3.5 have exact binary forms.
  EXPECT_EQ(ParseOne("wait 0.25").x, 0.25);
  ScriptStep mouse = ParseOne("mouse 640 -3.5");
  EXPECT_EQ(mouse.kind, StepKind::Mouse);
  EXPECT_EQ(mouse.x, 640);
  EXPECT_EQ(mouse.y, -3.5);
  // A leading plus is accepted, so +1 reads as 1.
  ScriptStep world = ParseOne("world +1 2");
  EXPECT_EQ(world.kind, StepKind::World);
  EXPECT_EQ(world.x, 1);
  EXPECT_EQ(ParseOne("down 2").x, 2);
  EXPECT_EQ(ParseOne("up 1").kind, StepKind::Up);
  EXPECT_EQ(ParseOne("wheel -1").x, -1);
  EXPECT_EQ(ParseOne("press LeftArrow").key, KeyCode::LeftArrow);
  EXPECT_EQ(ParseOne("keydown Equals").kind, StepKind::KeyDown);
  EXPECT_EQ(ParseOne("keyup Alpha1").key, KeyCode::Alpha1);
}

TEST(ParseScript, FingersByTheirIds) {
  // The finger's id comes before the coordinates; touch-up takes the id alone.
  ScriptStep down = ParseOne("touch-down 1 640 -3.5");
  EXPECT_EQ(down.kind, StepKind::TouchDown);
  EXPECT_EQ(down.finger, 1);
  EXPECT_EQ(down.x, 640);
  EXPECT_EQ(down.y, -3.5);
  EXPECT_EQ(ParseOne("touch-move 0 3 4").kind, StepKind::TouchMove);
  ScriptStep up = ParseOne("touch-up 7");
  EXPECT_EQ(up.kind, StepKind::TouchUp);
  EXPECT_EQ(up.finger, 7);
}

TEST(ParseScript, NamesAreOneWordOrQuoted) {
  EXPECT_EQ(ParseOne("click plannerBtn").name, "plannerBtn");
  EXPECT_EQ(ParseOne("click \"Soil Block\"").name, "Soil Block");
  EXPECT_EQ(ParseOne("click \"say \\\"hi\\\" \\\\ now\"").name, "say \"hi\" \\ now");
  ScriptStep active = ParseOne("expect-active \"Prompt Panel\" false");
  EXPECT_EQ(active.name, "Prompt Panel");
  EXPECT_FALSE(active.flag);
  EXPECT_TRUE(ParseOne("expect-interactable homeBtn true").flag);
}

struct TextCase {
  const char* line;
  const char* name;
  const char* text;
};

class ExpectTextParse : public ::testing::TestWithParam<TextCase> {};

TEST_P(ExpectTextParse, TextIsTheRestAfterOneBlank) {
  ScriptStep step = ParseOne(GetParam().line);
  EXPECT_EQ(step.kind, StepKind::ExpectText);
  EXPECT_EQ(step.name, GetParam().name);
  EXPECT_EQ(step.text, GetParam().text);
}

// Just one blank separates the name from the text. In the total case three blanks follow the name,
// so two stay in the text, as does the one at the end. A backslash and n become a line break
// wherever they stand, even inside C:\new. No text and a lone blank both give an empty text.
INSTANTIATE_TEST_SUITE_P(Lines, ExpectTextParse,
                         ::testing::Values(TextCase{"expect-text version Version: 0.1.0", "version", "Version: 0.1.0"},
                                           TextCase{"expect-text total   12 ", "total", "  12 "},
                                           TextCase{"expect-text \"Stats Text\" a\\nb", "Stats Text", "a\nb"},
                                           TextCase{"expect-text empty", "empty", ""},
                                           TextCase{"expect-text empty ", "empty", ""},
                                           TextCase{"expect-text path C:\\new", "path", "C:\new"}));

TEST(ParseScript, TypeAndPathsKeepTheRestOfTheLine) {
  // Of the two blanks after type the second belongs to the text, and a # that does not begin the
  // line starts no comment.
  EXPECT_EQ(ParseOne("type  My World #1").text, " My World #1");
  EXPECT_EQ(ParseOne("type").text, "");
  // A path runs to the end of the line, so it may hold blanks without being quoted.
  EXPECT_EQ(ParseOne("dump out/menu dump.json").name, "out/menu dump.json");
  EXPECT_EQ(ParseOne("screenshot shot.png").kind, StepKind::Screenshot);
}

struct BadCase {
  const char* text;
  int line;
  const char* reason;
};

class BadScript : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadScript, IsReportedWithItsLine) {
  ScriptError error;
  EXPECT_FALSE(ParseScript(GetParam().text, &error));
  EXPECT_EQ(error.line, GetParam().line);
  EXPECT_NE(error.why.find(GetParam().reason), std::string::npos) << error.why;
  // rfind with position 0 can match only at the start, so this checks that the message begins
  // with, for example, "script:2: ".
  EXPECT_EQ(error.Message().rfind("script:" + std::to_string(GetParam().line) + ": ", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadScript,
    ::testing::Values(BadCase{"frames 1\njump 3", 2, "unknown step \"jump\""},
                      BadCase{"frames x", 1, "\"x\" is not a number"},
                      BadCase{"frames 1.5", 1, "whole number"},
                      BadCase{"frames -1", 1, "whole number"},
                      BadCase{"frames", 1, "missing N"},
                      BadCase{"frames 1 2", 1, "unexpected \"2\""},
                      BadCase{"wait -2", 1, "0 or more"},
                      BadCase{"wait nan", 1, "not a number"},
                      BadCase{"mouse 1", 1, "missing Y"},
                      BadCase{"down 3", 1, "0, 1 or 2"},
                      BadCase{"touch-down 0 5", 1, "missing Y"},
                      BadCase{"touch-down -1 5 5", 1, "finger ID must be a whole number"},
                      BadCase{"touch-move 1.5 5 5", 1, "finger ID must be a whole number"},
                      BadCase{"touch-up", 1, "missing ID"},
                      BadCase{"touch-up 1 2", 1, "unexpected \"2\""},
                      BadCase{"press Banana", 1, "not a key name"},
                      BadCase{"click", 1, "missing NAME"},
                      BadCase{"click \"open", 1, "no closing quote"},
                      BadCase{"click \"a\"b", 1, "blank must follow"},
                      BadCase{"expect-active x maybe", 1, "true or false"},
                      BadCase{"expect-interactable x", 1, "true or false"},
                      BadCase{"dump", 1, "missing PATH"},
                      BadCase{"quit now", 1, "unexpected"},
                      BadCase{"\n\nQuit", 3, "unknown step"}));

}  // namespace
}  // namespace platform
