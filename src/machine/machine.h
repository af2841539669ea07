// The old PC the game believes it runs on: screen, text, speaker, keyboard,
// clock, files, mouse driver, BIOS and DOS, under the names the game calls
// them by. Everything here is portable; the Host underneath shows frames,
// hands over input and tells the time, and a watcher, if there is one, hears
// what the machine prints, opens and reports.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "machine/dos_files.h"
#include "machine/errors.h"
#include "machine/host.h"
#include "machine/image_block.h"
#include "machine/mouse_driver.h"
#include "machine/music.h"
#include "machine/random.h"
#include "machine/screen.h"
#include "machine/tone_timeline.h"

namespace zk {

class Machine final : private InputSink, private MachineView {
public:
    // The watcher may be null.
    Machine(Host& host, std::filesystem::path dataDirectory, MachineEvents* events = nullptr);

    // --- Display -----------------------------------------------------------
    // 640x480 in 16 colours with the start palette; the text grid 80x30.
    void setGraphicsMode();
    // The 80x25 text screen the program leaves behind.
    void setTextMode();
    // Every pixel colour 0, the text cursor to row 1, column 1.
    void clearScreen();
    // 16 entries of 65536*blue + 256*green + red, in effect at once.
    void setPalette(const std::array<std::int32_t, 16>& entries);
    ImageBlock captureBlock(int x1, int y1, int x2, int y2) const;
    void putBlock(int x, int y, const ImageBlock& block, PutAction action);
    void drawLine(int x1, int y1, int x2, int y2, int colour);
    void drawBox(int x1, int y1, int x2, int y2, int colour);
    void fillBox(int x1, int y1, int x2, int y2, int colour);
    void setPixel(int x, int y, int colour);
    void floodFill(int x, int y, int paint, int border);

    // --- Text --------------------------------------------------------------
    // Row 1..30, column 1..80.
    void moveTextCursor(int row, int column);
    void setTextColour(int colour);
    // Each byte's glyph in the text colour on colour 0; with newline the
    // cursor goes to column 1 of the next row.
    void printText(std::string_view cp850, bool newline);
    // The video BIOS teletype: the glyph at the cursor, which advances one
    // column. With bit 7 of colour set the glyph is exclusive-ored onto the
    // screen with the low four bits and the rest of the cell stays.
    void teletypeChar(std::uint8_t character, int colour);

    // --- Sound -------------------------------------------------------------
    // A music-macro string; returns when it has sounded (foreground) or at
    // once (background).
    void playTune(std::string_view commands);
    // hz (37..32767) for ticks of the clock (1/18.2 s), fractions allowed.
    void playTone(double hz, double ticks);
    // The refusal sound is about to play: where it cannot be heard the host
    // flashes the area once. The game's own screen is not touched.
    void refusalCue(const PictureArea& area) { host_.refusalCue(area); }

    // --- Keyboard ----------------------------------------------------------
    // "" or the oldest key: one byte, or 0 and the scan code.
    std::string readKey();
    void flushKeyboard();

    // --- Clock and chance --------------------------------------------------
    std::string timeOfDay();  // "hh:mm:ss"
    double secondsSinceMidnight();
    // n seconds, cut short by a key, which stays in the buffer.
    void waitSeconds(double seconds);
    // One display frame passes: paces effects the player must see.
    void waitFrame();
    void seedRandom(double seed) { random_.seed(seed); }
    float randomUnit() { return random_.unit(); }

    // --- Files -------------------------------------------------------------
    TextFile openTextFile(std::string_view dosName);
    RecordFile openRecordFile(std::string_view dosName, int recordLength);
    // The data of a block file, refused when longer than capacity bytes.
    ImageBlock loadBlockFile(std::string_view dosName, std::size_t capacity);

    // --- Mouse driver, BIOS and DOS ----------------------------------------
    // Non-zero when a driver answers; the pointer is then hidden (level -1).
    int mouseReset();
    void mouseShow();
    void mouseHide();
    MouseReading mousePoll();
    void mouseSetPosition(int x, int y);
    void mouseLimitX(int a, int b);
    void mouseLimitY(int a, int b);
    int mouseLevel() const { return mouse_.level(); }
    // The current directory of a drive, without drive and leading "\": the
    // data directory's root, so always "".
    std::string currentDirectory(int drive) const;

