// Force-included in every file of the game. The game reaches the PC only
// through the machine: these names fail to compile here, and the message
// says what to use instead. The standard headers come first so that their
// own use of the names stays legal.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// Files: Machine::openTextFile, openRecordFile, loadBlockFile.
#pragma GCC poison fopen freopen ifstream ofstream fstream
// Text on the screen: Machine::printText; diagnostics: the trace.
#pragma GCC poison printf puts cout cerr
// Chance: Machine::randomUnit.
#pragma GCC poison rand srand random_device mt19937
// The clock: Machine::timeOfDay, secondsSinceMidnight, waitSeconds.
#pragma GCC poison time clock system_clock steady_clock sleep_for
// Hosts are below the machine.
#define SDL_h_ "the game never includes SDL: use the machine"
#pragma GCC poison SDL_Init
// The hosts' own headers refuse to compile here (hosts/host_side.h).
#define ZK_GAME_SIDE
