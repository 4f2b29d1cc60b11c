/*
 * Decides whether a station can cook an ingredient from a table of refusals: whatever no row
 * refuses is taken.
 */
#include "core/StationFood.h"

#include <initializer_list>

#include "core/CustomVar.h"

namespace {

// The order is the ingredient index, 0 to 8, and must stay in step with the CustomVar catalogue.
enum Bahan { kIkan, kCumi, kUdang, kTulang, kDaging, kSosis, kRoti, kSusu, kBiskuit };

// What each station cannot cook, by tool index.
struct Refused {
    int alat;
    std::initializer_list<int> bahan;
};
const Refused kRefused[] = {
    {1, {kSusu}},                                   // wok
    {2, {kSusu}},                                   // pot
    {3, {kTulang, kRoti, kSusu, kBiskuit}},         // knife
    {4, {kCumi, kTulang, kRoti, kSusu, kBiskuit}},  // grater
    {5, {kBiskuit, kTulang, kRoti, kSusu}},         // grinder
    {6, {}},                                        // freezer
    {7, {kTulang, kRoti}},                          // blender
    {8, {kBiskuit, kTulang, kRoti, kSusu}},         // chopper
};

}  // namespace

bool StationFood::takes(int alat, int bahan) {
    // Checked first, because an unknown index matches no refusal and would otherwise be taken.
    if (bahan < 0 || bahan >= CustomVar::kBahanCount) return false;
    // Rows are matched by tool index, not position: takes(4, kCumi) is false, takes(3, kCumi)
    // true.
    for (const Refused& rule : kRefused)
        if (rule.alat == alat)
            for (int refused : rule.bahan)
                if (refused == bahan) return false;
    return true;
}
