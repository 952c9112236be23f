/*
 * Grows one list of crack pixels from the centre and draws ever longer beginnings of it, one
 * picture per stage. The hashed turns depend only on branch and step, so each run takes the same
 * path.
 */
#include "CrackPainter.h"

#include <utility>

#include "Noise.h"

namespace AssetGen {

std::vector<Image> CrackPainter::Paint()
{
    // One crack network, grown from the centre; a stage shows the first part of it.
    std::vector<std::pair<int, int>> order;
    // Keeps each pixel once, so that the stage sizes count distinct pixels.
    auto visit = [&order](int x, int y) {
        for (const auto& p : order)
            if (p.first == x && p.second == y)
                return;
        order.emplace_back(x, y);
    };
    static const int dirs[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    const int branches = 7;
    int heads[branches][3]; // x, y, direction
    for (int b = 0; b < branches; ++b)
        heads[b][0] = 7 + b % 2, heads[b][1] = 7 + (b / 2) % 2, heads[b][2] = (b * 8 / branches + static_cast<int>(Noise::Hash(b, 0, 301) % 2u)) % 8;
    visit(7, 7);
    for (int step = 0; step < 12; ++step) {
        for (int b = 0; b < branches; ++b) {
            int* h = heads[b];
            const uint32_t r = Noise::Hash(b, step, 302) % 6u;
            // Adding 7 modulo 8 turns one step back without going negative.
            if (r == 0)
                h[2] = (h[2] + 1) % 8;
            else if (r == 1)
                h[2] = (h[2] + 7) % 8;
            // A head may wander off the picture and return; only positions inside are recorded.
            h[0] += dirs[h[2]][0];
            h[1] += dirs[h[2]][1];
            if (h[0] >= 0 && h[0] < 16 && h[1] >= 0 && h[1] < 16)
                visit(h[0], h[1]);
        }
    }
    std::vector<Image> stages;
    const size_t total = order.size();
    for (int s = 0; s < Stages; ++s) {
        Image img(16, 16);
        // With 60 pixels the stages show 6, 12 and so on up to all 60.
        const size_t shown = total * static_cast<size_t>(s + 1) / Stages;
        for (size_t i = 0; i < shown; ++i) {
            const auto [x, y] = order[i];
            // A later crack pixel overwrites a lip, never the reverse.
            img.Set(x, y, {18, 14, 12, 210});
            // A faint lighter lip beside the crack reads as depth.
            if (img.Get(x + 1, y + 1).a == 0)
                img.Set(x + 1, y + 1, {240, 240, 240, 60});
        }
        stages.push_back(img);
    }
    return stages;
}

} // namespace AssetGen
