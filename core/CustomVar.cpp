/*
 * Holds the game's fixed catalogue, reads and writes saved progress through the settings store,
 * and keeps the cooking choices in static members shared by the scenes. Saved amounts are bounded
 * both when read and when written, whereas the cooking choices live only in memory and go back to
 * their start values in resetTicket. On a fresh store seedFirstRun has to run before the stock is
 * read, since a missing stock key reads as 150 rather than as the starting amount.
 */
#include "core/CustomVar.h"

#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/node/Node.h"
#include "engine/platform/Clock.h"
#include "engine/store/Settings.h"

using engine::Settings;

// The position in this list is the ingredient's index everywhere: entry 0, Ikan, costs 25 and
// starts with a stock of 5. Saved keys such as _jumlahBahan-0 use it too, so reordering would hand
// existing saves the wrong stock.
const char* const CustomVar::gfxBahan[kBahanCount] = {"Ikan",  "Cumi", "Udang", "Tulang", "Daging",
                                                      "Sosis", "Roti", "Susu",  "Biskuit"};
const int CustomVar::hargaBahan[kBahanCount] = {25, 50, 50, 10, 60, 30, 20, 10, 25};
const int CustomVar::stokAwalBahan[kBahanCount] = {5, 0, 0, 5, 0, 0, 5, 5, 0};
const int CustomVar::hargaAlat[kAlatCount] = {0, 0, 150, 170, 220, 150, 200, 120};
const char* const CustomVar::namaPet[kPetCount] = {"Dipty",  "Huget",  "Yoyo",  "Sansan",
                                                   "Alfino", "Bimbim", "Harpy", "Pusst"};
const int CustomVar::hargaPet[kPetCount] = {0, 0, 80, 80, 175, 175, 250, 250};
const int CustomVar::urutanPet[kPetCount] = {3, 5, 8, 7, 1, 2, 4, 6};
const int CustomVar::daftarKesukaan[2][3] = {{0, 1, 2}, {3, 4, 5}};
// The rows of daftarKesukaan swapped, so a change to one table needs the matching change here.
// Ingredients 6 to 8 are in neither.
const int CustomVar::daftarTidakSuka[2][3] = {{3, 4, 5}, {0, 1, 2}};

// These start values are repeated in resetTicket; keep both in step. jarakY is left out there
// because it belongs to the layout.
int CustomVar::Koin = 150;
int CustomVar::jarakY = 0;
int CustomVar::selectedBahan = -1;
int CustomVar::selectedAlat = 0;
int CustomVar::selectedPet = 0;
int CustomVar::jenisPet = 0;
int CustomVar::pilihanAlat = -1;
int CustomVar::CALLER_SCENE = 1;
bool CustomVar::isFried = false;
bool CustomVar::isChop = false;
bool CustomVar::isChopFried = false;
bool CustomVar::isFreeze = false;
bool CustomVar::isSliced = false;
bool CustomVar::_firstPilihAlat = true;
bool CustomVar::_firstPilihBahan = true;
bool CustomVar::_firstDorongBahan = true;
int CustomVar::randomGetBonus = 0;
int CustomVar::jumlahPotongan = 0;
int CustomVar::urutanSlice[5] = {-1, -1, -1, -1, -1};
engine::Vec2 CustomVar::startPointSlice[5];
engine::Vec2 CustomVar::endPointSlice[5];

namespace {
std::string indexed(const char* prefix, int index) {
    return prefix + std::to_string(index);
}
}  // namespace

namespace {
long long clamped(long long value, long long top) {
    return value < 0 ? 0 : value > top ? top : value;
}

// A saved amount within 0..top; one outside is logged and read as the bound.
// The store keeps it as it is until the next save writes the bounded value.
int readAmount(const std::string& key, int absent, int top) {
    // Read as 64 bits so that a huge stored number reaches the bounds check before it is narrowed
    // to int. A stored 1200000 coins reads as 999999, and -5 as 0.
    const int64_t stored = Settings::instance().getWholeNumber(key, absent);
    const long long used = clamped(stored, top);
    if (used != stored)
        engine::log("Saved %s is %lld, outside 0 to %d; using %lld", key.c_str(),
                    static_cast<long long>(stored), top, used);
    return static_cast<int>(used);
}
}  // namespace

int CustomVar::clampKoin(long long koin) {
    return static_cast<int>(clamped(koin, kMaxKoin));
}
int CustomVar::clampBahan(long long amount) {
    return static_cast<int>(clamped(amount, kMaxBahan));
}

