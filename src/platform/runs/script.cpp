/*
 * Turns script text into steps, line by line. ParseScript cuts out the lines, ParseLine looks the
 * first word up in the Shapes table, and a LineParser reads the remaining words into the step as
 * the table's Args value says. Its readers share one view of the line's rest and shorten it from
 * the front, so they must run in the order of the words. The first failure ends the parse, and its
 * reason travels back up into the ScriptError.
 */
#include "platform/runs/script.h"

#include <charconv>
#include <cmath>
#include <map>

namespace platform {
namespace {

// What a step's words after its name are.
enum class Args { None, Count, Seconds, Name, Point, Button, Key, Text, Number, NameText, NameFlag, Path, Finger, FingerPoint };

// How a step is read: the kind it becomes and the form of its words. A new step needs a row in
// Shapes, a new form also a case in LineParser::Parse.
struct StepShape {
  StepKind kind;
  Args args;
};

const std::map<std::string_view, StepShape>& Shapes() {
  static const std::map<std::string_view, StepShape> shapes = {
      {"frames", {StepKind::Frames, Args::Count}},
      {"wait", {StepKind::Wait, Args::Seconds}},
      {"click", {StepKind::Click, Args::Name}},
      {"tap", {StepKind::Tap, Args::Name}},
      {"point", {StepKind::Point, Args::Name}},
      {"scroll-to", {StepKind::ScrollTo, Args::Name}},
      {"mouse", {StepKind::Mouse, Args::Point}},
      {"world", {StepKind::World, Args::Point}},
      {"down", {StepKind::Down, Args::Button}},
      {"up", {StepKind::Up, Args::Button}},
      {"press", {StepKind::Press, Args::Key}},
      {"keydown", {StepKind::KeyDown, Args::Key}},
      {"keyup", {StepKind::KeyUp, Args::Key}},
      {"type", {StepKind::Type, Args::Text}},
      {"wheel", {StepKind::Wheel, Args::Number}},
      {"drop", {StepKind::Drop, Args::Path}},
      {"touch-down", {StepKind::TouchDown, Args::FingerPoint}},
      {"touch-move", {StepKind::TouchMove, Args::FingerPoint}},
      {"touch-up", {StepKind::TouchUp, Args::Finger}},
      {"expect-text", {StepKind::ExpectText, Args::NameText}},
      {"wait-text", {StepKind::WaitText, Args::NameText}},
      {"expect-active", {StepKind::ExpectActive, Args::NameFlag}},
      {"expect-interactable", {StepKind::ExpectInteractable, Args::NameFlag}},
      {"dump", {StepKind::Dump, Args::Path}},
      {"screenshot", {StepKind::Screenshot, Args::Path}},
      {"quit", {StepKind::Quit, Args::None}},
  };
  return shapes;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view SkipBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}

// Splits off the next blank-separated word.
std::string_view NextWord(std::string_view& rest) {
  rest = SkipBlanks(rest);
  std::size_t end = 0;
  while (end < rest.size() && !IsBlank(rest[end])) ++end;
  // The view is left at the blank after the word, not past it, and RestAfterOneBlank counts on
  // that blank. If nothing but blanks was left, the word is empty, which the readers report as
  // missing.
  std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  return word;
}

// Reads the words after a step's name; each reader returns false and sets
// the reason when the words do not fit.
// `"word" is not what`, appended piece by piece: g++ 12 warns falsely on
// "\"" + std::string.
std::string IsNot(std::string_view word, std::string_view what) {
  std::string text(1, '"');
  text += word;
  text += "\" is not ";
  text += what;
  return text;
}

// Reads one line. It refers to the caller's step and reason, so both must outlive it. Fields are
// filled as words are read: after a failure the step may be half filled, and ParseLine drops it.
class LineParser {
 public:
  LineParser(std::string_view rest, ScriptStep& step, std::string& why) : rest_(rest), step_(step), why_(why) {}

  // The readers are chained with &&, so the first to fail stops the rest and its reason stands.
  // Forms ending in free text or a path need no End, as they take the whole rest of the line.
  bool Parse(Args args) {
    switch (args) {
      case Args::None: return End();
      case Args::Count: return Count(step_.x) && End();
      case Args::Seconds: return Seconds(step_.x) && End();
      case Args::Name: return Name(step_.name) && End();
      case Args::Point: return Number(step_.x, "X") && Number(step_.y, "Y") && End();
      case Args::Button: return Button(step_.x) && End();
      case Args::Key: return Key(step_.key) && End();
      case Args::Text: return RestAfterOneBlank(step_.text);
      case Args::Number: return Number(step_.x, "DY") && End();
      case Args::NameText: return Name(step_.name) && ExpectedText(step_.text);
      case Args::NameFlag: return Name(step_.name) && Flag(step_.flag) && End();
      case Args::Path: return Path(step_.name);
      case Args::Finger: return Finger(step_.finger) && End();
      case Args::FingerPoint: return Finger(step_.finger) && Number(step_.x, "X") && Number(step_.y, "Y") && End();
    }
    return Fail("unknown arguments");
  }

 private:
  bool Fail(std::string why) {
    why_ = std::move(why);
    return false;
  }

  bool End() {
    std::string_view extra = NextWord(rest_);
    return extra.empty() || Fail("unexpected \"" + std::string(extra) + "\" at the end of the step");
  }

