#pragma once
// The field's header: the episode title, the current quest step, the area map button
// and the transport tag that slides in from the right when the client's place may be
// warped to. Taps only store a code; play_loop turns it into a public flag that the
// owner reads and clears on the same frame. The story scene shows the same header with
// its game tabs off (title only).

#include <memory>

#include "lib/MyMove.h"
#include "mc/game/FieldEnv.h"
#include "runtime/MovieClip.h"
#include "runtime/Text.h"

class CharIconMC;

class HeaderMC {
public:
    static constexpr int BTN_MAP = 1, BTN_TRANSPORT = 2;
    static constexpr int PART_END = 0, PART_TAG_MOVE = 1;
    static constexpr double TAG_START_X = 856;

    HeaderMC(rt::ClipPtr clip, FieldEnv env);
    ~HeaderMC();

    void setTab(bool game);
    void setStage(int stageNo);
    void setActiveArea(int area);
    void initNpcBmp(int bmpNo);
    void pushTransportTag();
    void pullTransportTag();
    void nextQuest();
    void setActiveButton(bool active);
    void play_loop();
    void _remove();

    int mapDispFlg = 0;
    int transportFlg = 0;
    bool isTransportPush = false;

    [[nodiscard]] const rt::ClipPtr& clip() const { return clip_; }
    [[nodiscard]] int getQuestStep() const { return questStep; }
    [[nodiscard]] std::string questText() const;
    [[nodiscard]] const rt::ClipPtr& transportTag() const { return _transportMC; }
    [[nodiscard]] const rt::ClipPtr& mapButton() const { return _mapBtn; }
    [[nodiscard]] const rt::ClipPtr& transportButton() const { return _buttonMC; }

private:
    rt::ClipPtr clip_;
    FieldEnv env_;
    rt::ClipPtr _stageTitleMC, _mapBtn, _areaIconMC, _transportMC, _buttonMC, _questMC, _questHaikeiMC;
    rt::TextFieldPtr _stageNoTxt, _stageNameTxt, _areaNametxt, _questText;
    std::shared_ptr<CharIconMC> _npcIconMC;
    MyMove tagMove;
    rt::Point tagEnd_;
    int stageNo = 0, questNo = 0, questNum = 0, questStep = 0;
    int headerStat = PART_END;
    int btnCode_ = 0;
};
