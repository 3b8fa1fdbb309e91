/*
 * Stands in for an episode script in field tests and makes no decisions of its own. Commands
 * append a formatted line to one list in call order, so a test can check both what the field asked
 * for and in which sequence. Queries return public members that the test sets beforehand, and the
 * flag setters write to those same members without logging, so a flag the field resets is read
 * back directly. A few commands do both: they log a line and also change the talk tag or the
 * talking state that later queries report.
 */
#pragma once
// A stand-in episode script: it records every call the field makes as one line of text
// and answers from fields the test sets.

#include <string>
#include <vector>

#include "game/FieldScript.h"
#include "runtime/MovieClip.h"

namespace fieldtest {

class FakeFieldScript : public FieldScript {
public:
    // Nothing here empties the list, so a test with several phases clears it between them or
    // expects lines from earlier phases too.
    std::vector<std::string> calls;
    rt::ClipPtr clip = std::make_shared<rt::MovieClip>();
    // Empty until the field hands over its callback; calling it before that throws
    // std::bad_function_call.
    std::function<void()> operate;
    // With these defaults a test that sets nothing sees a stopped player, an allowed dash and no
    // conversation partner.
    bool playerStop = true, dashOk = true, talking = false;
    int eventReady = 0, autEvent = 0, clearDentatu = 0, transportDentatu = 0, tutorial = 0, warpStep = 0;
    int anim = 0, charNum = 3;
    std::string talkTag, convertWord = "赤い傘", convertItemNo = "2";
    // Requests that ItemSlots::checkItem() reads and resets to 0. An update needs two of them:
    // itemUpdate 2 with itemUpdateNo 3 turns item 2 into item 3.
    int itemGet = 0, itemRemove = 0, itemUpdate = 0, itemUpdateNo = 0;
    std::string nextTalkTag;  // what changeCharTalkEvent / changeCheckEvent queue

    void log(std::string s) { calls.push_back(std::move(s)); }
    // Compares whole lines, so arguments must be spelled as the override formats them: setIni(3,
    // 4, 1) is found as "setIni 3,4,1".
    [[nodiscard]] bool called(const std::string& s) const {
        for (const auto& c : calls)
            if (c == s) return true;
        return false;
    }

