/*
 * Writes a complete set of small text tables into a temporary directory and loads them through the
 * same TextManager and Tables classes that the town tests use. A test fills a Town with its
 * special cells and hands it to Data, whose constructor writes the files, loads them and builds
 * the tables. The map is written at that moment, so cells set on a Town afterwards do not reach
 * it.
 */
#pragma once
// A small town for the field's tests: a free 80 x 50 map with a border, the cells each
// test needs, one episode row and a few passers-by, read through real Tables.

#include <map>
#include <string>

#include "Tables.h"
#include "game/GAME_BASE.h"
#include "lib/Pro.h"
#include "runtime/Files.h"
#include "support/TempDir.h"
#include "system/TextManager.h"

namespace fieldtest {

inline constexpr int W = 80, H = 50;

struct Town {
    std::map<std::pair<int, int>, std::string> cells;
    void set(int x, int y, const std::string& text) { cells[{x, y}] = text; }
    [[nodiscard]] std::string text() const {
        std::string out;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                if (x) out += '\t';
                auto it = cells.find({x, y});
                const bool border = x == 0 || y == 0 || x == W - 1 || y == H - 1;
                // A cell set by the test wins even on the border; otherwise the border blocks with
                // 1 and the inside is free with 0, leaving x 1 to 78 and y 1 to 48 to walk on.
                out += it != cells.end() ? it->second : border ? "1,000,000" : "0,001,000";
            }
            out += '\n';
        }
        return out;
    }
};

// Episode 1 of the fixture: save number 7, section-2 number 12, trigger 1, area 2.
struct Data {
    // Declared before texts, which is initialised from its path.
    testsupport::TempDir dir;
    TextManager texts{dir.path};
    std::unique_ptr<Tables> tables;
    Pro pro{Pro::Links{}};

    explicit Data(const Town& town,
                  const std::string& mobRows = "1\t823\tx\t5\t100823\t0\n2\t882\tx\t73\t100882\t0\n") {
        std::string stage = "7\tFIXTURE\t試し";
        for (int i = 1; i <= 10; ++i) stage += i == 1 ? "\tミナ" : "\tー";
        stage += "\t12\t1\t20240401\t20230401\t20240501\t写真\t2\tJINJA\tSAKURA\tBGM_AFTER";
        write("stageData.txt", "no\ttag\tx\n" + stage + "\n");
        write("scenarioData.txt", "BASE\ttag\tchar\tspeech\nend\t+\t+\t+\n");
        write("hintData.txt",
              "no\ttag\tt\tstepNum\ticonNum\ts1\ts2\ts3\ts4\ts5\ts6\ts7\ts8\tA\tB\tC\tD\tE\tF\n"
              "1\tFIXTURE\tt\t1\t2\tA\tnone\tnone\tnone\tnone\tnone\tnone\tnone\t880\t254\t0\t0\t0\t0\n");
        write("mapData.txt", town.text());
        write("warpData.txt",
              "no\ttag\tmapName\tdetail\ttownNo\tx\ty\tz\th\tarea\tc\n"
              "1\tJINJA\t神社\tnone\t1\t40\t20\t0\t0\t1\tc\n"
              "2\tHILL\t丘\tnone\t1\t40\t30\t-96\t1\t2\tc\n");
        write("mobData.txt", "no\tpos\tname\tbmp\tevent\ttalk\n" + mobRows);
        write("itemData.txt", "no\ttag\tt\tstepNum\ti1\ti2\ti3\ti4\n1\tFIXTURE\tt\t2\t鍵\t券\tnone\tnone\n");
        write("questData.txt",
              "no\ttag\tstepNum\ts0\ts1\ts2\ts3\ts4\ts5\ts6\ts7\n"
              "1\tFIXTURE\t1\t探す\tnone\tnone\tnone\tnone\tnone\tnone\tnone\n");
        write("colorData.txt", "ステージ\t名前\t吹き出しカラー\tログカラー\n");
        // The files must be written before this loads them, and Tables reads from the loaded
        // texts.
        texts.addAll();
        tables = std::make_unique<Tables>(texts, &pro);
        pro.CHIP_SPLIT = Pro::CHIP_SPLIT_NORMAL;
    }
    // ASSERT_TRUE returns from its function, so it needs a void method and cannot stand in the
    // constructor; after a failed write the constructor still goes on.
    void write(const char* name, const std::string& text) { ASSERT_TRUE(rt::files::writeText(dir.path / name, text)); }
    // Hands out pointers into this object, so Data has to outlive the game built from it.
    FieldContext ctx() { return {tables.get(), &pro, nullptr, nullptr}; }
};

}  // namespace fieldtest
