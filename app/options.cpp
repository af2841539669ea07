#include "options.h"

#include <stdexcept>

namespace zk {

const char* const kUsage =
    "usage: zurbalikondera [options]\n"
    "  --scale N          window scale (default: as large as the desktop allows)\n"
    "  --fullscreen       start in full screen (Alt+Enter or F11 toggles it)\n"
    "  --mute             no sound\n"
    "  --data DIR         the game's data directory\n"
    "  --headless         run without a window (needs --script)\n"
    "  --script FILE      play the player's part from FILE ('-': standard input)\n"
    "  --trace FILE       write what the game did to FILE ('-': standard output)\n"
    "  --wav FILE         record the sound of a headless run as a WAV file\n"
    "  --record FILE      write what the player did to FILE as a script that replays it\n"
    "  --help, --version\n"
    "In the window: F12 saves a screenshot.\n";

Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        if (a == "--headless")
            o.headless = true;
        else if (a == "--script")
            o.script = value();
        else if (a == "--trace")
            o.trace = value();
        else if (a == "--wav")
            o.wav = value();
        else if (a == "--record")
            o.record = value();
        else if (a == "--data")
            o.data = value();
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--mute")
            o.mute = true;
        else if (a == "--help")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--scale") {
            const std::string v = value();
            std::size_t used = 0;
            try {
                o.scale = std::stoi(v, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used != v.size() || o.scale < 1 || o.scale > 16)
                throw std::invalid_argument("--scale wants a whole number from 1 to 16");
        } else
            throw std::invalid_argument("unknown option " + a);
    }
    if (o.headless && !o.script) throw std::invalid_argument("--headless needs --script");
    if (o.wav && !o.headless) throw std::invalid_argument("--wav records headless runs only");
    return o;
}

}  // namespace zk
