#pragma once
// The episodes whose stage clip does more than the template: AWAYUKI (the puppy, before
// and after), FINAL (the keeper's own child figure), KITSUNE (one priest in two places),
// KOSO (a car that arrives with a figure), KUTISAKE (a bag that leaves with one), MEBUKI (a
// radio-controlled car) and PHONE (the call that stops when the talk ends).

#include "stage/StageClips.h"

// The episode's clip: its override when it has one, else the template.
StagePtr createOverriddenStage(const StageRow& row, StageEnv env);

class STAGE_AWAYUKI : public StageClip {
public:
    using StageClip::StageClip;
    void charEnter(int n) override;
    void charExchange() override;
    void changeStep(const std::string& step) override;
    void _remove() override;

protected:
    void bindProps() override;

private:
    rt::ClipPtr dogBeforeMC, dogAfterMC;
};

class STAGE_FINAL : public StageClip {
public:
    using StageClip::StageClip;

protected:
    void bindProps() override;
    void layoutAfter() override;
};

class STAGE_KITSUNE : public StageClip {
public:
    using StageClip::StageClip;
    void charExit(int n) override;
    void playChar2Anim() override;
    [[nodiscard]] bool exitedKannushi() const { return isExitKannushi; }

private:
    bool isExitKannushi = false;
};

class STAGE_KOSO : public StageClip {
public:
    using StageClip::StageClip;
    void charEnter(int n) override;
    [[nodiscard]] const rt::DisplayPtr& car() const { return subItem1MC; }

protected:
    void bindProps() override;
    void layoutAfter() override;
};

class STAGE_KUTISAKE : public StageClip {
public:
    using StageClip::StageClip;
    void charExit(int n) override;
    [[nodiscard]] const rt::DisplayPtr& bag() const { return subItem1MC; }

protected:
    void bindProps() override;
    void layoutAfter() override;
};

class STAGE_MEBUKI : public StageClip {
public:
    using StageClip::StageClip;
    void changeStep(const std::string& step) override;
    void _remove() override;

protected:
    void bindProps() override;

private:
    rt::ClipPtr razikonMC;
};

class STAGE_PHONE : public StageClip {
public:
    using StageClip::StageClip;
    void kaiwaEnd() override;
};
