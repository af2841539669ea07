/*
 * Runs a shell script in a detached tmux session and turns each request of a test into one tmux
 * command line. The commands pass through one helper that names the session's own socket, so the
 * constructor must have set that name before it starts the session, and the destructor can end the
 * whole server by it. What the pane shows comes back as text with colour escapes, which a separate
 * parser, needing no session, turns into rows of cells.
 */
#include "terminal/tmux_terminal.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/command.h"

namespace zk::test {

bool tmuxAvailable() {
    return runCommand("command -v tmux >/dev/null 2>&1").status == 0;
}

TmuxTerminal::TmuxTerminal(int columns, int rows, const std::filesystem::path& dir,
                           const std::string& script) {
    // The process id keeps test programs apart and the counter keeps terminals within one program
    // apart: process 4321 gets zk-terminal-4321-1, then zk-terminal-4321-2.
    static int made = 0;
    socket_ = "zk-terminal-" + std::to_string(getpid()) + "-" + std::to_string(++made);
    // The stream is a temporary, so the script is written out and closed at the end of this
    // statement, before tmux starts the shell that reads it.
    std::ofstream(dir / "run.sh") << script;
    // No configuration of the user's; the server goes with its last session.
    tmux("-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " +
         std::to_string(rows) + " -c '" + dir.string() + "' 'sh run.sh'");
}

TmuxTerminal::~TmuxTerminal() {
    tmux("kill-server");
}

// Only standard output is returned. The exit status and the error text are dropped, so a caller
// sees a failed command merely as missing output.
std::string TmuxTerminal::tmux(const std::string& arguments) const {
    return runCommand("tmux -L '" + socket_ + "' " + arguments + " 2>/dev/null").out;
}

// The names reach the shell unquoted, so "C-c Enter" is split into two keys.
void TmuxTerminal::keys(const std::string& names) const {
    tmux("send-keys " + names);
}

// With -H tmux takes hex values instead of key names, so control bytes pass unchanged. Each value
// brings its own leading space: Esc and "[" become "send-keys -H 1b 5b".
void TmuxTerminal::bytes(const std::string& bytes) const {
    std::string hex;
    for (const char byte : bytes) {
        char text[4];
        std::snprintf(text, sizeof text, " %02x", static_cast<unsigned char>(byte));
        hex += text;
    }
    tmux("send-keys -H" + hex);
}

void TmuxTerminal::click(int column, int row, int button) const {
    // Reports count cells from 1: click(8, 0) sends 0;9;1, first with M for the press, then with m
    // for the release.
    const std::string at =
        std::to_string(button) + ";" + std::to_string(column + 1) + ";" + std::to_string(row + 1);
    bytes("\x1b[<" + at + "M");
    bytes("\x1b[<" + at + "m");
}

void TmuxTerminal::resize(int columns, int rows) const {
    tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

std::string TmuxTerminal::capture() const {
    return tmux("capture-pane -p -e");
}

std::string TmuxTerminal::show(const std::string& format) const {
    // The single quotes keep the shell from interpreting the # and the braces of a format.
    std::string shown = tmux("display-message -p '" + format + "'");
    if (!shown.empty() && shown.back() == '\n') shown.pop_back();
    return shown;
}

std::vector<std::vector<CapturedCell>> capturedCells(const std::string& capture) {
    std::vector<std::vector<CapturedCell>> rows;
    std::istringstream lines(capture);
    // The colours hold from one line to the next.
    CapturedCell pens{"default", "default"};
    for (std::string line; std::getline(lines, line);) {
        // Added before the line is parsed, so an empty line still counts as a row and row numbers
        // match the screen.
        std::vector<CapturedCell>& cells = rows.emplace_back();
        for (std::size_t at = 0; at < line.size();) {
            if (line.compare(at, 2, "\x1b[") == 0) {
                const std::size_t end = line.find('m', at);
                std::vector<std::string> params;
                std::istringstream list(line.substr(at + 2, end - at - 2));
                for (std::string param; std::getline(list, param, ';');) params.push_back(param);
                for (std::size_t i = 0; i < params.size(); ++i) {
                    if (params[i] == "0" || params[i].empty()) pens = {"default", "default"};
                    if (params[i] == "39") pens.upper = "default";
                    if (params[i] == "49") pens.lower = "default";
                    const bool colour =
                        (params[i] == "38" || params[i] == "48") && i + 1 < params.size();
                    if (!colour) continue;
                    // The number of parameters after the 38 or 48 that belong to the colour:
                    // 2;R;G;B is four, 5;N is two.
                    const std::size_t count = params[i + 1] == "2" ? 4 : 2;
                    std::string pen = params[i + 1];
                    // Joins the colour's parameters again: 38;2;10;20;30 makes the pen
                    // "2;10;20;30".
                    for (std::size_t k = 2; k <= count && i + k < params.size(); ++k)
                        pen += ";" + params[i + k];
                    (params[i] == "38" ? pens.upper : pens.lower) = pen;
                    // Steps over the colour's own numbers; otherwise the 0 in 38;5;0 would be
                    // taken for a reset.
                    i += count;
                }
                at = end + 1;
                continue;
            }
            // One cell a character, however many bytes it takes.
            const auto lead = static_cast<unsigned char>(line[at]);
            // The lead byte of a UTF-8 character tells its length: E2 begins one of three bytes,
            // anything below C0 counts as one.
            at += lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            cells.push_back(pens);
        }
    }
    return rows;
}

}  // namespace zk::test