    // --- Ending ------------------------------------------------------------
    [[noreturn]] void endProgram(int status);
    // Shows a failing service's text, its details and "Hit any key to return
    // to system", writes them with the file's name to standard error, waits
    // for a key and returns the exit status, 1. Whatever ends the program
    // during the wait (a closed window, a script) passes through.
    int reportError(const BasicError& error);

    const Screen& screen() const { return screen_; }

private:
    // InputSink
    void onPointerMove(int x, int y) override;
    void onButtons(int mask) override;
    void onKey(std::string_view bytes) override;
    bool onTap(int buttons) override;
    void onClose() override;
    // MachineView
    Frame frame() const override;
    bool textOnScreen(std::string_view cp850) const override;
    int pointerX() const override { return mouse_.x(); }
    int pointerY() const override { return mouse_.y(); }
    PictureArea pointerLimits() const override {
        return {mouse_.minX(), mouse_.minY(), mouse_.maxX(), mouse_.maxY()};
    }

    // What a poll is for: the game reads the mouse or the keyboard next.
    enum class Reading { mouse, keys };
    void pollHost(Reading reading);
    // A tap waiting to be told click or key, placed as what the game now
    // watches shows.
    void placeTap();
    void tapAsClick();
    double wakeByMs(Reading reading);
    // The time of day in seconds, past midnight counted on.
    double clockSeconds() const;
    // The game reads the clock and so sees its second; returns clockSeconds.
    double seeSecond();
    void waitHost(double untilMs, bool stopOnKey);
    void present();
    void sound(double hz, double ms);
    void endTeletypeRun();
    void advanceCursor();

    void tracePrint(int row, int column, int colour, std::string_view cp850);
    void traceOpen(std::string_view dosName);

    Host& host_;
    MachineEvents* events_;
    DataDirectory data_;
    Screen screen_;
    MouseDriver mouse_;
    MusicMacro music_;
    Random random_;
    std::deque<std::string> keys_;
    bool textMode_ = false;
    bool pointerWasVisible_ = false;
    int pointerShownX_ = -1, pointerShownY_ = -1;
    int row_ = 1, column_ = 1, colour_ = 7;
    // The tones handed over, on the host's clock.
    ToneTimeline tones_{kToneSlackMs};
    bool fractionRead_ = false;  // the game read secondsSinceMidnight since the last poll
    // Polls in a row since the game last drew, waited, sounded a tone or
    // read something new (a changed mouse reading, a key, a new second).
    int quietPolls_ = 0;
    MouseReading lastReading_;

    // Something the game reads between polls that waits unread: a button
    // change, a key, a second of the time of day it has not seen. While one
    // waits, a poll must not sleep, unless the game has polled a few times
    // without reading it: the loop it is in does not look at it.
    class Unread {
    public:
        // At each poll: whether the game may still read what waits.
        bool keepsAwake(bool waiting) {
            polls_ = waiting ? polls_ + 1 : 0;
            return waiting && polls_ <= kPollsOfOneLoop;
        }
        void read() { polls_ = 0; }

    private:
        // The game's loops poll the keyboard and the mouse in turn.
        static constexpr int kPollsOfOneLoop = 4;
        int polls_ = 0;
    };
    Unread buttons_, keysTyped_, second_;
    // The whole second of clockSeconds the game read last; none before the
    // game first reads the clock, which it then does not watch.
    std::optional<double> secondSeen_;
    // What the game watches at this moment, which makes a tap a click or a
    // key: the mouse while it polls it; the keys alone in a wait a key cuts
    // and once it has read the keys twice without the mouse between (the
    // farewell song, the fading, the error screen); else not yet known.
    enum class Watching { unknown, mouse, keysAlone };
    Watching watching_ = Watching::unknown;
    int keyReadsInARow_ = 0;
    std::optional<int> tap_;  // the buttons of a tap not yet placed

    // The teletype characters of one row are traced as one print.
    struct TeletypeRun {
        int row = 0, column = 0, nextColumn = 0, colour = 0;
        std::string text;
    } run_;
};

}  // namespace zk
