#pragma once
// The episode script as the field scene sees it: the map view of one episode, driven
// once per frame by the scene and talked to by direct calls. The script answers through
// flags and getters that the scene polls and resets, and through three callbacks (the
// first blocked step, the hint icons and the photo spot while the map is built).
//
// The scene, its dialogue player, its touch control and its item slots depend on this
// contract alone, so each can be driven by a small stand-in in a test.

#include <functional>
#include <string>

#include "runtime/Display.h"

class FieldScript {
public:
    using HintCallback = std::function<void(int icon, int cellX, int cellY)>;
    using PhotoHintCallback = std::function<void(int cellX, int cellY)>;

    // Figure animations (above ANIM_END the scene holds its text and taps).
    static constexpr int ANIM_END = 0;
    // Event-button kinds.
    static constexpr int EVENT_NONE = 0, EVENT_TALK = 1, EVENT_CHECK = 2, EVENT_PHOTO = 3;

    virtual ~FieldScript() = default;

    // The clip the scene puts into its game area.
    [[nodiscard]] virtual rt::DisplayPtr display() = 0;

    // --- placing and walking
    virtual void setIni(int cellX, int cellY, int warpNo = 0) = 0;
    virtual void setCallBackOperate(std::function<void()> fn) = 0;
    virtual void play_loop() = 0;
    virtual void moveUp(bool sideRight) = 0;
    virtual void moveDown(bool sideRight) = 0;
    virtual void moveLeft(bool sideUp) = 0;
    virtual void moveRight(bool sideUp) = 0;
    [[nodiscard]] virtual bool getIsPlayerStop() const = 0;
    virtual void playerAnimStop() = 0;
    virtual void changeWay(int way) = 0;
    [[nodiscard]] virtual bool checkChangeDashTimming() const = 0;
    virtual void changeDashMode() = 0;

    // --- events
    [[nodiscard]] virtual int getEventReadyFlg() const = 0;
    virtual void setEventReadyFlg(int v) = 0;
    [[nodiscard]] virtual int getAutEventFlg() const = 0;
    virtual void setAutEventFlg(int v) = 0;
    virtual void changeCharTalkEvent() = 0;
    virtual void changeCheckEvent() = 0;
    virtual void changePhotoEvent() = 0;
    [[nodiscard]] virtual std::string getTalkTag() const = 0;
    virtual void setTalkTag(const std::string& tag) = 0;
    virtual void changeAllTalkFukidashi(bool open) = 0;
    [[nodiscard]] virtual int getClearEfectDentatuFlg() const = 0;
    [[nodiscard]] virtual int getTransportDentatuFlg() const = 0;
    virtual void setTransportDentatuFlg(int v) = 0;
    [[nodiscard]] virtual int getTutorialFlg() const = 0;
    virtual void setTutorialFlg(int v) = 0;
    virtual void changeTutorialYajirushiVisible(bool visible) = 0;
    virtual void setIsReadyTutorialYajirushi(bool ready) = 0;

    // --- talks and the clear
    virtual void kaiwaEnd() = 0;
    // After a talk ends into walking: keep the talk button only while the talk is still offered.
    virtual void refreshTalkButton() = 0;
    virtual void setClear() = 0;
    virtual void clearEffectProcess() = 0;
    virtual void section2EffectProcess() = 0;
    [[nodiscard]] virtual int getWarpStep() const = 0;
    [[nodiscard]] virtual int getCharAnimOrderFlg() const = 0;
    virtual void changeTarget(int k) = 0;
    virtual void changeSection2Target(int k) = 0;
    [[nodiscard]] virtual bool hasTalkingNpc() const = 0;
    virtual void clearTalkingNpc() = 0;
    virtual void setCharAnim() = 0;
    [[nodiscard]] virtual int getCharNum() const = 0;

    // --- row commands
    virtual void charExitSection2(int t) = 0;
    virtual void charExitNazotoki(int t) = 0;
    virtual void charEnterSection2(int t) = 0;
    virtual void charEnterNazotoki(int t) = 0;
    virtual void getItem(int n, bool fromTalk) = 0;
    virtual void updateItem(int got, int given, bool fromTalk) = 0;
    virtual void useItem(int n, bool fromTalk) = 0;
    virtual void changemissionStep(int step) = 0;
    virtual void originAct() = 0;
    virtual void setSelect(int button) = 0;
    virtual void changeWayonKaiwa(const std::string& letter) = 0;
    virtual void changeCharSection2(int k, const std::string& letter, int height) = 0;
    virtual void changeCharNazotoki(int k, const std::string& letter) = 0;
    [[nodiscard]] virtual std::string getConvertWord() const = 0;
    [[nodiscard]] virtual std::string getConvertItemNo() const = 0;

    // --- items the scene turns into slot changes
    [[nodiscard]] virtual int getItemGetFlg() const = 0;
    virtual void setItemGetFlg(int v) = 0;
    [[nodiscard]] virtual int getItemRemoveFlg() const = 0;
    virtual void setItemRemoveFlg(int v) = 0;
    [[nodiscard]] virtual int getItemUpdateFlg() const = 0;
    virtual void setItemUpdateFlg(int v) = 0;
    [[nodiscard]] virtual int getItemUpdateNo() const = 0;
    virtual void setItemUpdateNo(int v) = 0;

    // --- what the popups show
    [[nodiscard]] virtual int getCharBmpNo(int k) const = 0;
    [[nodiscard]] virtual int getCharCellX() const = 0;
    [[nodiscard]] virtual int getCharCellY() const = 0;
    [[nodiscard]] virtual int getPlayerMapX() const = 0;
    [[nodiscard]] virtual int getPlayerMapY() const = 0;

    virtual void _remove() = 0;
};
