#include "stage/StageOverrides.h"

StagePtr createOverriddenStage(const StageRow& row, StageEnv env) {
    const std::string& t = row.tag;
    if (t == "AWAYUKI") return std::make_shared<STAGE_AWAYUKI>(row, std::move(env));
    if (t == "FINAL") return std::make_shared<STAGE_FINAL>(row, std::move(env));
    if (t == "KITSUNE") return std::make_shared<STAGE_KITSUNE>(row, std::move(env));
    if (t == "KOSO") return std::make_shared<STAGE_KOSO>(row, std::move(env));
    if (t == "KUTISAKE") return std::make_shared<STAGE_KUTISAKE>(row, std::move(env));
    if (t == "MEBUKI") return std::make_shared<STAGE_MEBUKI>(row, std::move(env));
    if (t == "PHONE") return std::make_shared<STAGE_PHONE>(row, std::move(env));
    return std::make_shared<StageClip>(row, std::move(env));
}

// --- AWAYUKI: the white puppy is figure 2, first as it was and, after the exchange, as it is.

void STAGE_AWAYUKI::bindProps() {
    dogBeforeMC = charScenario4MC[2];
    dogBeforeMC->setName("_dogBeforeMC");
    dogAfterMC = makeProp("_dogAfterMC", dogBeforeMC->x(), dogBeforeMC->y());
    // The grown dog keeps figure 2's picture number until its own picture arrives.
    if (auto person = dogAfterMC->child<rt::Container>("_personMC"); person && env.charBmp) {
        auto b = std::make_shared<rt::Bitmap>(env.charBmp(row_.bmp.at(1), 1));
        b->setPosition(-b->width() / 2, -b->height());
        person->addChild(b);
    }
}

void STAGE_AWAYUKI::changeStep(const std::string& step) {
    if (dogBeforeMC) dogBeforeMC->setVisible(false);
    if (dogAfterMC) dogAfterMC->setVisible(false);
    StageClip::changeStep(step);
}

void STAGE_AWAYUKI::charEnter(int n) {
    StageClip::charEnter(n);
    playSE("SE_SITTING");
}

void STAGE_AWAYUKI::charExchange() {
    StageClip::charExchange();
    if (!dogBeforeMC || !dogAfterMC) return;
    charEnterSubMC = charExitSubMC = nullptr;
    startEnterSide(dogAfterMC);
    startExitSide(dogBeforeMC, false);
    charScenario4MC[2] = dogAfterMC;
    playSE("SE_SITTING");
}

void STAGE_AWAYUKI::_remove() {
    dogBeforeMC = nullptr;
    if (dogAfterMC != charScenario4MC[2] && env.dispose) env.dispose(dogAfterMC);
    dogAfterMC = nullptr;
    StageClip::_remove();
}

// --- FINAL: one keeper clip, no client; the keeper as a child stands in the after story.

void STAGE_FINAL::bindProps() { subItem1MC = makeProp("_shChildMC", 560, 900); }

void STAGE_FINAL::layoutAfter() {
    if (subItem1MC) subItem1MC->setVisible(true);
}

// --- KITSUNE: the priest (figures 2 and 4) speaks from his second place once anyone left.

void STAGE_KITSUNE::charExit(int n) {
    StageClip::charExit(n);
    isExitKannushi = true;
}

void STAGE_KITSUNE::playChar2Anim() {
    playClip(isExitKannushi ? charScenario4MC[4] : charScenario4MC[2]);
    playSE("SE_FUKIDASHI");
}

// --- KOSO: the car is there but clear until the next single figure comes in with it.

void STAGE_KOSO::bindProps() { subItem1MC = makeProp("_carMC", 110, 900); }

void STAGE_KOSO::layoutAfter() {
    if (!subItem1MC) return;
    subItem1MC->setVisible(true);
    subItem1MC->setAlpha(0);
}

void STAGE_KOSO::charEnter(int n) {
    if (sectionNo == 4) charEnterSubMC = subItem1MC;
    StageClip::charEnter(n);
}

// --- KUTISAKE: the bag stands until the next single figure leaves with it.

void STAGE_KUTISAKE::bindProps() { subItem1MC = makeProp("_bagMC", 540, 900); }

void STAGE_KUTISAKE::layoutAfter() {
    if (subItem1MC) subItem1MC->setVisible(true);
}

void STAGE_KUTISAKE::charExit(int n) {
    if (sectionNo == 4) charExitSubMC = subItem1MC;
    StageClip::charExit(n);
}

// --- MEBUKI: the radio-controlled car stays for the whole after story, in its own colours.

void STAGE_MEBUKI::bindProps() { razikonMC = makeProp("_razikonMC", 470, 960); }

void STAGE_MEBUKI::changeStep(const std::string& step) {
    StageClip::changeStep(step);
    if (razikonMC) razikonMC->setVisible(sectionNo == 4);
}

void STAGE_MEBUKI::_remove() {
    if (razikonMC && env.dispose) env.dispose(razikonMC);
    razikonMC = nullptr;
    StageClip::_remove();
}

// --- PHONE: ending the talk also stops the ringing.

void STAGE_PHONE::kaiwaEnd() {
    StageClip::kaiwaEnd();
    if (sectionNo == 4 && env.stopSE) env.stopSE("SE_CALL");
}
