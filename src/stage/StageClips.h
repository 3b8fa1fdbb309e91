#pragma once
// The forty stage clips as one table over one template, and the few episodes whose clip
// does more (a prop, a second place for one person, a longer pause).
//
// The template: the shared shop set (the "StageShop" clip: keeper entering, seated and at
// the dial, the client's chair) and an after-story set of one backdrop, its sepia copy and
// the episode's figures standing in a row. An episode's own backdrop is the picture
// AFTER_BMP_<TAG> when the package has it. Each figure is a clip with a `_personMC` that
// shows the figure's character picture once it is turned.

#include <string>
#include <vector>

#include "stage/STAGE_BASE.h"

namespace rt {
class Library;
}

struct StageRow {
    int saveNo;
    std::string tag;
    std::vector<int> bmp;                            // CHAR_BMP_NO_ARR from entry 1
    std::vector<int> cast;                           // cast column per figure; 0: no name
    std::vector<int> shown;                          // figures visible when the after story starts
    std::vector<std::pair<int, std::string>> turns;  // facings set when the after story starts
};

// Every episode's row, in save-number order.
const std::vector<StageRow>& stageRows();
const StageRow* findStageRow(const std::string& tag);

// The picture of the episode's client seated in the shop, and whether the episode has one
// (the keeper's own day has no client).
std::string shopClientPicture(const std::string& tag);
bool stageHasClient(const std::string& tag);

// The clip of the class "stage.STAGE_" + tag; null when no class has that name.
StagePtr createStageClip(const std::string& className, StageEnv env);

class StageClip : public STAGE_BASE {
public:
    StageClip(const StageRow& row, StageEnv env);

    void _start() override;
    void changeStep(const std::string& step) override;

    [[nodiscard]] const StageRow& row() const { return row_; }
    [[nodiscard]] const std::vector<int>& charBmpNumbers() const { return CHAR_BMP_NO_ARR; }
    [[nodiscard]] const rt::DisplayPtr& sepia() const { return haikeiSepiaAfterMC; }

protected:
    // The placed child of that name, made empty when the set lacks it.
    rt::ClipPtr placed(const std::string& name);
    rt::ClipPtr makeProp(const std::string& name, double x, double y);
    // Extras of "scenario_4" after the template's layout.
    virtual void layoutAfter() {}
    virtual void bindProps() {}

    const StageRow& row_;

private:
    void buildSet();
    void seatClient(rt::Library* lib);
    rt::ContainerPtr shop_;
    rt::ContainerPtr after_;
};
