#pragma once
// Which foods each cooking station can cook. The ingredient selection greys
// the others on its shelves, and a station never opens holding one of them.

class StationFood {
  public:
    // Whether the station of tool index `alat` (1 wok … 8 chopper) cooks the
    // ingredient `bahan` (0–8). Without a station (any other tool index)
    // every ingredient is taken; an index outside the catalogue never is.
    static bool takes(int alat, int bahan);
};
