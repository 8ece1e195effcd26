#pragma once
// A recorded input script of shots: the press in the middle of the field, a drag back and down by
// one of a fixed list of pulls, the release, shot after shot. Battle tests play it through the
// runtime's input; the executable's tests write it as the file --replay reads.
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

struct ShotScript {
    struct Pull {
        float dx, dy;  // world units back and down from the press
    };
    std::vector<Pull> pulls;  // used in turn, shot after shot
    int shots = 0;
    int firstFrame = 150;
    int framesApart = 100;
    int seconds = 40;    // how long the battle plays
    int skillFrame = 0;  // the frame on which the fire skill is bought

    // The script as the input record reads it: a down, a move and an up per shot, in logical
    // pixels (64 to a world unit).
    std::string text() const {
        std::ostringstream out;
        int frame = firstFrame;
        for (int shot = 0; shot < shots; ++shot) {
            const Pull& p = pulls[size_t(shot) % pulls.size()];
            const float px = 640.f, py = 360.f;
            const float dx = px + p.dx * 64.f, dy = py - p.dy * 64.f;
            out << "{\"frame\":" << frame << ",\"event\":\"down\",\"x\":" << px << ",\"y\":" << py << "}\n";
            out << "{\"frame\":" << frame + 4 << ",\"event\":\"move\",\"x\":" << dx << ",\"y\":" << dy
                << "}\n";
            out << "{\"frame\":" << frame + 9 << ",\"event\":\"up\",\"x\":" << dx << ",\"y\":" << dy << "}\n";
            frame += framesApart;
        }
        return out.str();
    }
};

}  // namespace testsupport
