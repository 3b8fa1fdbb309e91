#pragma once
// Shared set-up of the text tests: the package's own fonts, registered once a suite.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/Text.h"

namespace texttest {

class TextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(rt::Fonts::registerPackageFonts(MIREL_TEST_APP_DIR)); }
    static void TearDownTestSuite() { rt::Fonts::clear(); }

    static rt::TextFieldPtr field(double size = 24, double width = 400, double height = 200) {
        auto f = std::make_shared<rt::TextField>();
        rt::TextFormat fmt;
        fmt.size = size;
        f->setDefaultFormat(fmt);
        f->setFieldSize(width, height);
        f->setMultiline(true);
        return f;
    }

    // The text of each laid-out line, runs joined.
    static std::vector<std::string> lines(const rt::TextField& f) {
        std::vector<std::string> out;
        for (const auto& line : f.layout().lines) {
            std::string s;
            for (const auto& r : line.runs) s += r.utf8;
            out.push_back(s);
        }
        return out;
    }
};

}  // namespace texttest
