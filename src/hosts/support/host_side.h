// Included by every header under hosts/: the game stands on the
// machine and never sees a host, which forbidden.h makes the compiler hold.
#pragma once

#ifdef ZK_GAME_SIDE
#error "the game never includes a host header: use the machine"
#endif