  bool Number(double& out, const char* what) {
    std::string_view word = NextWord(rest_);
    if (word.empty()) return Fail(std::string("missing ") + what);
    const char* first = word.data();
    const char* last = word.data() + word.size();
    // from_chars accepts a minus sign but no plus, so "+5" is read from the 5.
    if (*first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, out);
    // The whole word must be used up: "12px" stops at the p and is refused. from_chars also reads
    // "inf" and "nan", which the finite check turns away.
    if (ec != std::errc() || ptr != last || !std::isfinite(out)) return Fail(IsNot(word, "a number"));
    return true;
  }

  bool Count(double& out) {
    if (!Number(out, "N")) return false;
    // The floor comparison refuses fractions (2.5 against 2), and the upper bound keeps the
    // runner's later cast to an integer in range.
    if (out < 0 || out != std::floor(out) || out > 1e9) return Fail("the frame count must be a whole number from 0");
    return true;
  }

  bool Seconds(double& out) {
    if (!Number(out, "SECONDS")) return false;
    if (out < 0 || out > 1e6) return Fail("the seconds must be 0 or more");
    return true;
  }

  bool Finger(int& out) {
    constexpr double kMostFingers = 1000;
    double id = 0;
    if (!Number(id, "ID")) return false;
    if (id < 0 || id != std::floor(id) || id >= kMostFingers) return Fail("the finger ID must be a whole number from 0 to 999");
    out = static_cast<int>(id);
    return true;
  }

  bool Button(double& out) {
    if (!Number(out, "B")) return false;
    if (out != 0 && out != 1 && out != 2) return Fail("the mouse button must be 0, 1 or 2");
    return true;
  }

  bool Key(KeyCode& out) {
    std::string_view word = NextWord(rest_);
    if (word.empty()) return Fail("missing KEY");
    auto key = ParseKeyCode(word);
    if (!key) return Fail(IsNot(word, "a key name"));
    out = *key;
    return true;
  }

  bool Flag(bool& out) {
    std::string_view word = NextWord(rest_);
    if (word == "true" || word == "false") {
      out = word == "true";
      return true;
    }
    return Fail("expected true or false, not \"" + std::string(word) + "\"");
  }

  bool Name(std::string& out) {
    rest_ = SkipBlanks(rest_);
    if (rest_.empty()) return Fail("missing NAME");
    if (rest_.front() != '"') {
      out = NextWord(rest_);
      return true;
    }
    return QuotedName(out);
  }

  // Starts at 1, past the opening quote, and appends to a name that must come in empty. A
  // backslash escapes just a quote or another backslash; before anything else it stays in the
  // name, so "a\tb" keeps all four characters.
  bool QuotedName(std::string& out) {
    for (std::size_t i = 1; i < rest_.size(); ++i) {
      char c = rest_[i];
      if (c == '\\' && i + 1 < rest_.size() && (rest_[i + 1] == '"' || rest_[i + 1] == '\\')) {
        out += rest_[++i];
      } else if (c == '"') {
        rest_.remove_prefix(i + 1);
        return rest_.empty() || IsBlank(rest_.front()) || Fail("a blank must follow the closing quote");
      } else {
        out += c;
      }
    }
    return Fail("the quoted name has no closing quote");
  }

  // The text after exactly one blank, leading blanks of the text kept.
  bool RestAfterOneBlank(std::string& out) {
    // Drops the blank that ended the word before. "type" followed by two blanks and "hi" gives one
    // blank and "hi"; with nothing after the word the text is empty, which is accepted.
    if (!rest_.empty()) rest_.remove_prefix(1);
    out = rest_;
    return true;
  }

  bool ExpectedText(std::string& out) {
    std::string raw;
    RestAfterOneBlank(raw);
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
        out += '\n';
        ++i;
      } else {
        out += raw[i];
      }
    }
    return true;
  }

  bool Path(std::string& out) {
    // Blanks inside and after the path are kept as part of it.
    std::string_view path = SkipBlanks(rest_);
    if (path.empty()) return Fail("missing PATH");
    out = path;
    return true;
  }

  std::string_view rest_;
  ScriptStep& step_;
  std::string& why_;
};

std::optional<ScriptStep> ParseLine(std::string_view line, int number, ScriptError* error) {
  std::string_view rest = line;
  std::string_view word = NextWord(rest);
  auto shape = Shapes().find(word);
  if (shape == Shapes().end()) {
    if (error) *error = {number, "unknown step \"" + std::string(word) + "\""};
    return std::nullopt;
  }
  ScriptStep step;
  step.kind = shape->second.kind;
  step.line = number;
  std::string why;
  if (!LineParser(rest, step, why).Parse(shape->second.args)) {
    if (error) *error = {number, std::string(word) + ": " + why};
    return std::nullopt;
  }
  return step;
}

}  // namespace

std::optional<Script> ParseScript(std::string_view text, ScriptError* error) {
  Script script;
  int number = 0;
  while (!text.empty()) {
    // Blank and comment lines count too, so an error gives the line's number in the text.
    ++number;
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a line feed the line above took the whole remainder, and emptying the text ends the
    // loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // In text with CR LF line ends, a CR left here would become part of a TEXT or PATH.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view content = SkipBlanks(line);
    if (content.empty() || content.front() == '#') continue;
    auto step = ParseLine(content, number, error);
    if (!step) return std::nullopt;
    script.steps.push_back(std::move(*step));
  }
  return script;
}

}  // namespace platform
