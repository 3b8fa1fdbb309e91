/*
 * Lets the field drive a GAME_BASE episode through the FieldScript interface alone.
 * makeGameBaseScript asks GAME_BASE::create for the episode and wraps a non-null result in a
 * GameBaseScript. From then on calls go straight to that one shared object, which holds the
 * episode's state, while the wrapper keeps nothing but the pointer. The two hint callbacks are
 * handed over at creation, the operate callback later through the wrapper.
 */
#include "game/GameBaseScript.h"

#include "game/GAME_BASE.h"

namespace {

// Forwards every call of the field's contract to the episode's map view.
class GameBaseScript : public FieldScript {
public:
    // Takes over the caller's reference. The pointer is not checked here, so a null one must be
    // turned away before construction, as the factory below does.
    explicit GameBaseScript(std::shared_ptr<GAME_BASE> game) : game_(std::move(game)) {}

    // Returns the episode object itself as the display piece, sharing ownership: whoever keeps the
    // result keeps the episode alive even after this wrapper is destroyed.
    rt::DisplayPtr display() override { return game_; }
    void setIni(int cellX, int cellY, int warpNo) override { game_->setIni(cellX, cellY, warpNo); }
    // `fn` is passed on as an lvalue, so this wrapper's parameter stays intact and nothing of it
    // is stored here.
    void setCallBackOperate(std::function<void()> fn) override { game_->setCallBackOperate(fn); }
    void play_loop() override { game_->play_loop(); }
    void moveUp(bool sideRight) override { game_->moveUp(sideRight); }
    void moveDown(bool sideRight) override { game_->moveDown(sideRight); }
    void moveLeft(bool sideUp) override { game_->moveLeft(sideUp); }
    void moveRight(bool sideUp) override { game_->moveRight(sideUp); }
    // Const on this and the other getters covers only the wrapper's pointer. A const shared_ptr
    // still gives access to a non-const GAME_BASE, so the compiler does not stop a getter from
    // changing the episode.
    bool getIsPlayerStop() const override { return game_->getIsPlayerStop(); }
    void playerAnimStop() override { game_->playerAnimStop(); }
    void changeWay(int way) override { game_->changeWay(way); }
    bool checkChangeDashTimming() const override { return game_->checkChangeDashTimming(); }
    void changeDashMode() override { game_->changeDashMode(); }
    // Flags are read from the episode at each call and not cached here, so a value the episode
    // changes by itself is seen by the next read.
    int getEventReadyFlg() const override { return game_->getEventReadyFlg(); }
    void setEventReadyFlg(int v) override { game_->setEventReadyFlg(v); }
    int getAutEventFlg() const override { return game_->getAutEventFlg(); }
    void setAutEventFlg(int v) override { game_->setAutEventFlg(v); }
    void changeCharTalkEvent() override { game_->changeCharTalkEvent(); }
    void changeCheckEvent() override { game_->changeCheckEvent(); }
    void changePhotoEvent() override { game_->changePhotoEvent(); }
    // The tag comes back by value: a caller's string does not follow a later setTalkTag and has to
    // be fetched again.
    std::string getTalkTag() const override { return game_->getTalkTag(); }
    void setTalkTag(const std::string& tag) override { game_->setTalkTag(tag); }
    void changeAllTalkFukidashi(bool open) override { game_->changeAllTalkFukidashi(open); }
    int getClearEfectDentatuFlg() const override { return game_->getClearEfectDentatuFlg(); }
    int getTransportDentatuFlg() const override { return game_->getTransportDentatuFlg(); }
    void setTransportDentatuFlg(int v) override { game_->setTransportDentatuFlg(v); }
    int getTutorialFlg() const override { return game_->getTutorialFlg(); }
    void setTutorialFlg(int v) override { game_->setTutorialFlg(v); }
    void changeTutorialYajirushiVisible(bool visible) override { game_->changeTutorialYajirushiVisible(visible); }
    void setIsReadyTutorialYajirushi(bool ready) override { game_->setIsReadyTutorialYajirushi(ready); }
    void kaiwaEnd() override { game_->kaiwaEnd(); }
    void refreshTalkButton() override { game_->refreshTalkButton(); }
    void setClear() override { game_->setClear(); }
    void clearEffectProcess() override { game_->clearEffectProcess(); }
    void section2EffectProcess() override { game_->section2EffectProcess(); }
    // Read straight from a data member, unlike the neighbouring getters, so renaming or retyping
    // warpStep in GAME_BASE affects this line.
    int getWarpStep() const override { return game_->warpStep; }
    int getCharAnimOrderFlg() const override { return game_->getCharAnimOrderFlg(); }
    void changeTarget(int k) override { game_->changeTarget(k); }
    void changeSection2Target(int k) override { game_->changeSection2Target(k); }
    // Only the presence of a talking figure crosses the interface, so the field needs no knowledge
    // of the figure's type.
    bool hasTalkingNpc() const override { return game_->talkingNpc != nullptr; }
    // Drops the episode's reference and does nothing else: no conversation is closed here. After
    // it hasTalkingNpc() answers false until the episode sets the member again.
    void clearTalkingNpc() override { game_->talkingNpc = nullptr; }
    void setCharAnim() override { game_->setCharAnim(); }
    int getCharNum() const override { return game_->getCharNum(); }
    void charExitSection2(int t) override { game_->charExitSection2(t); }
    void charExitNazotoki(int t) override { game_->charExitNazotoki(t); }
    void charEnterSection2(int t) override { game_->charEnterSection2(t); }
    void charEnterNazotoki(int t) override { game_->charEnterNazotoki(t); }
    void getItem(int n, bool fromTalk) override { game_->getItem(n, fromTalk); }
    void updateItem(int got, int given, bool fromTalk) override { game_->updateItem(got, given, fromTalk); }
    void useItem(int n, bool fromTalk) override { game_->useItem(n, fromTalk); }
    void changemissionStep(int step) override { game_->changemissionStep(step); }
    void originAct() override { game_->originAct(); }
    void setSelect(int button) override { game_->setSelect(button); }
    void changeWayonKaiwa(const std::string& letter) override { game_->changeWayonKaiwa(letter); }
    // Takes a height besides the letter, which changeCharNazotoki below does not; the two are
    // otherwise forwarded alike.
    void changeCharSection2(int k, const std::string& letter, int height) override {
        game_->changeCharSection2(k, letter, height);
    }
    void changeCharNazotoki(int k, const std::string& letter) override { game_->changeCharNazotoki(k, letter); }
    std::string getConvertWord() const override { return game_->getConvertWord(); }
    std::string getConvertItemNo() const override { return game_->getConvertItemNo(); }
    int getItemGetFlg() const override { return game_->getItemGetFlg(); }
    void setItemGetFlg(int v) override { game_->setItemGetFlg(v); }
    int getItemRemoveFlg() const override { return game_->getItemRemoveFlg(); }
    void setItemRemoveFlg(int v) override { game_->setItemRemoveFlg(v); }
    int getItemUpdateFlg() const override { return game_->getItemUpdateFlg(); }
    void setItemUpdateFlg(int v) override { game_->setItemUpdateFlg(v); }
    int getItemUpdateNo() const override { return game_->getItemUpdateNo(); }
    void setItemUpdateNo(int v) override { game_->setItemUpdateNo(v); }
    int getCharBmpNo(int k) const override { return game_->getCharBmpNo(k); }
    int getCharCellX() const override { return game_->getCharCellX(); }
    int getCharCellY() const override { return game_->getCharCellY(); }
    int getPlayerMapX() const override { return game_->getPlayerMapX(); }
    int getPlayerMapY() const override { return game_->getPlayerMapY(); }
    // Passes the teardown on but keeps game_, so the wrapper still points at the removed episode
    // and a later call would still reach it. The episode object goes away when the last shared
    // reference does.
    void _remove() override {
        if (game_) game_->_remove();
    }

private:
    // Not null when built by makeGameBaseScript. Apart from display() and _remove(), the methods
    // dereference it without a check.
    std::shared_ptr<GAME_BASE> game_;
};

}  // namespace

// The two callbacks are taken by value and moved onwards, so a caller can give them up with
// std::move or keep its own copies.
std::unique_ptr<FieldScript> makeGameBaseScript(const std::string& tag, const FieldContext& ctx,
                                                FieldScript::HintCallback hint,
                                                FieldScript::PhotoHintCallback photoHint) {
    auto game = GAME_BASE::create(tag, ctx, std::move(hint), std::move(photoHint));
    // Null means that no episode was built for the tag. Returning here keeps a wrapper around a
    // null pointer from existing, so callers must test the result before using it.
    if (!game) return nullptr;
    return std::make_unique<GameBaseScript>(std::move(game));
}