int CustomVar::getKoin() {
    return readAmount("_jumlahKoin", 150, kMaxKoin);
}
void CustomVar::setKoin(int koin) {
    Settings::instance().setInteger("_jumlahKoin", clampKoin(koin));
}

bool CustomVar::getStatusBeliAlat(int index) {
    return Settings::instance().getBool(indexed("Alat-", index), false);
}
void CustomVar::setStatusBeliAlat(int index) {
    Settings::instance().setBool(indexed("Alat-", index), true);
}

int CustomVar::getJumlahBahan(int index) {
    return readAmount(indexed("_jumlahBahan-", index), 150, kMaxBahan);
}
void CustomVar::setJumlahBahan(int index, int amount) {
    Settings::instance().setInteger(indexed("_jumlahBahan-", index), clampBahan(amount));
}

int CustomVar::getSelectedPet() {
    const int pet = Settings::instance().getInteger("_selectedPet", 0);
    // Keeps the result a valid index into the pet tables. The check is made on reading because
    // setSelectedPet stores whatever it is given.
    if (pet < 0 || pet >= kPetCount) {
        engine::log("Saved pet %d is not one of the %d pets; using pet 0", pet, kPetCount);
        return 0;
    }
    return pet;
}
void CustomVar::setSelectedPet(int pet) {
    Settings::instance().setInteger("_selectedPet", pet);
}

bool CustomVar::getStatusBeliPet(int index) {
    return Settings::instance().getBool(indexed("Pet-", index), false);
}
void CustomVar::setStatusBeliPet(int index) {
    Settings::instance().setBool(indexed("Pet-", index), true);
}

bool CustomVar::isDailyBonus() {
    const std::tm now = engine::Clock::localTime();
    Settings& s = Settings::instance();
    const int y = s.getInteger("Y", 0), m = s.getInteger("M", 0), d = s.getInteger("D", 0);
    // A zero in any part means no bonus day has been recorded, so the bonus is due.
    if (y == 0 || m == 0 || d == 0) return true;
    // Calendar days are compared, not elapsed hours: taken at 23:59, it is due again at 00:00. A
    // clock set back to another day also makes it due.
    if (now.tm_year + 1900 != y) return true;
    if (now.tm_mon + 1 != m) return true;
    return now.tm_mday != d;
}

void CustomVar::takeDailyBonus() {
    const std::tm now = engine::Clock::localTime();
    Settings& s = Settings::instance();
    s.setInteger("Y", now.tm_year + 1900);
    s.setInteger("M", now.tm_mon + 1);
    s.setInteger("D", now.tm_mday);
}

void CustomVar::seedFirstRun() {
    Settings& s = Settings::instance();
    if (!s.getBool("FirstLoad", true)) return;
    // All or nothing: a store with "FirstLoad" false but no starter pets or
    // stock would never be seeded again.
    Settings::Batch batch(s);
    s.setBool("FirstLoad", false);
    // Every ingredient gets a key, even those starting at 0; without one it would read as 150.
    for (int i = 0; i < kBahanCount; ++i) setJumlahBahan(i, stokAwalBahan[i]);
    setStatusBeliPet(0);
    setStatusBeliPet(1);
}

void CustomVar::addChildToParent(engine::Node* parent, engine::Node* child) {
    parent->addChild(child);
    const engine::Size ps = parent->getContentSize();
    // Turns a position given beside the parent into one measured from the parent's lower left
    // corner, assuming the parent is centred on its position and not scaled or rotated. With the
    // parent at (300, 200), sized 100 by 60, a child at (310, 190) moves to (60, 20).
    child->setPosition(child->getPositionX() - parent->getPositionX() + ps.width * 0.5f,
                       child->getPositionY() - parent->getPositionY() + ps.height * 0.5f);
}

void CustomVar::clearCookFlags() {
    isFried = isChop = isChopFried = isFreeze = isSliced = false;
}

void CustomVar::clearFood() {
    // -1 stands for no food, since 0 is a real ingredient.
    selectedBahan = -1;
    clearCookFlags();
}

void CustomVar::resetTicket() {
    // Resets only the count on screen; the saved coins stay as they are.
    Koin = 150;
    selectedBahan = -1;
    selectedAlat = 0;
    selectedPet = 0;
    jenisPet = 0;
    pilihanAlat = -1;
    CALLER_SCENE = 1;
    clearCookFlags();
    _firstPilihAlat = _firstPilihBahan = _firstDorongBahan = true;
    randomGetBonus = 0;
    jumlahPotongan = 0;
    for (int i = 0; i < 5; ++i) {
        urutanSlice[i] = -1;
        startPointSlice[i] = endPointSlice[i] = {0, 0};
    }
}
