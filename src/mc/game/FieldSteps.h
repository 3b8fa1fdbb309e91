#pragma once
// The field scene's states. Only equality is ever tested, so the values are names:
// the fade-in state is 10001, not 1001.

struct FieldSteps {
    static constexpr int STEP_END = 0;
    static constexpr int STEP_SCENARIO_1 = 2;
    static constexpr int STEP_SCENARIO_2 = 3;
    static constexpr int STEP_SCENARIO_3 = 4;
    static constexpr int STEP_SCENARIO_4 = 5;
    static constexpr int STEP_OPERATION = 6;
    static constexpr int STEP_TALK = 7;
    static constexpr int STEP_PHOTO_GET = 8;
    static constexpr int STEP_NAZOTOKI_CLEAR = 9;
    static constexpr int STEP_TUTORIAL = 100;
    static constexpr int STEP_CUT_IN_START = 400;
    static constexpr int STEP_CUT_IN_DELAY = 401;
    static constexpr int STEP_CUT_IN_CLOSE = 402;
    static constexpr int STEP_FADE_BEFORE_DELAY = 1000;
    static constexpr int STEP_FADE_IN = 10001;
    static constexpr int STEP_FADE_DELAY = 1002;
    static constexpr int STEP_FADE_OUT = 1003;

    // The state that setScenario(n) enters.
    static constexpr int scenarioStep(int n) { return n + 1; }
};
