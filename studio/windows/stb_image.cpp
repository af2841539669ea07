// stb_image's code, compiled in where Debian's libstb is not at hand: the
// Windows build, which has its header only.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
