// The game in a web page: the program on the browser host, the game's data
// unpacked by the page under /data. Every way the program ends leaves the
// page offering to play again. A tap beside a target goes to the nearest:
// the host asks here which targets the game takes a click on at that moment.
#include <emscripten.h>

#include <algorithm>
#include <optional>

#include "hosts/web/web_host.h"
#include "machine/dos_files.h"
#include "machine/errors.h"
#include "program.h"
#include "state/touch_targets.h"

namespace {
// clang-format off
EM_JS(void, pageEnded, (int status), {
    Module.zkPage.ended(status);
});
// clang-format on

constexpr const char* kDataDirectory = "/data";
constexpr const char* kSoundPanelPicture = "imagenes\\sonido.ggp";

// A rectangle file of the data directory, as the game reads it.
template <std::size_t N>
void readRectangles(const zk::DataDirectory& data, const char* file,
                    std::array<zk::Rect, N>& table) {
    zk::readRectangleTable(zk::RecordFile(file, data.readAll(file), zk::kRectangleRecordBytes),
                           table);
}

// The game's targets, read from its data as the game reads them. Data the
// game cannot read leaves no targets: the game itself reports it.
class Targets {
public:
    Targets() {
        try {
            const zk::DataDirectory data(kDataDirectory);
            readRectangles(data, zk::kButtonTableFile, tables_.buttons);
            readRectangles(data, zk::kDialogTableFile, tables_.options);
            const zk::Rect& place = zk::kSoundPanel.place;
            soundPanel_ = zk::blockFromFile(kSoundPanelPicture, data.readAll(kSoundPanelPicture),
                                            zk::ImageBlock::sizeFor(place.width(), place.height()));
        } catch (const zk::BasicError&) {
            soundPanel_.reset();
        }
    }

    std::vector<zk::PictureArea> now(const zk::MachineView& view) const {
        if (!soundPanel_) return {};
        const auto [x1, y1, x2, y2] = view.pointerLimits();
        std::vector<zk::PictureArea> areas;
        for (const zk::Rect& r : zk::clickTargets({x1, y1, x2, y2}, soundPanelShown(view), tables_))
            areas.push_back({r.x1, r.y1, r.x2, r.y2});
        return areas;
    }

private:
    // Whether the screen holds the sound panel's picture, but for the
    // insides of the switch boxes, which the game paints.
    bool soundPanelShown(const zk::MachineView& view) const {
        const zk::Rect& place = zk::kSoundPanel.place;
        if (!soundPanel_->complete() || soundPanel_->width() != place.width() ||
            soundPanel_->height() != place.height())
            return false;
        const zk::Frame frame = view.frame();
        for (int y = 0; y < place.height(); ++y)
            for (int x = 0; x < place.width(); ++x) {
                const int sx = place.x1 + x, sy = place.y1 + y;
                if (zk::kTunesBox.shrunk(1).contains(sx, sy) ||
                    zk::kSongsBox.shrunk(1).contains(sx, sy))
                    continue;
                if (frame.pixels[sy * zk::kScreenWidth + sx] != soundPanel_->pixel(x, y))
                    return false;
            }
        return true;
    }

    zk::RectangleTables tables_;
    std::optional<zk::ImageBlock> soundPanel_;
};
}  // namespace

int main(int, char** argv) {
    const int status = zk::runProgram(
        argv[0], {"--data", kDataDirectory}, [](const zk::Options&, const zk::DataSearch&) {
            return std::make_unique<zk::WebHost>(
                [targets = Targets()](const zk::MachineView& view) { return targets.now(view); });
        });
    pageEnded(status);
    return status;
}
