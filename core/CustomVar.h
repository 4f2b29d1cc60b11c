#pragma once
// The game's catalogue (prices, pets, food preferences, picture stems), the
// accessors of the saved progress, and the cooking ticket that scenes hand to
// each other during one run.

#include "engine/math/Vec2.h"

namespace engine {
class Node;
}

class CustomVar {
  public:
    static constexpr int kBahanCount = 9;
    static constexpr int kAlatCount = 8;
    static constexpr int kPetCount = 8;

    // Catalogue.
    static const char* const gfxBahan[kBahanCount];
    static const int hargaBahan[kBahanCount];
    static const int stokAwalBahan[kBahanCount];  // stock seeded on first run
    static const int hargaAlat[kAlatCount];
    static const char* const namaPet[kPetCount];
    static const int hargaPet[kPetCount];
    static const int urutanPet[kPetCount];
    static const int daftarKesukaan[2][3];
    static const int daftarTidakSuka[2][3];
    // Kind of a pet: 1 dog (even index), 0 cat (odd index).
    static int jenisOf(int pet) { return pet % 2 == 0 ? 1 : 0; }

    // Ceilings of the saved amounts: every add stops at them, and a larger
    // saved value (or a negative one) is read as the nearest bound, logged.
    static constexpr int kMaxKoin = 999999;
    static constexpr int kMaxBahan = 999;
    static int clampKoin(long long koin);
    static int clampBahan(long long amount);

    // Saved progress.
    static int getKoin();
    static void setKoin(int koin);
    static bool getStatusBeliAlat(int index);
    static void setStatusBeliAlat(int index);
    static int getJumlahBahan(int index);
    static void setJumlahBahan(int index, int amount);
    // The saved pet, or 0 (with a log line) when the stored value is not a pet.
    static int getSelectedPet();
    static void setSelectedPet(int pet);
    static bool getStatusBeliPet(int index);
    static void setStatusBeliPet(int index);
    static bool isDailyBonus();
    static void takeDailyBonus();
    // First-run seeding of stock and pets, in one store batch; done by the
    // main menu.
    static void seedFirstRun();

    // Placement helper of the serving scenes.
    static void addChildToParent(engine::Node* parent, engine::Node* child);

    // The coin count on screen.
    static int Koin;
    // Layout offset that centres the 852-unit frame on the screen.
    static int jarakY;

    // Cooking ticket.
    static int selectedBahan;
    static int selectedAlat;
    static int selectedPet;
    static int jenisPet;
    static int pilihanAlat;
    static int CALLER_SCENE;
    static bool isFried;
    static bool isChop;
    static bool isChopFried;
    static bool isFreeze;
    static bool isSliced;
    static bool _firstPilihAlat;
    static bool _firstPilihBahan;
    // No food has been pushed about in the wok or the pot yet this run.
    static bool _firstDorongBahan;
    static int randomGetBonus;
    static int jumlahPotongan;
    static int urutanSlice[5];
    static engine::Vec2 startPointSlice[5];
    static engine::Vec2 endPointSlice[5];

    // Puts every ticket member back to its start value (a new run).
    static void resetTicket();
    // Clears the five cook flags.
    static void clearCookFlags();
    // Forgets the ticket's food and its five cook flags.
    static void clearFood();
};
