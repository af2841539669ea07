/*
 * Plays the game from a script that is written while it runs. When the stream of commands runs
 * dry, underflow calls whenEmpty, which run has set: at first it gets the player through the
 * starting-side panel, and from then on it passes each call to decide, which can look at the
 * screen and queue more with say. A call that queues nothing ends the input. The functions at the
 * end read meaning out of status texts and traces.
 */
#include "support/live_player.h"

#include <gtest/gtest.h>

#include "characters/characters.h"
#include "game/main_program.h"
#include "machine/cp850.h"
#include "machine/errors.h"

namespace zk::test {

namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The text of a trace print line: between the first and the last quote,
// with \" and \\ undone.
std::string printedText(const std::string& line) {
    const auto open = line.find('"');
    std::string text;
    for (auto i = open + 1; i + 1 < line.size(); ++i) {
        // The backslash is dropped and the character after it kept, so an escaped quote does not
        // lose its quote; the loop stops one short to leave out the closing one.
        if (line[i] == '\\') ++i;
        text += line[i];
    }
    return text;
}

}  // namespace

CommandFeed::int_type CommandFeed::underflow() {
    if (pending_.empty() && whenEmpty) whenEmpty();
    if (pending_.empty()) return traits_type::eof();
    // The batch moves to a buffer of its own, because add may grow pending_ while the stream still
    // points into current_.
    current_ = std::move(pending_);
    pending_.clear();
    setg(current_.data(), current_.data(), current_.data() + current_.size());
    return traits_type::to_int_type(current_.front());
}

LivePlayer::LivePlayer(const std::filesystem::path& data, const std::string& settings)
    : layout(data), feed_(settings + "wait 0.1\n"), rig_(feed_, data) {}

int LivePlayer::run(const Body& body, const Decide& decide, int startOption) {
    bool opened = false;
    feed_.whenEmpty = [&] {
        if (opened) {
            decide(*this);
            return;
        }
        // The starting-side panel of start-up is open once the welcome
        // tune has ended and the indicator asks for the mouse.
        if (status() != "BIENVENIDOS A ¿ZURBALIKONDERA? 1.0" ||
            game.s.indicatorName != Indicator::leftButton) {
            // Once this wait is used up the feed is empty again, which brings the next look at the
            // screen.
            say("wait 0.5\n");
            return;
        }
        // An option whose flag is already set is not clicked again; entry 44 then accepts the
        // panel.
        if (game.s.buttonFlag[static_cast<std::size_t>(startOption)] == 0)
            say(click(layout.startOption(startOption)) + "wait 0.1\n");
        say(click(layout.startOption(44)) + "wait 0.1\n");
        opened = true;
    };
    // A body such as rounds never returns, so it is left by an exception: ProgramEnd gives the
    // program's own status, while the other two record a test failure and end in -2.
    try {
        startUp(game);
        body(game);
        return -1;
    } catch (const ScriptFailure& failure) {
        ADD_FAILURE() << failure.message;
    } catch (const ProgramEnd& end) {
        return end.status;
    } catch (const BasicError& error) {
        ADD_FAILURE() << "the game stopped: " << error.text << " " << error.file;
    }
    return -2;
}

void LivePlayer::rounds(Game& g) {
    for (;;) playRound(g);
}

std::string LivePlayer::status() const {
    // The columns are cut while each character is still one byte; in UTF-8 an accented letter
    // takes more and would shift them.
    return trimmed(utf8FromCp850(machine.screen().rowText(2).substr(4, 44)));
}

std::vector<std::string> LivePlayer::statusHistory() const {
    // The status line's own text is printed in colour 14 at row 2.
    std::vector<std::string> texts;
    std::istringstream lines(trace());
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find(" print 2 ");
        if (at == std::string::npos) continue;
        // The text " print 2 " is 9 characters long, so what follows starts with the column and
        // the colour.
        std::istringstream fields(line.substr(at + 9));
        int column = 0, colour = 0;
        fields >> column >> colour;
        if (colour == 14) texts.push_back(trimmed(printedText(line)));
    }
    return texts;
}

std::optional<int> questionOfText(const std::string& utf8) {
    for (int q = 1; q <= kQuestions; ++q)
        if (utf8FromCp850(questionText(q)) == utf8) return q;
    return std::nullopt;
}

std::optional<int> answerOfText(const std::string& utf8) {
    if (utf8 == "¡ SI !" || utf8 == "HOMBRE") return 1;
    if (utf8 == "NO" || utf8 == "MUJER") return 0;
    return std::nullopt;
}

bool isAnswerPrompt(const std::string& utf8) {
    // status removes only the outer blanks, so those between the two answers must match exactly.
    return utf8 == "SI          -          NO" || utf8 == "HOMBRE      -       MUJER";
}

int refusalsIn(const std::string& trace) {
    int count = 0;
    // The blanks around the number keep a tone of 1300 from counting as 130.
    for (auto at = trace.find(" sound 130 "); at != std::string::npos;
         at = trace.find(" sound 130 ", at + 1))
        ++count;
    return count;
}

}  // namespace zk::test
