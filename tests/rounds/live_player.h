// The game on the headless host with a player who watches the screen: the
// script of input is not written beforehand but given one batch of
// commands at a time, each time the game has used up the last batch. The
// player looks at the status line and the board, as a person would, and
// decides what to do next.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "platform/hosts/headless/headless_host.h"
#include "platform/hosts/support/session.h"
#include "platform/machine.h"
#include "state/game.h"
#include "support/rig.h"

namespace zk::test {

// Where to click, from the game's own rectangle files.
struct Layout {
    explicit Layout(const std::filesystem::path& data = gameDataDir());
    // The middle of main-screen button id (101..137).
    Point button(int id) const;
    // The middle of option entry 40..44 of the starting-side panel.
    Point startOption(int entry) const;
    // The middle of the click area of DialogTable entry e on a question
    // panel whose top-left corner is at (183, top).
    Point panelOption(int entry, int top) const;
    static Point portrait(int character);

    std::array<Rect, kButtonEntries + 1> buttons{};
    std::array<Rect, kDialogEntries + 1> dialogs{};
};

// "click X Y" and the like.
std::string click(Point at, const char* button = "left");

// Commands for the script, handed over as the game asks for them.
class CommandFeed final : public std::streambuf {
public:
    void add(const std::string& lines) { pending_ += lines; }
    std::function<void()> whenEmpty;

protected:
    int_type underflow() override;

private:
    std::string pending_, current_;
};

class LivePlayer {
public:
    using Decide = std::function<void(LivePlayer&)>;
    using Body = std::function<void(Game&)>;

    // settings: lines such as "time 08:00:00".
    explicit LivePlayer(const std::filesystem::path& data = gameDataDir(),
                        const std::string& settings = "");

    // Start-up, on whose starting-side panel the player picks startOption
    // (40 to 43) and accepts, then `body`; after that `decide` is asked for
    // commands whenever the last ones are used up. The exit status once the
    // commands run out or the program ends, -1 when `body` returned.
    int run(const Body& body, const Decide& decide, int startOption = 42);
    // The rounds, for ever.
    static void rounds(Game& g);
    // Queues script commands.
    void say(const std::string& lines) { feed_.add(lines); }

    // The status line as it stands, UTF-8, without the blanks around it.
    std::string status() const;
    // The game's clock.
    double nowMs() const { return host_.nowMs(); }
    // Every text shown on the status line so far, in order.
    std::vector<std::string> statusHistory() const;
    std::string trace() const { return traceOut_.str(); }

    const Layout layout;

private:
    CommandFeed feed_;
    std::istream in_{&feed_};
    std::ostringstream traceOut_;
    Trace traceWriter_{traceOut_};
    ScriptPlayer player_;
    HeadlessHost headless_;
    Session host_;

public:
    Machine machine;
    Game game;
};

// Question number of a status text, or nullopt.
std::optional<int> questionOfText(const std::string& utf8);
// 1 or 0 for the texts that show an answer ("¡ SI !", "NO", "HOMBRE",
// "MUJER"), nullopt for any other text.
std::optional<int> answerOfText(const std::string& utf8);
bool isAnswerPrompt(const std::string& utf8);

// The number of refusal sweeps in a trace: each begins with a 130 Hz tone.
int refusalsIn(const std::string& trace);

}  // namespace zk::test
