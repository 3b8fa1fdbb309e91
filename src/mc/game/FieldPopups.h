#pragma once
// The popups the field hosts, as the field scene drives them: the footer's four (log,
// hints, photo spot, town map) over a shared backdrop, the warp confirmation, the
// photo-taken sequence, the three tutorials, the no-video notice and the side menu.
// The scene opens them, runs their frames and acts on what they report; what they
// show is theirs.
//
// FieldPopupsLite is the smallest stand-in that keeps a field playable: it keeps the
// log, confirms a warp on the frame after it opens, ends the photo sequence and the
// tutorials on their next frame, and opens and closes the footer popups at once.

#include <functional>
#include <string>
#include <vector>

#include "runtime/Display.h"

class FieldPopups {
public:
    static constexpr int POP_FOTTER_NONE = 0, POP_FOTTER_ALBUM = 1, POP_FOTTER_LOG = 2, POP_FOTTER_HINT = 3,
                         POP_FOTTER_MAP = 4;
    static constexpr int TUTORIAL = 1, SUB_TUTORIAL = 2, PHOTO_TUTORIAL = 3;

    struct Callbacks {
        std::function<void()> footerClosed;
        std::function<void()> warpYes;
        std::function<void()> photoClosed;
        std::function<void(int which, int step)> tutorialEnd;
    };

    virtual ~FieldPopups() = default;

    // Builds what lives for the whole field, above `scene`'s other children.
    virtual void attach(rt::Container& scene, int stageNo, int clientBmpNo, Callbacks callbacks) = 0;
    // The popups' own frames: side menu, log, album, warp and tutorials.
    virtual void play_loop() = 0;
    virtual void hideMenu() = 0;

    virtual void pushLog(const std::string& name, const std::string& text, bool plain) = 0;
    virtual void openFooter(int kind) = 0;
    // Closes the footer popup at once; false while it plays an animation.
    virtual bool closeFooter(int kind) = 0;

    // --- town map
    virtual void setNpcMapPos(int cellX, int cellY) = 0;
    virtual void openMap(int playerX, int playerY) = 0;
    virtual void mapLoop() = 0;
    [[nodiscard]] virtual int getWarpNo() const = 0;
    virtual void setWarpNo(int warpNo) = 0;

    // --- hints and the photo-spot hint (kind POP_FOTTER_HINT or POP_FOTTER_ALBUM)
    virtual void setIconPos(int kind, int icon, int cellX, int cellY) = 0;
    virtual void hintLoop() = 0;
    virtual void albumLoop() = 0;
    virtual bool takeSeeTips(int kind) = 0;
    virtual void setInput(int kind, bool on) = 0;
    virtual void showUnlocked(int kind) = 0;
    virtual void openNoAd() = 0;

    // --- warp, photo, tutorials
    virtual void openWarp(int warpNo, const std::string& caller, bool yesOffered) = 0;
    virtual void closeWarpAndMap() = 0;
    virtual void startPhotoGet(int stageNo) = 0;
    virtual void photoLoop() = 0;
    virtual void openTutorial(int which) = 0;
    [[nodiscard]] virtual bool hasSubTutorial() const = 0;
    virtual void closeSubTutorial() = 0;

    virtual void _remove() = 0;
};

class FieldPopupsLite : public FieldPopups {
public:
    struct LogRow {
        std::string name, text;
        bool plain = false;
    };

    void attach(rt::Container& scene, int stageNo, int clientBmpNo, Callbacks callbacks) override;
    void play_loop() override;
    void hideMenu() override {}
    void pushLog(const std::string& name, const std::string& text, bool plain) override;
    void openFooter(int kind) override { openKind_ = kind; }
    bool closeFooter(int kind) override;
    void setNpcMapPos(int cellX, int cellY) override {
        npcCellX_ = cellX;
        npcCellY_ = cellY;
    }
    void openMap(int, int) override {}
    void mapLoop() override {}
    [[nodiscard]] int getWarpNo() const override { return mapWarpNo_; }
    void setWarpNo(int warpNo) override { mapWarpNo_ = warpNo; }
    void setIconPos(int, int, int, int) override {}
    void hintLoop() override {}
    void albumLoop() override {}
    bool takeSeeTips(int) override { return false; }
    void setInput(int, bool) override {}
    void showUnlocked(int) override {}
    void openNoAd() override {}
    void openWarp(int warpNo, const std::string& caller, bool yesOffered) override;
    void closeWarpAndMap() override { warpPending_ = false; }
    void startPhotoGet(int) override { photoPending_ = true; }
    void photoLoop() override;
    void openTutorial(int which) override;
    [[nodiscard]] bool hasSubTutorial() const override { return subTutorialMade_; }
    void closeSubTutorial() override {}
    void _remove() override;

    [[nodiscard]] const std::vector<LogRow>& log() const { return log_; }
    [[nodiscard]] int openKind() const { return openKind_; }
    [[nodiscard]] const std::string& lastWarpCaller() const { return warpCaller_; }
    [[nodiscard]] int lastWarpNo() const { return warpNo_; }

private:
    Callbacks cb_;
    int stageNo_ = 0;
    std::vector<LogRow> log_;
    int openKind_ = POP_FOTTER_NONE;
    int npcCellX_ = 0, npcCellY_ = 0;
    int mapWarpNo_ = 0;
    bool warpPending_ = false, warpYesOffered_ = true;
    int warpNo_ = 0;
    std::string warpCaller_;
    bool photoPending_ = false;
    int tutorialPending_ = 0;
    bool subTutorialMade_ = false;
};
