// The layer every host shares: over any host it plays a script, writes the
// trace, records what the player did and records the speaker as a WAV, so a
// host is only its clock, input, waiting, picture and sound.
//
// It wraps the host rather than watching it: a script must sit in the
// host's waiting (the host may not sleep past the script's next moment, and
// the headless clock jumps straight to it), and every input, the host's or
// the script's, passes through it on its way to the machine, where it is
// recorded at the moment the game receives it. What only the machine knows
// (prints, opened files, errors) it hears as the machine's watcher.
#pragma once

#include <optional>

#include "hosts/support/host_side.h"
#include "hosts/support/recording.h"
#include "hosts/support/script.h"
#include "hosts/support/trace.h"
#include "hosts/support/wav_writer.h"
#include "machine/host.h"

namespace zk {

class Session final : public Host, public MachineEvents {
public:
    // Each part may be null; the session keeps none of them.
    struct Parts {
        ScriptPlayer* script = nullptr;
        Trace* trace = nullptr;
        Recording* recording = nullptr;
        WavStream* wav = nullptr;
    };
    Session(Host& host, Parts parts) : host_(host), parts_(parts) {}

    // The game's clock starts at its first reading, on a whole second of the
    // time of day (the script's, or the host's): the seed the game takes
    // from it is then that time of day itself on every host, so a recording
    // replays headless to the same secrets.
    double nowMs() const override;
    double startSecondsOfDay() const override;
    bool mousePresent() const override;

    // The host never sleeps past the script's next moment; the script's
    // input and SIGINT or SIGTERM (as a closed window) come in between.
    void poll(InputSink& sink, const MachineView& view, double wakeByMs) override;
    void waitUntil(double untilMs, bool stopOnKey, InputSink& sink,
                   const MachineView& view) override;
    void present(const Frame& frame) override { host_.present(frame); }
    void refusalCue(const PictureArea& area) override { host_.refusalCue(area); }
    void sound(const ToneSegment& segment) override;

    void onPrint(int row, int col, int colour, std::string_view cp850) override;
    void onOpen(std::string_view dosPath) override;
    void onError(std::string_view text) override;

    // The one way out: the WAV and the recording finished, then the trace's
    // last lines ("end" when the script ended, then "exit <status>"). An
    // output that cannot be finished makes the status at least 1, in the
    // trace too, and throws its OutputError once the others are finished.
    void finish(int status, bool scriptEnded);

private:
    // Passes input on to the machine, recording it and noting keys.
    class Relay final : public InputSink {
    public:
        Relay(Session& session, InputSink& machine) : session_(session), machine_(machine) {}
        void onPointerMove(int x, int y) override;
        void onButtons(int mask) override;
        void onKey(std::string_view bytes) override;
        bool onTap(int buttons) override;
        void onClose() override;
        bool keyDelivered = false;

    private:
        Session& session_;
        InputSink& machine_;
    };

    // The host's clock at the game's 0, fixed at the first call.
    double zeroMs() const;
    double scriptDueMs() const;
    // The script's input up to now, and the close a signal asked for.
    void advance(Relay& relay, const MachineView& view);

    Host& host_;
    Parts parts_;
    mutable std::optional<double> zeroMs_;
    mutable double startSecondsOfDay_ = 0;
};

}  // namespace zk
