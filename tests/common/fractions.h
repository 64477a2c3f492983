// A test whose methods compute in fractions, the setting put back after it.
#pragma once
#include "fixture.h"
#include "solver/exact.h"

struct FractionsOn : UiTest {
    void SetUp() override {
        UiTest::SetUp();
        lp::fractions = true;
    }
    void TearDown() override {
        lp::fractions = false;
        UiTest::TearDown();
    }
};
