/*
 * Builds a save by driving the game's own progress rules, so no progress value is written straight
 * into the store. An episode's number is its position in the package's stage table, counted from
 * 1. clearEpisodesBefore turns a tag into a count of cleared episodes and passes it to
 * writeProgress, which links a store, the tables and a Pro for one call and moves each episode
 * forward in order.
 */
#include "Progress.h"

#include <algorithm>
#include <stdexcept>

#include "Main.h"
#include "Tables.h"
#include "lib/Pro.h"
#include "system/MySqlLite.h"
#include "system/TextManager.h"

namespace playtest {

namespace {

TextManager stageTexts(const std::filesystem::path& appDir) {
    TextManager texts(appDir / "textfile");
    texts.addFile("stageData.txt");
    return texts;
}

}  // namespace

std::vector<std::string> episodeTags(const std::filesystem::path& appDir) {
    const TextManager texts = stageTexts(appDir);
    Tables tables(texts);
    std::vector<std::string> tags;
    for (int i = 1; i <= tables.getStageNum(); ++i) tags.push_back(tables.getStageTag(i));
    return tags;
}

void clearEpisodesBefore(const std::filesystem::path& appDir, const std::filesystem::path& dataDir,
                         const std::string& tag) {
    const auto tags = episodeTags(appDir);
    const auto it = std::find(tags.begin(), tags.end(), tag);
    if (it == tags.end()) throw std::runtime_error("the package has no episode " + tag);
    // The iterator offset counts from 0: the fifth tag sits at offset 4, so stageNo is 5 and four
    // episodes get cleared.
    const int stageNo = static_cast<int>(it - tags.begin()) + 1;
    if (stageNo == 1) return;
    writeProgress(appDir, dataDir, stageNo - 1);
}

void writeProgress(const std::filesystem::path& appDir, const std::filesystem::path& dataDir, int cleared,
                   const std::function<void(Pro&)>& then) {
    const auto tags = episodeTags(appDir);
    // With five episodes, -1 becomes 0 and 9 becomes 5, which keeps i - 1 a valid index into tags
    // below.
    cleared = std::clamp(cleared, 0, static_cast<int>(tags.size()));
    OneSQL::Config config;
    config.storageDir = dataDir;
    config.appDir = appDir;
    MySqlLite store(Main::appPrefix, std::move(config));
    const TextManager texts = stageTexts(appDir);
    std::unique_ptr<Tables> tables;
    // Pro and Tables refer to each other. The links look `tables` up when they are called, so it
    // may be filled after pro exists; a call before that gets null.
    Pro pro(Pro::Links{.so = [&] { return static_cast<BaseSharedObject*>(&store); },
                       .tables = [&] { return tables.get(); }});
    tables = std::make_unique<Tables>(texts, &pro);
    pro.createPlayData();
    tables->loadStageData();  // sets the progress up for the package's episodes

    // Each episode as the game moves it: unlocked, waiting, entered, cleared; then its
    // after story and photo.
    for (int i = 1; i <= cleared; ++i) {
        // Starts one past the step already held, so no step is repeated or skipped.
        for (int step = pro.getStageStep(i) + 1; step <= Tables::STEP_NAZOTOKI; ++step) pro.changeStageStep(i, step);
        pro.startClearProcess(i);
        pro.setAfterStat(i);
        pro.setPhotoStat(i);
        if (pro.getStageStep(i) != Tables::STEP_CLEAR)
            throw std::runtime_error("the save would not take the clear of " + tags[static_cast<std::size_t>(i - 1)]);
    }
    // With nothing cleared this still selects episode 1.
    pro.setStageSelectNo(std::max(cleared, 1));
    if (then) then(pro);
    pro._loop();
}

}  // namespace playtest
