// A terminal for the game that a test drives from outside: a detached tmux
// session of a fixed size on a tmux server of its own (so that tests run side
// by side), typed into with send-keys and read with capture-pane.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zk::test {

// tmux on the PATH, else nothing here can run.
bool tmuxAvailable();

class TmuxTerminal {
public:
    // Runs the shell script `script` in dir, in a terminal of columns x rows.
    TmuxTerminal(int columns, int rows, const std::filesystem::path& dir,
                 const std::string& script);
    // The server and all it runs ended.
    ~TmuxTerminal();
    TmuxTerminal(const TmuxTerminal&) = delete;
    TmuxTerminal& operator=(const TmuxTerminal&) = delete;

    // Keys by tmux's names ("C-c", "Enter", "s").
    void keys(const std::string& names) const;
    // Exactly these bytes, as the terminal would send them for a key or the
    // mouse.
    void bytes(const std::string& bytes) const;
    // A click of the mouse on a cell, 0-based, as xterm's SGR reports send
    // it: 0 the left button, 2 the right.
    void click(int column, int row, int button = 0) const;

    // The terminal made columns x rows, as a player resizes it.
    void resize(int columns, int rows) const;

    // What the pane shows, with its colours as escapes.
    std::string capture() const;
    // A tmux format for the pane, "#{alternate_on}" and the like, expanded.
    std::string show(const std::string& format) const;

private:
    std::string tmux(const std::string& arguments) const;
    std::string socket_;
};

// A cell's colours as capture-pane writes them: "2;R;G;B" for an RGB colour,
// "5;N" for one of the 256.
struct CapturedCell {
    std::string upper, lower;  // the foreground and the background
    bool operator==(const CapturedCell&) const = default;
};
// The cells of a capture, row by row; a cell is one character. The colours
// set hold until set again, from one line to the next too.
std::vector<std::vector<CapturedCell>> capturedCells(const std::string& capture);

}  // namespace zk::test
