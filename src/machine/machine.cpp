#include "machine/machine.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

#include "machine/cp850.h"

namespace zk {

namespace {
constexpr std::size_t kKeyBufferSize = 15;  // as the BIOS keeps them
constexpr double kTickMs = 1000.0 / 18.2;
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr double kSecondsADay = 86400;
// The key a tap stands for where the game waits on the keys: Enter, the
// key a player presses to go on.
constexpr std::string_view kTapKey = "\r";
}  // namespace

Machine::Machine(Host& host, std::filesystem::path dataDirectory, MachineEvents* events)
    : host_(host), events_(events), data_(std::move(dataDirectory)) {}

// --- Display ---------------------------------------------------------------

void Machine::setGraphicsMode() {
    textMode_ = false;
    screen_.reset();
    row_ = column_ = 1;
    present();
}

void Machine::setTextMode() {
    endTeletypeRun();
    textMode_ = true;
    screen_.clear();
    present();
}

void Machine::clearScreen() {
    endTeletypeRun();
    screen_.clear();
    row_ = column_ = 1;
}

void Machine::setPalette(const std::array<std::int32_t, 16>& entries) {
    screen_.setPalette(entries);
    present();
}

ImageBlock Machine::captureBlock(int x1, int y1, int x2, int y2) const {
    return screen_.captureBlock(x1, y1, x2, y2);
}
void Machine::putBlock(int x, int y, const ImageBlock& block, PutAction action) {
    screen_.putBlock(x, y, block, action);
}
void Machine::drawLine(int x1, int y1, int x2, int y2, int colour) {
    screen_.drawLine(x1, y1, x2, y2, colour);
}
void Machine::drawBox(int x1, int y1, int x2, int y2, int colour) {
    screen_.drawBox(x1, y1, x2, y2, colour);
}
void Machine::fillBox(int x1, int y1, int x2, int y2, int colour) {
    screen_.fillBox(x1, y1, x2, y2, colour);
}
void Machine::setPixel(int x, int y, int colour) {
    screen_.setPixel(x, y, colour);
}
void Machine::floodFill(int x, int y, int paint, int border) {
    screen_.floodFill(x, y, paint, border);
}

// --- Text ------------------------------------------------------------------

void Machine::moveTextCursor(int row, int column) {
    if (row < 1 || row > kTextRows || column < 1 || column > kTextColumns)
        throw BasicError(kIllegalFunctionCall);
    row_ = row, column_ = column;
}

void Machine::setTextColour(int colour) {
    if (colour < 0 || colour > 255) throw BasicError(kIllegalFunctionCall);
    colour_ = colour;
}

void Machine::advanceCursor() {
    if (++column_ > kTextColumns) column_ = 1, row_ = std::min(row_ + 1, kTextRows);
}

void Machine::printText(std::string_view cp850, bool newline) {
    endTeletypeRun();
    tracePrint(row_, column_, colour_, cp850);
    for (char c : cp850) {
        screen_.drawGlyph(row_, column_, static_cast<std::uint8_t>(c), colour_, false);
        advanceCursor();
    }
    if (newline) column_ = 1, row_ = std::min(row_ + 1, kTextRows);
}

void Machine::teletypeChar(std::uint8_t character, int colour) {
    const bool continues = !run_.text.empty() && run_.row == row_ && run_.nextColumn == column_ &&
                           run_.colour == colour;
    if (!continues) {
        endTeletypeRun();
        run_ = {row_, column_, column_, colour, {}};
    }
    run_.text += static_cast<char>(character);
    screen_.drawGlyph(row_, column_, character, colour & 15, (colour & 0x80) != 0);
    advanceCursor();
    run_.nextColumn = column_;
}

void Machine::endTeletypeRun() {
    if (run_.text.empty()) return;
    tracePrint(run_.row, run_.column, run_.colour, run_.text);
    run_.text.clear();
}

// --- Sound -----------------------------------------------------------------

// A tone starts where the one before ends, as written, even when the game
// hands it over a little late (drawing between the notes of a song), as long
// as the host can still sound it there; later than that, it starts now.
void Machine::sound(double hz, double ms) {
    if (ms <= 0) return;
    const double start = tones_.place(host_.nowMs(), ms).startMs;
    host_.sound({start, hz, ms});
    quietPolls_ = 0;
    if (!music_.background()) waitHost(tones_.endMs(), false);
}

void Machine::playTune(std::string_view commands) {
    endTeletypeRun();
    for (const Tone& tone : music_.interpret(commands)) sound(tone.hz, tone.ms);
}

void Machine::playTone(double hz, double ticks) {
    if (hz < 37 || hz > 32767 || ticks < 0 || ticks > 65535) throw BasicError(kIllegalFunctionCall);
    endTeletypeRun();
    sound(hz, ticks * kTickMs);
}

// --- Keyboard --------------------------------------------------------------

std::string Machine::readKey() {
    pollHost(Reading::keys);
    keysTyped_.read();
    if (keys_.empty()) return {};
    quietPolls_ = 0;
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

void Machine::flushKeyboard() {
    keys_.clear();
}

// --- Clock -----------------------------------------------------------------

double Machine::secondsSinceMidnight() {
    fractionRead_ = true;
    return std::fmod(seeSecond(), kSecondsADay);
}

double Machine::clockSeconds() const {
    // The clock first: a session's clock starts at its first reading, which
    // is then exactly 0 and the time of day exactly its start.
    const double ms = host_.nowMs();
    return host_.startSecondsOfDay() + ms / 1000.0;
}

// One reading of the clock: a session's clock starts at its first, which
// must be exactly its start of day.
double Machine::seeSecond() {
    second_.read();
    const double seconds = clockSeconds();
    if (std::floor(seconds) != secondSeen_) quietPolls_ = 0;
    secondSeen_ = std::floor(seconds);
    return seconds;
}

std::string Machine::timeOfDay() {
    const auto seconds = static_cast<int>(std::fmod(std::floor(seeSecond()), kSecondsADay));
    const auto twoDigits = [](int v) {
        return std::string{char('0' + v / 10), char('0' + v % 10)};
    };
    return twoDigits(seconds / 3600) + ':' + twoDigits(seconds / 60 % 60) + ':' +
           twoDigits(seconds % 60);
}

void Machine::waitSeconds(double seconds) {
    waitHost(host_.nowMs() + seconds * 1000.0, true);
}

void Machine::waitFrame() {
    waitHost(host_.nowMs() + kFrameMs, false);
}

// --- Files -----------------------------------------------------------------

TextFile Machine::openTextFile(std::string_view dosName) {
    traceOpen(dosName);
    return TextFile(std::string(dosName), data_.readAll(dosName));
}

RecordFile Machine::openRecordFile(std::string_view dosName, int recordLength) {
    traceOpen(dosName);
    return RecordFile(std::string(dosName), data_.readAll(dosName), recordLength);
}

ImageBlock Machine::loadBlockFile(std::string_view dosName, std::size_t capacity) {
    traceOpen(dosName);
    return blockFromFile(dosName, data_.readAll(dosName), capacity);
}

// --- Mouse driver, BIOS, DOS -----------------------------------------------

int Machine::mouseReset() {
    if (!host_.mousePresent()) return 0;
    mouse_.reset();
    present();
    return -1;
}

void Machine::mouseShow() {
    mouse_.show();
    present();
}

void Machine::mouseHide() {
    mouse_.hide();
    present();
}

MouseReading Machine::mousePoll() {
    pollHost(Reading::mouse);
    buttons_.read();
    const MouseReading reading = mouse_.poll();
    if (reading != lastReading_) quietPolls_ = 0;
    lastReading_ = reading;
    return reading;
}

void Machine::mouseSetPosition(int x, int y) {
    mouse_.setPosition(x, y);
    present();
}
void Machine::mouseLimitX(int a, int b) {
    mouse_.limitX(a, b);
}
void Machine::mouseLimitY(int a, int b) {
    mouse_.limitY(a, b);
}

std::string Machine::currentDirectory(int) const {
    return {};
}

// --- Ending ----------------------------------------------------------------

void Machine::endProgram(int status) {
    endTeletypeRun();
    throw ProgramEnd{status};
}

int Machine::reportError(const BasicError& error) {
    endTeletypeRun();
    if (events_) events_->onError(error.text);
    std::cerr << "zurbalikondera: " << error.text;
    if (!error.file.empty()) std::cerr << ": " << utf8FromCp850(error.file);
    std::cerr << '\n';
    for (const std::string& line : error.details) std::cerr << utf8FromCp850(line) << '\n';
    textMode_ = false;
    if (column_ != 1) printText("", true);
    setTextColour(7);
    printText(error.text, true);
    for (const std::string& line : error.details) printText(line, true);
    printText("Hit any key to return to system", true);
    present();
    while (readKey().empty()) {
    }
    return kExitRuntimeError;
}

void Machine::tracePrint(int row, int column, int colour, std::string_view cp850) {
    if (events_) events_->onPrint(row, column, colour, cp850);
}

void Machine::traceOpen(std::string_view dosName) {
    if (events_) events_->onOpen(dosName);
}

// --- Host ------------------------------------------------------------------

void Machine::pollHost(Reading reading) {
    endTeletypeRun();  // a run of teletype output is traced when it was drawn
    present();
    ++quietPolls_;
    keyReadsInARow_ = reading == Reading::keys ? keyReadsInARow_ + 1 : 0;
    watching_ = reading == Reading::mouse ? Watching::mouse
                : keyReadsInARow_ >= 2    ? Watching::keysAlone
                                          : Watching::unknown;
    placeTap();
    host_.poll(*this, *this, wakeByMs(reading));
    watching_ = Watching::unknown;
}

// The next moment the game can see something new, the latest a poll that
// finds nothing may return. At once until the game has polled a few times in
// a row seeing nothing new and doing nothing else: a poll of the old PC is an
// instant, and the loop the game has just entered may end on what it sees
// now; from then on it spins, and sleeping is the same. At once while
// something waits that the game reads (a button change or key not yet read,
// a second of the time of day not yet seen, after a reading to the fraction
// any moment). Else the next whole second of the time of day (every deadline
// of the game is a timeOfDay compared with another), and the moment the
// queued tones run out, and at once while the next can still follow them
// without a gap.
double Machine::wakeByMs(Reading reading) {
    // The game's loops poll the keyboard and the mouse in turn: from the
    // third poll in a row each kind has been seen once.
    constexpr int kPollsBeforeSleep = 3;
    const double now = host_.nowMs();
    const double seconds = clockSeconds();
    const bool buttonsWait = mouse_.changeWaiting(), keysWait = !keys_.empty();
    // Each watch counts this poll, whatever the others say.
    const bool buttonsUnread =
        buttons_.keepsAwake(buttonsWait) || (reading == Reading::mouse && buttonsWait);
    const bool keysUnread =
        keysTyped_.keepsAwake(keysWait) || (reading == Reading::keys && keysWait);
    const bool secondUnseen =
        second_.keepsAwake(secondSeen_ && std::floor(seconds) != *secondSeen_);
    const bool anyMoment = std::exchange(fractionRead_, false);
    // A tap waits for the game's next reading to tell click or key.
    const bool tapWaits = tap_.has_value();
    if (quietPolls_ < kPollsBeforeSleep || buttonsUnread || keysUnread || secondUnseen ||
        anyMoment || tapWaits)
        return now;
    double wakeMs = (std::floor(seconds) + 1 - host_.startSecondsOfDay()) * 1000;
    const double toneEndMs = tones_.endMs();
    if (now - toneEndMs < kToneSlackMs) wakeMs = std::min(wakeMs, std::max(now, toneEndMs));
    return wakeMs;
}

void Machine::waitHost(double untilMs, bool stopOnKey) {
    endTeletypeRun();
    present();
    quietPolls_ = 0;
    watching_ = stopOnKey ? Watching::keysAlone : Watching::unknown;
    host_.waitUntil(untilMs, stopOnKey, *this, *this);
    watching_ = Watching::unknown;
}

void Machine::present() {
    const bool visible = mouse_.visible() && !textMode_;
    const bool pointerMoved =
        visible != pointerWasVisible_ ||
        (visible && (mouse_.x() != pointerShownX_ || mouse_.y() != pointerShownY_));
    if (!screen_.changed && !pointerMoved) return;
    // The game drew or showed or hid the pointer; the player's moving it is
    // not the game's doing.
    if (screen_.changed || visible != pointerWasVisible_) quietPolls_ = 0;
    screen_.changed = false;
    pointerWasVisible_ = visible;
    pointerShownX_ = mouse_.x(), pointerShownY_ = mouse_.y();
    host_.present(frame());
}

// Input after a tap the game has not yet told apart: the tap was a click.
void Machine::onPointerMove(int x, int y) {
    tapAsClick();
    mouse_.hostMove(x, y);
}
void Machine::onButtons(int mask) {
    tapAsClick();
    mouse_.hostButtons(mask);
}
bool Machine::onTap(int buttons) {
    tapAsClick();
    tap_ = buttons;
    const bool asKey = watching_ == Watching::keysAlone;
    placeTap();
    return asKey;
}

void Machine::placeTap() {
    if (!tap_) return;
    if (watching_ == Watching::keysAlone) {
        tap_.reset();
        onKey(kTapKey);
    } else if (watching_ == Watching::mouse) {
        tapAsClick();
    }
}

// Pressed and let go where the pointer stands, the tap's own place.
void Machine::tapAsClick() {
    if (!tap_) return;
    mouse_.hostButtons(*tap_);
    mouse_.hostButtons(0);
    tap_.reset();
}
void Machine::onKey(std::string_view bytes) {
    if (keys_.size() < kKeyBufferSize) keys_.emplace_back(bytes);
}
void Machine::onClose() {
    endTeletypeRun();
    throw ProgramEnd{0};
}

Frame Machine::frame() const {
    return {screen_.pixels(),
            &screen_.palette(),
            mouse_.x(),
            mouse_.y(),
            mouse_.visible() && !textMode_,
            textMode_};
}

bool Machine::textOnScreen(std::string_view cp850) const {
    for (int row = 1; row <= kTextRows; ++row)
        if (screen_.rowText(row).find(cp850) != std::string::npos) return true;
    return false;
}

}  // namespace zk
