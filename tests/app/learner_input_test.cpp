/*
 * Checks isLearnerInput on event types: key presses, mouse presses and moves, wheel and touch
 * begin and update events must count, while timer, paint, update-request, enter, leave and
 * hover-move events must not.
 */
#include "learner_input.h"

#include <gtest/gtest.h>

namespace hifz {
namespace {

TEST(LearnerInputTest, KeysMouseAndTouchCount) {
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::MouseButtonPress, QEvent::MouseMove,
                                  QEvent::Wheel, QEvent::TouchBegin, QEvent::TouchUpdate}) {
    EXPECT_TRUE(isLearnerInput(type)) << type;
  }
}

TEST(LearnerInputTest, WhatTheProgramDoesByItselfDoesNot) {
  for (const QEvent::Type type : {QEvent::Timer, QEvent::Paint, QEvent::UpdateRequest,
                                  QEvent::Enter, QEvent::Leave, QEvent::HoverMove}) {
    EXPECT_FALSE(isLearnerInput(type)) << type;
  }
}

}  // namespace
}  // namespace hifz
