// The game on the headless host with a player who watches the screen: the
// script of input is not written beforehand but given one batch of
// commands at a time, each time the game has used up the last batch. The
// player looks at the status line and the board, as a person would, and
// decides what to do next.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

#include "state/game.h"
#include "support/layout.h"
#include "support/rig.h"

namespace zk::test {

// Commands for the script, handed over as the game asks for them.
class CommandFeed final : public std::streambuf {
public:
    explicit CommandFeed(std::string first) : pending_(std::move(first)) {}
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
    double nowMs() const { return rig_.host.nowMs(); }
    // Every text shown on the status line so far, in order.
    std::vector<std::string> statusHistory() const;
    std::string trace() const { return rig_.trace(); }

    const Layout layout;

private:
    CommandFeed feed_;
    Rig rig_;

public:
    Machine& machine = rig_.machine;
    Game& game = rig_.game;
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