    rt::DisplayPtr display() override { return clip; }
    void setIni(int x, int y, int w) override {
        log("setIni " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w));
    }
    // Replaces an earlier callback and leaves no log line. The test then calls operate itself, in
    // the script's place.
    void setCallBackOperate(std::function<void()> fn) override { operate = std::move(fn); }
    void play_loop() override { log("play_loop"); }
    // Flags are written as digits, so moveUp(true) becomes "moveUp 1"; the other moves follow the
    // same form.
    void moveUp(bool s) override { log(std::string("moveUp ") + (s ? "1" : "0")); }
    void moveDown(bool s) override { log(std::string("moveDown ") + (s ? "1" : "0")); }
    void moveLeft(bool s) override { log(std::string("moveLeft ") + (s ? "1" : "0")); }
    void moveRight(bool s) override { log(std::string("moveRight ") + (s ? "1" : "0")); }
    bool getIsPlayerStop() const override { return playerStop; }
    void playerAnimStop() override { log("playerAnimStop"); }
    void changeWay(int w) override { log("changeWay " + std::to_string(w)); }
    bool checkChangeDashTimming() const override { return dashOk; }
    void changeDashMode() override { log("changeDashMode"); }
    int getEventReadyFlg() const override { return eventReady; }
    void setEventReadyFlg(int v) override { eventReady = v; }
    int getAutEventFlg() const override { return autEvent; }
    void setAutEventFlg(int v) override { autEvent = v; }
    // The tag changes within the call, so the field can read the new one as soon as this returns.
    // nextTalkTag is not used up: a second event gives the same tag again, and an empty one clears
    // talkTag.
    void changeCharTalkEvent() override {
        log("changeCharTalkEvent");
        talkTag = nextTalkTag;
    }
    void changeCheckEvent() override {
        log("changeCheckEvent");
        talkTag = nextTalkTag;
    }
    void changePhotoEvent() override { log("changePhotoEvent"); }
    std::string getTalkTag() const override { return talkTag; }
    void setTalkTag(const std::string& t) override { talkTag = t; }
    void changeAllTalkFukidashi(bool o) override { log(std::string("changeAllTalkFukidashi ") + (o ? "1" : "0")); }
    int getClearEfectDentatuFlg() const override { return clearDentatu; }
    int getTransportDentatuFlg() const override { return transportDentatu; }
    void setTransportDentatuFlg(int v) override { transportDentatu = v; }
    int getTutorialFlg() const override { return tutorial; }
    void setTutorialFlg(int v) override { tutorial = v; }
    // Logged under a shortened name: look for "yajirushi 1", not for the method's name.
    void changeTutorialYajirushiVisible(bool v) override { log(std::string("yajirushi ") + (v ? "1" : "0")); }
    void setIsReadyTutorialYajirushi(bool v) override { log(std::string("readyYajirushi ") + (v ? "1" : "0")); }
    void kaiwaEnd() override { log("kaiwaEnd"); }
    void refreshTalkButton() override { log("refreshTalkButton"); }
    void setClear() override { log("setClear"); }
    void clearEffectProcess() override { log("clearEffectProcess"); }
    void section2EffectProcess() override { log("section2EffectProcess"); }
    int getWarpStep() const override { return warpStep; }
    int getCharAnimOrderFlg() const override { return anim; }
    // Any k, 0 included, makes hasTalkingNpc() answer true until clearTalkingNpc() is called.
    void changeTarget(int k) override {
        log("changeTarget " + std::to_string(k));
        talking = true;
    }
    void changeSection2Target(int k) override {
        log("changeSection2Target " + std::to_string(k));
        talking = true;
    }
    bool hasTalkingNpc() const override { return talking; }
    void clearTalkingNpc() override {
        log("clearTalkingNpc");
        talking = false;
    }
    void setCharAnim() override { log("setCharAnim"); }
    int getCharNum() const override { return charNum; }
    void charExitSection2(int t) override { log("charExitSection2 " + std::to_string(t)); }
    void charExitNazotoki(int t) override { log("charExitNazotoki " + std::to_string(t)); }
    void charEnterSection2(int t) override { log("charEnterSection2 " + std::to_string(t)); }
    void charEnterNazotoki(int t) override { log("charEnterNazotoki " + std::to_string(t)); }
    // The suffix appears only when the flag is true: getItem(4, true) gives "getItem 4 talk",
    // getItem(4, false) gives "getItem 4".
    void getItem(int n, bool f) override { log("getItem " + std::to_string(n) + (f ? " talk" : "")); }
    void updateItem(int g, int v, bool f) override {
        log("updateItem " + std::to_string(g) + "," + std::to_string(v) + (f ? " talk" : ""));
    }
    void useItem(int n, bool f) override { log("useItem " + std::to_string(n) + (f ? " talk" : "")); }
    void changemissionStep(int s) override { log("missionStep " + std::to_string(s)); }
    void originAct() override { log("originAct"); }
    void setSelect(int b) override { log("setSelect " + std::to_string(b)); }
    void changeWayonKaiwa(const std::string& l) override { log("wayOnKaiwa " + l); }
    // The three values are joined without separators, so k = 2, l = "LEFT" and h = 1 give
    // "charSection2 2LEFT1".
    void changeCharSection2(int k, const std::string& l, int h) override {
        log("charSection2 " + std::to_string(k) + l + std::to_string(h));
    }
    void changeCharNazotoki(int k, const std::string& l) override { log("charNazotoki " + std::to_string(k) + l); }
    std::string getConvertWord() const override { return convertWord; }
    std::string getConvertItemNo() const override { return convertItemNo; }
    int getItemGetFlg() const override { return itemGet; }
    void setItemGetFlg(int v) override { itemGet = v; }
    int getItemRemoveFlg() const override { return itemRemove; }
    void setItemRemoveFlg(int v) override { itemRemove = v; }
    int getItemUpdateFlg() const override { return itemUpdate; }
    void setItemUpdateFlg(int v) override { itemUpdate = v; }
    int getItemUpdateNo() const override { return itemUpdateNo; }
    void setItemUpdateNo(int v) override { itemUpdateNo = v; }
    // The same answer for whichever character is asked about. The cell and map positions below are
    // constants too, so the move calls add log lines but do not shift anything.
    int getCharBmpNo(int) const override { return 7; }
    int getCharCellX() const override { return 10; }
    int getCharCellY() const override { return 20; }
    int getPlayerMapX() const override { return 84; }
    int getPlayerMapY() const override { return 83; }
    void _remove() override { log("_remove"); }
};

}  // namespace fieldtest
