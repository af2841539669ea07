/*
 * Builds a complete game on the headless host and gives tests the means to look back at what it
 * showed. Frames pass through RecordingHost, which hands them on and keeps a copy with its time,
 * while script commands and events go to a text trace. frameWhenDone() joins the two by looking up
 * a command's time in the trace and then the frame before it. The remaining helpers make pictures,
 * set up the main screen and compare pixels.
 */
#include "screens/screen_rig.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/dos_files.h"
#include "ui/pointer.h"

namespace zk::test {

void RecordingHost::present(const Frame& frame) {
    inner_.present(frame);
    // The frame holds pointers to its pixels and palette, so both are copied by value to keep this
    // moment after later drawing.
    RecordedFrame copy{
        inner_.nowMs(),      {frame.pixels, frame.pixels + kScreenWidth * kScreenHeight},
        *frame.palette,      frame.textMode,
        frame.pointerX,      frame.pointerY,
        frame.pointerVisible};
    frames_.push_back(std::move(copy));
}

// Each member is handed references or pointers to earlier ones, so the order of declaration in the
// struct matters: stream, player, session, host, machine, game.
ScreenRig::ScreenRig(const std::string& script, const std::filesystem::path& data)
    : scriptIn(script),
      player(scriptIn, &traceWriter),
      session(headless, {&player, &traceWriter}),
      host(session),
      machine(host, data, &session),
      game(machine) {
    game.s.dataDir = "C:\\\\";  // as the game builds it for the root of drive C
}

std::vector<std::string> ScreenRig::traceLines(const std::string& what) const {
    std::vector<std::string> lines;
    std::istringstream in(trace());
    for (std::string line; std::getline(in, line);)
        if (line.find(what) != std::string::npos) lines.push_back(line);
    return lines;
}

double ScreenRig::msOf(const std::string& what) const {
    const auto lines = traceLines(what);
    if (lines.empty()) {
        ADD_FAILURE() << "no trace line holds " << what;
        return 0;
    }
    // The line begins with its milliseconds, and stod stops reading at the space after them.
    return std::stod(lines.front());
}

const RecordedFrame& ScreenRig::frameWhenDone(const std::string& line) const {
    // Matches part of a line and takes the first hit, so "wait 1" would also find "done wait 1.5".
    // Scripts need distinct commands where a frame is asked for.
    const double doneMs = msOf("done " + line);
    const auto& all = frames();
    const auto after = std::find_if(all.begin(), all.end(),
                                    [&](const RecordedFrame& f) { return f.ms >= doneMs; });
    if (after == all.begin()) throw std::runtime_error("no frame before " + line);
    // With frames at 100, 150 and 200 ms and a command done at 200, this is the one at 150. If no
    // frame is that late, it is the last one. The reference holds until another frame is recorded.
    return *std::prev(after);
}

std::string withoutMs(const std::string& traceLine) {
    // Without a space, find gives npos, npos + 1 wraps to 0 and the whole line comes back.
    return traceLine.substr(traceLine.find(' ') + 1);
}

ImageBlock solidBlock(int width, int height, int colour) {
    ImageBlock block = ImageBlock::blank(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) block.setPixel(x, y, colour);
    return block;
}

ImageBlock patternBlock(int width, int height, int seed) {
    ImageBlock block = ImageBlock::blank(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) block.setPixel(x, y, (x * 7 + y * 3 + seed) % 16);
    return block;
}

ImageBlock part(const ImageBlock& block, int x, int y, int width, int height) {
    ImageBlock out = ImageBlock::blank(width, height);
    for (int by = 0; by < height; ++by)
        for (int bx = 0; bx < width; ++bx) out.setPixel(bx, by, block.pixel(x + bx, y + by));
    return out;
}

void writeBlockFile(const TempDataDir& dir, const std::string& relativePath,
                    const ImageBlock& block) {
    dir.write(relativePath, blockFileBytes(block.bytes));
}

void prepareMainScreen(Game& g) {
    g.m.setGraphicsMode();
    g.m.putBlock(0, 0, patternBlock(kScreenWidth, kScreenHeight, 0), PutAction::Replace);
    g.m.mouseReset();
    switchPointer(g, "on");
    // Origins are indexed from 1, seven to a row: character 8 lies at (27, 170) and 28 at (471,
    // 366).
    for (int i = 1; i <= kCharacters; ++i)
        g.s.portraitOrigin[i] = {27 + 74 * ((i - 1) % 7), 72 + 98 * ((i - 1) / 7)};
    g.s.cardBack = solidBlock(75, 99, 9);
    g.s.mouseIcon = solidBlock(16, 20, 1);
    g.s.clockIcon = solidBlock(16, 20, 2);
}

bool screenShows(const Screen& screen, int x, int y, const ImageBlock& block) {
    for (int by = 0; by < block.height(); ++by)
        for (int bx = 0; bx < block.width(); ++bx)
            if (screen.pixel(x + bx, y + by) != block.pixel(bx, by)) return false;
    return true;
}

// The block must fit inside the frame: pixels are found by y * width + x, so an x past the right
// edge would read from the next row.
bool frameShows(const RecordedFrame& frame, int x, int y, const ImageBlock& block) {
    for (int by = 0; by < block.height(); ++by)
        for (int bx = 0; bx < block.width(); ++bx)
            if (frame.pixel(x + bx, y + by) != block.pixel(bx, by)) return false;
    return true;
}

}  // namespace zk::test
