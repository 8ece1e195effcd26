// Rasterises the application icon (an SVG) into a square PNG of a given size, with the same SVG
// renderer the game draws its sprites with, so the desktop's icon looks like the game's art.
//   bowduel_render_icon IN.svg SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s IN.svg SIZE OUT.png\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 4096) {
        std::fprintf(stderr, "%s: size %s is not from 16 to 4096\n", argv[0], argv[2]);
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s: %s\n", argv[0], argv[1], SDL_GetError());
        return 1;
    }
    SDL_Surface* picture = IMG_LoadSizedSVG_RW(in, size, size);
    SDL_RWclose(in);
    if (!picture) {
        std::fprintf(stderr, "%s: %s is not an SVG picture: %s\n", argv[0], argv[1], IMG_GetError());
        return 1;
    }
    // The icon is square; a picture that comes out otherwise is a fault of the drawing.
    if (picture->w != size || picture->h != size) {
        std::fprintf(stderr, "%s: %s drew %dx%d, not %dx%d\n", argv[0], argv[1], picture->w, picture->h, size,
                     size);
        SDL_FreeSurface(picture);
        return 1;
    }
    const int rc = IMG_SavePNG(picture, argv[3]);
    SDL_FreeSurface(picture);
    if (rc != 0) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[3], IMG_GetError());
        return 1;
    }
    return 0;
}
